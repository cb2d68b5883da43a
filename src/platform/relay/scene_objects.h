#pragma once

#include <map>

#include "platform/relay/object_sink.h"
#include "platform/relay/view.h"

namespace vantorra::relay {

// Ties the game's client to the scene: it keeps the views by id, creates and destroys networked objects, runs remote
// calls and drives the state stream. Private to this folder.
class SceneObjects : public ObjectSink {
public:
    static SceneObjects& Get();

    // Gives a view that has no id one from its place in the scene.
    void Register(const View& view);
    void Unregister(const View& view);
    Ref<View> Find(int viewId) const;
    List<Ref<View>> All() const;

    Ref<SceneObject> Instantiate(protocol::Spawn spawn);
    void Destroy(View& view);
    static void Invoke(View& view, std::string_view name, const ValueList& arguments, const CallInfo& info);
    void Tick(float elapsedSeconds);

    void Receive(const protocol::Spawn& spawn, const PlayerRef& sender) override;
    void Receive(const protocol::Despawn& despawn, const PlayerRef& sender) override;
    void Receive(const protocol::Call& call, const PlayerRef& sender) override;
    void Receive(const protocol::State& state, const PlayerRef& sender) override;
    void RemoveObjectsOf(int actorId) override;

private:
    int NextOwnViewId();
    Ref<SceneObject> Create(const protocol::Spawn& spawn, const PlayerRef& sender);
    void Remove(View& view);
    void SendStates();

    std::map<int, Ref<View>> _views;
    int _lastSerial = 0;
    float _sinceTick = 0;
};

}  // namespace vantorra::relay
