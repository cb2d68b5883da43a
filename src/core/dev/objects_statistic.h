#pragma once

#include <set>
#include <string>

#include "platform/scene/component.h"

namespace vantorra {

// A developer's window over the running game, shown and hidden with F12: the log, and the object tree with a live
// inspector of the selected object's components.
class ObjectsStatistic : public Component {
public:
    static inline Ref<ObjectsStatistic> instance;

    bool _showDebugWindow = true;

    ObjectsStatistic();
    ~ObjectsStatistic() override;

    // To the window's console, or to the log when there is no window.
    static void Log(std::string_view message);

    static void Describe(Type<ObjectsStatistic>& type);

private:
    enum class View { Console, ObjectTree };
    class Messages;

    void OnStart() override;
    void OnFrame() override;
    void OnGui() override;
    void RefreshRoots();
    void DrawBranch(Ref<SceneObject> object, int level);
    static void DrawInspector(const SceneObject& object);

    std::unique_ptr<Messages> _debugMessages;
    List<Ref<SceneObject>> gos;
    std::set<int> _expandedIds;
    View mode = View::ObjectTree;
    Ref<SceneObject> current;
};

}  // namespace vantorra
