// Commands that read and seed the profile, the log and the scene.
#include <mutex>

#include "drive/probe.h"
#include "platform/base/strings.h"
#include "platform/relay/view.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_info.h"
#include "platform/store/entries.h"
#include "platform/store/store.h"

namespace vantorra::drive {
namespace {

// A key that is not stored gives an empty Value, not a failure. The visitor keeps the stored kind,
// so an integer is not read back as a text.
Value ReadSetting(const std::string& key) {
    const auto found = store::TheEntries().values.find(key);
    if (found == store::TheEntries().values.end()) return {};
    return std::visit([](const auto& entry) { return Value(entry); }, found->second);
}

// What a word looks like; "text:" in front keeps it a text.
Value ValueOf(const std::string& word) {
    constexpr std::string_view kTextMark = "text:";
    if (word.starts_with(kTextMark)) return word.substr(kTextMark.size());
    // Integers go first because "12" would also pass as a float. What parses as neither stays a
    // text.
    if (const auto integer = strings::TryParseLong(word)) return *integer;
    if (const auto number = strings::TryParseFloat(word)) return *number;
    return word;
}

// The setter follows the kind that ValueOf found: "3" is stored as an integer, "text:3" as a text.
void SetSetting(Driver&, const Words& words) {
    const Value value = ValueOf(words.Text(1));
    if (value.IsInteger()) return store::SetLong(words.Text(0), value.AsLong());
    if (value.IsNumber()) return store::SetFloat(words.Text(0), value.AsFloat());
    store::SetText(words.Text(0), value.AsText());
}

// "Name", "Name/Child", or "#Tag".
List<Ref<SceneObject>> ObjectsCalled(const std::string& name) {
    // Tagged objects are returned as found: neither the template filter nor the active-first order
    // below applies to them.
    if (name.starts_with('#')) return FindAllWithTag(name.substr(1));
    List<Ref<SceneObject>> objects = AllObjects(Among::Everything);
    // The slash in front of both sides makes whole names match: "Door" finds "Hall/Door" but not
    // "Hall/BackDoor". "Hall/Door" needs Hall as the direct parent. The test of the bare name
    // comes first and spares most objects the building of a path.
    objects.RemoveIf([&](const Ref<SceneObject>& object) {
        return object->IsTemplate() || !name.ends_with(object->Name()) || !("/" + object->Path()).ends_with("/" + name);
    });
    // Callers such as Place take the first object, so an active one must win over inactive
    // namesakes. The stable form keeps the scene's order within both groups.
    std::stable_partition(objects.begin(), objects.end(),
                          [](const Ref<SceneObject>& object) { return object->IsActive(); });
    return objects;
}

// "Type", or "Object:Type" for those on or below that object. Active ones come first.
List<Ref<Component>> ComponentsCalled(const std::string& name) {
    // Without a colon there is a single part, and back() is the type. "Hall:Lamp" gives the type
    // Lamp, searched from Hall downwards.
    const List<std::string> parts = strings::Split(name, ':');
    const TypeInfo* type = TypeInfo::Find(parts.back());
    // An unknown type is a mistake in the command and fails here; a known type with no component
    // in the scene yields an empty list, which callers treat in their own ways.
    if (type == nullptr) Fail("there is no component " + parts.back());
    List<Ref<Component>> components;
    for (const Ref<SceneObject>& object : parts.Count() > 1 ? ObjectsCalled(parts.front()) : RootObjects()) {
        for (const Ref<Component>& component : object->GetAllInChildren<Component>(Include::Inactive)) {
            // Compares the exact type, so a component of a derived type is not found under its
            // base's name.
            if (&component->GetType() == type) components.Add(component);
        }
    }
    // Sorting the objects was not enough: an active object can have inactive children, whose
    // components were gathered along with its own.
    std::stable_partition(components.begin(), components.end(),
                          [](const Ref<Component>& component) { return component->Object().IsActive(); });
    return components;
}

// Takes one step of a path. A kind without members gives an empty Value, as does an index outside
// the list.
Value MemberOf(const Value& value, const std::string& name) {
    if (value.Is(Value::Kind::Table)) return value.AsTable().Get(name);
    if (value.Is(Value::Kind::Vector)) {
        const Vec3 vector = value.AsVector();
        return ValueTable{{"x", vector.x}, {"y", vector.y}, {"z", vector.z}}.Get(name);
    }
    if (!value.Is(Value::Kind::List)) return {};
    const List<Value> items = value.AsList();
    // "count" is tested before the name is parsed as an index.
    if (name == "count") return items.Count();
    return items.HasIndex(strings::ParseInt(name)) ? items[strings::ParseInt(name)] : Value();
}

// `first` skips the parts that the caller has used up. Once a step finds nothing, the later steps
// stay empty too, so a path through a missing member reads as empty and does not fail.
Value Follow(Value value, const List<std::string>& path, int first) {
    for (int step = first; step < path.Count(); ++step) {
        value = MemberOf(value, path[step]);
    }
    return value;
}

Value ReadField(const std::string& subject) {
    const List<std::string> path = strings::Split(subject, '.');
    const List<Ref<Component>> components = ComponentsCalled(path[0]);
    // No such component at present reads as empty, so a script can wait for one to appear; a
    // member that the type does not describe fails below.
    if (components.empty()) return {};
    Component& component = *components.front();
    // Fields are tried before properties, so a field hides a property of the same name. In
    // "Lamp.color.x", parts 0 and 1 are used here and Follow goes on from part 2.
    if (const FieldInfo* field = component.GetType().FindField(path[1]))
        return Follow(ToValue(field->In(&component), *field->shape), path, 2);
    if (const PropertyInfo* property = component.GetType().FindProperty(path[1]))
        return Follow(property->read(&component), path, 2);
    Fail(fmt::format("{} describes no \"{}\"", path[0], path[1]));
}

Value ReadObject(const std::string& subject) {
    const List<std::string> path = strings::Split(subject, '.');
    const List<Ref<SceneObject>> objects = ObjectsCalled(path[0]);
    // An object that is gone counts as not active, so "active" is false whether it was removed or
    // switched off. Its other members read as empty.
    if (objects.empty()) return path[1] == "active" ? Value(false) : Value();
    const SceneObject& object = *objects.front();
    // The members go into a table so that Follow can take them like nested values:
    // "Door.position.x" picks the vector from the table, then x from the vector.
    return Follow(ValueTable{{"active", object.IsActive()}, {"position", object.Position()}, {"euler", object.Euler()}},
                  path, 1);
}

// Asks only whether the object is active; a component that is itself switched off may still count.
// CountEnabled asks the component.
Value CountActive(const std::string& name) {
    const List<Ref<Component>> components = ComponentsCalled(name);
    return static_cast<int>(std::count_if(components.begin(), components.end(), [](const Ref<Component>& component) {
        return component->Object().IsActive();
    }));
}

Value CountEnabled(const std::string& name) {
    List<Ref<Component>> components = ComponentsCalled(name);
    components.RemoveIf([](const Ref<Component>& component) { return !component->IsLive(); });
    return components.Count();
}

// The log's lines so far. Other threads log too.
struct LogLines {
    // Guards `lines`, which the listener appends to and CountLogLines reads.
    std::mutex mutex;
    List<std::string> lines;
    // One flag per thread, so that LogUncounted on one thread does not drop lines that another
    // logs meanwhile.
    static thread_local inline bool isUncounted = false;

    LogLines() {
        // The listener keeps `this`, so the object has to live as long as logging goes on; it is a
        // global for that. The flag belongs to the running thread and needs no lock. The line is
        // copied, since a view does not own its characters.
        log::Listen([this](log::Level, std::string_view line) {
            if (isUncounted) return;
            const std::scoped_lock lock(mutex);
            lines.emplace_back(line);
        });
    }
} logLines;

// Counts lines, not hits: a line that holds the piece twice counts once.
Value CountLogLines(const std::string& piece) {
    const std::scoped_lock lock(logLines.mutex);
    return static_cast<int>(std::count_if(logLines.lines.begin(), logLines.lines.end(),
                                          [&](const std::string& line) { return strings::Contains(line, piece); }));
}

void Call(Driver&, const Words& words) {
    const List<std::string> path = strings::Split(words.Text(0), '.');
    const List<Ref<Component>> components = ComponentsCalled(path[0]);
    // Reading a missing component gives an empty value, but calling one has to fail, or the script
    // would go on with a scene that was not set up.
    if (components.empty()) Fail("the scene has no " + path[0]);
    const OperationInfo* operation = components.front()->GetType().FindOperation(path[1]);
    if (operation == nullptr) Fail(fmt::format("{} describes no operation \"{}\"", path[0], path[1]));
    std::vector<Argument> arguments;
    for (int index = 1; index < words.Count(); ++index) {
        // Truth values are tried first because ValueOf would leave "true" a text. To pass that
        // word as a text, write "text:true".
        const std::optional<bool> truth = strings::TryParseBool(words.Text(index));
        arguments.emplace_back(truth ? Value(*truth) : ValueOf(words.Text(index)));
    }
    // A remote operation takes the call's info as its last argument, after those from the command;
    // here it gets a default one.
    if (operation->isRemote) arguments.emplace_back(relay::CallInfo{});
    operation->call(*components.front(), arguments);
}

void Place(Driver&, const Words& words) {
    const List<Ref<SceneObject>> objects = ObjectsCalled(words.Text(0));
    if (objects.empty()) Fail("the scene has no " + words.Text(0));
    // Moves the first match only, even when several objects share the name.
    objects.front()->SetPosition({words.Number(1), words.Number(2), words.Number(3)});
}

// `levels` counts this object too: 1 prints it alone, 2 adds its children.
void PrintTree(const SceneObject& object, int indent, int levels) {
    List<std::string> types;
    for (const Component* component : object.ComponentPointers()) {
        types.emplace_back(component->GetType().name);
    }
    // The empty text padded to a width of `indent` makes the leading spaces. "(inactive)" tells
    // the object's own switch, so a child of an inactive parent may lack the mark.
    fmt::print("{:{}}{}{}  {}\n", "", indent, object.Name(), object.IsActiveSelf() ? "" : " (inactive)",
               strings::Join(types, " "));
    for (const SceneObject* child : object.ChildPointers()) {
        if (levels > 1) PrintTree(*child, indent + 2, levels - 1);
    }
}

void ShowTree(Driver&, const Words& words) {
    // The object is the second word, so naming one requires giving the levels as well. Each match
    // is printed as a tree of its own.
    for (const Ref<SceneObject>& root : words.Count() > 1 ? ObjectsCalled(words.Text(1)) : RootObjects()) {
        PrintTree(*root, 0, math::RoundToInt(words.NumberOr(0, 2)));
    }
}

// Initializing this constant does the registering at program start. The chain stops at the first
// call that returns false, and what follows it would then not be added.
const bool kAdded =
    AddProbe("setting", "KEY", ReadSetting, false) &&
    AddProbe("field", "[OBJECT:]TYPE.MEMBER[.MEMBER|.INDEX|.count]", ReadField) &&
    AddProbe("object", "OBJECT.active|.position.x|.euler.y", ReadObject) &&
    AddProbe("count", "[OBJECT:]TYPE", CountActive) &&
    AddProbe("enabled", "[OBJECT:]TYPE (how many are)", CountEnabled) &&
    AddProbe("log", "TEXT (the number of lines that hold it)", CountLogLines) &&
    AddCommands({
        {"set setting", "KEY VALUE: an integer, a float or a text; text:12 is a text", SetSetting, false},
        {"remove setting", "KEY", [](Driver&, const Words& words) { store::Remove(words.Text(0)); }, false},
        {"call", "[OBJECT:]TYPE.OPERATION [ARGUMENT...]: for setting a scene up", Call},
        {"place", "OBJECT X Y Z: an OBJECT is Name, Parent/Name or \"#Tag\"", Place},
        {"show tree", "[LEVELS] [OBJECT]", ShowTree},
    });

}  // namespace

// Logs a line that the "log" probe will not count. This works only while the listener runs on the
// calling thread before Info returns, as the flag is cleared right after.
void LogUncounted(std::string_view line) {
    LogLines::isUncounted = true;
    log::Info(line);
    LogLines::isUncounted = false;
}

}  // namespace vantorra::drive
