/*
 * Draws a debug window, opened and closed with F12, that shows either the log or a tree of the
 * scene's objects beside an inspector of the chosen one. Messages collects log lines from OnStart
 * on, so the console also holds those that arrived while the window was closed. The tree is drawn
 * from gos, which a timer refills, while the inspector reads its values afresh at each draw.
 * Clicks in the tree change _expandedIds and current, which the following draws use.
 */
#include "core/dev/objects_statistic.h"

#include <deque>
#include <mutex>

#include "core/singleton.h"
#include "platform/base/json.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/scene/type.h"
#include "platform/ui/dev_window.h"

namespace vantorra {
namespace {

constexpr float kRefreshSeconds = 0.2F;
constexpr Vec2 kMargin{10, 100};
constexpr float kTreeWidth = 300;
constexpr float kLevelIndent = 10;
constexpr float kToggleWidth = 16;
constexpr float kMemberIndent = 20;
constexpr float kNameWidth = 200;
// The console shows the latest lines only, so that a long run does not hold all of its log.
constexpr std::size_t kConsoleLines = 1000;

std::string Spell(const Value& value) {
    if (value.IsNull()) return "null";
    // Tables are written as JSON and everything else, lists included, as plain text.
    return value.Is(Value::Kind::Table) ? json::Write(value) : value.ToText();
}

// A getter that fails costs only its own row.
void DrawMember(std::string_view name, const std::function<Value()>& read) {
    Value value;
    try {
        value = read();
    } catch (const std::exception& error) {
        // The text of the error takes the place of the value, so the row still appears and the
        // rest of the inspector goes on.
        value = error.what();
    }
    dev::Space(kMemberIndent);
    dev::Label(std::string(name));
    dev::SameLine(kMemberIndent + kNameWidth);
    dev::Label(Spell(value));
    if (!value.Is(Value::Kind::List)) return;
    // A list gets its summary row above and then a row for each element. Lists inside it are not
    // opened further.
    for (const Value& element : value.AsList()) {
        dev::Space(2 * kMemberIndent);
        dev::Label(Spell(element));
    }
}

}  // namespace

// Any thread may log.
class ObjectsStatistic::Messages {
public:
    // Lines may arrive from other threads as soon as Listen is called, so _listener has to stay
    // declared after the mutex and the lines, which are then already built.
    Messages() : _listener(log::Listen([this](log::Level, std::string_view line) { Add(line); })) {}
    // Listening ends here in the body, before the members that Add uses are destroyed.
    ~Messages() { log::Unlisten(_listener); }

    void Add(std::string_view line) {
        const std::scoped_lock lock(_mutex);
        _lines.emplace_back(line);
        // One line is added at a time, so removing one is enough to keep the limit.
        if (_lines.size() > kConsoleLines) _lines.pop_front();
    }

    void Draw() {
        // The lock is held for the whole drawing, because Add on another thread could otherwise
        // remove a line that is being read.
        const std::scoped_lock lock(_mutex);
        std::for_each(_lines.begin(), _lines.end(), dev::Label);
    }

private:
    std::mutex _mutex;
    std::deque<std::string> _lines;
    int _listener;
};

REGISTER_COMPONENT(ObjectsStatistic);

// Both are defined in this file because Messages is complete only here, and destroying
// _debugMessages needs the complete type.
ObjectsStatistic::ObjectsStatistic() = default;
ObjectsStatistic::~ObjectsStatistic() = default;

void ObjectsStatistic::Describe(Type<ObjectsStatistic>& type) {
    DESCRIBE_FIELDS(_showDebugWindow);
    DESCRIBE_OPERATIONS(Log);
}

void ObjectsStatistic::Log(std::string_view message) {
    // A published instance puts the message straight into its console; without one it goes to the
    // log.
    instance ? instance->_debugMessages->Add(message) : log::Info(message);
}

void ObjectsStatistic::OnStart() {
    // An object that does not get published stops here without _debugMessages, and OnGui takes
    // that as the sign to draw nothing.
    if (!PublishForTheRun(instance, *this)) return;
    _debugMessages = std::make_unique<Messages>();
    CallRepeatedly(0, kRefreshSeconds, [this] { RefreshRoots(); });
}

void ObjectsStatistic::OnFrame() {
    if (input::KeyPressed(input::Key::F12)) _showDebugWindow = !_showDebugWindow;
}

void ObjectsStatistic::RefreshRoots() {
    // Collecting and sorting the roots is skipped while the tree is not on screen.
    if (!_showDebugWindow || mode != View::ObjectTree) return;
    gos = RootObjects();
    // The stable sort leaves roots of the same name in the order they were collected.
    std::stable_sort(gos.begin(), gos.end(), [](const auto& a, const auto& b) { return a->Name() < b->Name(); });
}

void ObjectsStatistic::OnGui() {
    if (!_showDebugWindow || !_debugMessages) return;
    // The margin is taken off on both sides: a screen of 1920 by 1080 leaves a window of 1900 by
    // 880.
    const Vec2 size = Vec2(Screen::Width(), Screen::Height()) - 2.0F * kMargin;
    const dev::Window window("Objects statistic", {kMargin.x, kMargin.y, size.x, size.y});
    if (dev::Button("Console")) mode = View::Console;
    // Both buttons lead to the same view.
    for (const char* label : {"SceneObjects", "Objects"}) {
        dev::SameLine();
        if (dev::Button(label)) mode = View::ObjectTree;
    }

    if (mode == View::Console) {
        const dev::Pane console("console");
        return _debugMessages->Draw();
    }
    {
        const dev::Pane tree("tree", kTreeWidth);
        for (const Ref<SceneObject>& root : gos) {
            DrawBranch(root, 0);
        }
    }
    dev::SameLine();
    const dev::Pane inspector("inspector");
    if (current) DrawInspector(*current);
}

void ObjectsStatistic::DrawBranch(Ref<SceneObject> object, int level) {
    if (!object) return;
    const int id = object->Id();
    const bool isExpanded = _expandedIds.contains(id);
    dev::Space(static_cast<float>(level) * kLevelIndent);
    // The arrow uses the negated id so that it and the name in the same row count as different
    // choices.
    if (dev::Choice(-id, object->ChildCount() == 0 ? " " : (isExpanded ? "v" : ">"), false, kToggleWidth)) {
        // An insert that finds the id already there means the branch was open, so the click closes
        // it.
        if (!_expandedIds.insert(id).second) _expandedIds.erase(id);
    }
    dev::SameLine();
    if (dev::Choice(id, object->Name(), object == current)) current = object;
    // The state from before the click is used, so a branch opens or closes on the next draw.
    if (!isExpanded) return;
    for (const Ref<SceneObject>& child : object->Children()) {
        DrawBranch(child, level + 1);
    }
}

void ObjectsStatistic::DrawInspector(const SceneObject& object) {
    dev::Heading("Pose");
    DrawMember("position", [&] { return object.Position(); });
    DrawMember("angles", [&] { return object.Euler(); });
    for (Component* component : object.ComponentPointers()) {
        const TypeInfo& type = component->GetType();
        dev::Heading(std::string(type.name));
        for (const FieldInfo& field : type.fields) {
            // The field is reached through its description, so only what a component's Describe
            // lists appears here.
            DrawMember(field.name, [&] { return ToValue(field.In(component), *field.shape); });
        }
        for (const PropertyInfo& property : type.properties) {
            DrawMember(property.name, [&] { return property.read(component); });
        }
    }
}

}  // namespace vantorra
