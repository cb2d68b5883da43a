/*
 * Holds the game's templates, scenes and tables, and builds objects from them on request. The
 * first call of TheLibrary reads all templates and lists the scenes and tables, whose own files
 * are read at first use. Building lays a definition over a Plan, hands that to a Builder and fills
 * the fields last. Loading errors mostly end in TryStep, which logs each distinct text once and
 * lets the rest go on; a few functions, such as Table, throw to their caller instead.
 */
#include "platform/content/library.h"

#include <future>
#include <set>
#include <thread>

#include "platform/base/files.h"
#include "platform/content/asset.h"
#include "platform/content/builder.h"
#include "platform/content/catalogue.h"
#include "platform/scene/scene_loading.h"
#include "platform/scene/world.h"

namespace vantorra::content {
namespace {

constexpr std::string_view kEnding = ".yaml";
constexpr std::string_view kPersistent = "Persistent";
constexpr int kReaderThreads = 4;

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Template {
    Node definition;
    Ref<SceneObject> built;
    // Set by NestedTemplateDefinition and read by CheckAll, which does not build such templates by
    // themselves.
    bool isNested = false;
};

struct Library {
    ByName<Template> templates;
    List<std::string> templateNames;
    List<std::string> sceneNames;
    // Scenes and tables are read when they are first used.
    ByName<Node> scenes;
    ByName<Node> tables;
    List<std::string> tableFiles;
};

// Serves both to log each text once and to answer IsBroken, so it must not be cleared between
// loads.
std::set<std::string> reportedProblems;

// Being local to the function, the map exists at the first call, even if that comes from another
// file's static initialiser.
ByName<std::function<Node(const Node&)>>& ObjectSources() {
    static ByName<std::function<Node(const Node&)>> sources;
    return sources;
}

void Register(Library& library, const Node& templates) {
    for (const auto& [name, definition, line] : templates.Entries()) {
        // The first definition of a name stays; a later one is reported and dropped.
        const auto [entry, isNew] = library.templates.try_emplace(name, Template{definition});
        if (isNew) {
            library.templateNames.Add(name);
        } else {
            log::Fault(fmt::format("{}: the template \"{}\" is also at {}", definition.Where(), name,
                                   entry->second.definition.Where()));
        }
    }
}

// Parsing is most of the start-up, and the files do not depend on one another.
void ReadTemplates(Library& library) {
    const List<std::string> paths = files::Below(files::ContentFolder() + "/templates", kEnding);
    // Sized once and never resized, so each thread can write to its own elements without a lock.
    std::vector<std::promise<Node>> parsed(paths.size());
    std::atomic<int> next = 0;
    const auto parseSome = [&] {
        // The atomic counter gives each index to exactly one thread. A thread ends when it draws
        // an index past the last file.
        for (int index = next++; index < paths.Count(); index = next++) {
            std::promise<Node>& result = parsed[static_cast<std::size_t>(index)];
            try {
                result.set_value(Node::ReadFile("templates/" + paths[index]));
            } catch (const ContentError&) {
                // The error travels in the promise and is thrown again by get() below, inside
                // TryStep, on the thread that loads the library.
                result.set_exception(std::current_exception());
            }
        }
    };
    std::vector<std::jthread> readers;
    std::generate_n(std::back_inserter(readers), kReaderThreads, [&] { return std::jthread(parseSome); });
    // Destroying a jthread joins it, so every file has its result or its error from here on.
    readers.clear();
    // Results are taken in the order of the paths, not in the order the threads finished, so which
    // of two duplicates wins does not depend on timing.
    for (std::promise<Node>& file : parsed) {
        TryStep({}, [&] { Register(library, file.get_future().get()); });
    }
}

Library& TheLibrary() {
    // The initialiser fills a local Library and must not call TheLibrary() itself, even
    // indirectly: entering a static that is still being initialised is undefined.
    static Library library = [] {
        Library read;
        ReadTemplates(read);
        TryStep({}, [&read] {
            const Node names = Node::ReadFile("scenes.yaml");
            for (const Node& name : names.Items()) {
                read.sceneNames.Add(name.Text());
            }
        });
        read.tableFiles = files::Below(files::ContentFolder() + "/tables", kEnding);
        return read;
    }();
    return library;
}

const Node& ReadOnce(ByName<Node>& read, std::string_view folder, std::string_view name) {
    const auto found = read.find(name);
    if (found != read.end()) return found->second;
    // A failed read throws before anything is stored, so the next call tries the file again.
    // References handed out stay valid as the map grows.
    return read.emplace(name, Node::ReadFile(fmt::format("{}/{}{}", folder, name, kEnding))).first->second;
}

// The holder becomes no object; only its children do. Fields wait until all roots exist, so that
// one root may refer to another.
std::vector<SceneObject*> BuildRoots(const Plan& holder) {
    Builder builder(false);
    std::vector<SceneObject*> roots = builder.MakeChildren(holder, nullptr, 0);
    builder.FillFields();
    return roots;
}

void Discard(const std::vector<SceneObject*>& roots) {
    for (SceneObject* root : roots) {
        World::Get().DestroyNow(root);
    }
    World::Get().DestroyDue();
}

}  // namespace

Ref<SceneObject> FindTemplate(std::string_view name) {
    const auto found = TheLibrary().templates.find(name);
    if (found == TheLibrary().templates.end()) return {};
    Template& entry = found->second;
    if (entry.built) return entry.built;

    // The object is named after the last part: "enemies/Scout" gives "Scout". Without a slash,
    // npos + 1 wraps to 0 and the whole name is kept.
    Plan plan{.key = std::string(name.substr(name.rfind('/') + 1))};
    // If this fails, the fault is logged and the template is still built from what the plan holds
    // by then.
    TryStep(entry.definition, [&] { plan.LayTemplateOver(entry.definition, {}); });
    Builder builder(true);
    // Known before its fields are filled, so that templates may refer to one another.
    entry.built = builder.MakeObject(plan, nullptr, 0);
    builder.FillFields();
    return entry.built;
}

// Only the plan is laid out and no object is built, so asking does not create the template.
bool TemplateHas(std::string_view name, std::string_view componentName) {
    const auto found = TheLibrary().templates.find(name);
    if (found == TheLibrary().templates.end()) return false;
    Plan plan;
    try {
        plan.LayTemplateOver(found->second.definition, {});
    } catch (const ContentError&) {
        return false;  // It needs parameters, so it can only be nested.
    }
    return std::any_of(plan.components.begin(), plan.components.end(),
                       [&](const Plan::Part& part) { return part.key == componentName; });
}

List<Ref<SceneObject>> TemplatesIn(std::string_view prefix) {
    List<Ref<SceneObject>> found;
    for (const std::string& name : TheLibrary().templateNames) {
        if (name.starts_with(prefix)) found.Add(FindTemplate(name));
    }
    return found;
}

List<std::string> TemplateNames() {
    return TheLibrary().templateNames;
}

const Node& Table(std::string_view name) {
    Library& library = TheLibrary();
    if (const auto read = library.tables.find(name); read != library.tables.end()) return read->second;
    // The name must match a file listed when the library was read, so an arbitrary name never
    // becomes a path.
    if (!library.tableFiles.Contains(fmt::format("{}{}", name, kEnding)))
        throw ContentError(fmt::format("unknown table \"{}\"", name));
    return ReadOnce(library.tables, "tables", name);
}

const List<std::string>& SceneNames() {
    return TheLibrary().sceneNames;
}
// A name that is already known keeps its earlier definition, unlike in AddScene, where the newer
// one replaces it.
void AddTemplates(const Node& templates) {
    Register(TheLibrary(), templates);
}

void AddScene(const std::string& name, const Node& objects) {
    Library& library = TheLibrary();
    if (!library.sceneNames.Contains(name)) library.sceneNames.Add(name);
    // ReadOnce finds this entry first, so a scene added here needs no file and hides one of the
    // same name.
    library.scenes[name] = objects;
}

void AddObjectSource(std::string key, std::function<Node(const Node&)> source) {
    ObjectSources()[std::move(key)] = std::move(source);
}

const std::function<Node(const Node&)>* FindObjectSource(std::string_view key) {
    const auto found = ObjectSources().find(key);
    return found == ObjectSources().end() ? nullptr : &found->second;
}

const Node* NestedTemplateDefinition(std::string_view name) {
    const auto found = TheLibrary().templates.find(name);
    if (found == TheLibrary().templates.end()) return nullptr;
    found->second.isNested = true;
    return &found->second.definition;
}

std::vector<SceneObject*> BuildScene(std::string_view name) {
    Plan holder{.key = std::string(name)};
    // If the scene cannot be read, the holder stays empty and the result has no roots.
    TryStep({}, [&] { holder.LayChildrenOver(ReadOnce(TheLibrary().scenes, "scenes", name)); });
    return BuildRoots(holder);
}

std::vector<SceneObject*> BuildPersistent() {
    Plan holder{.key = std::string(kPersistent)};
    if (const Node* definition = NestedTemplateDefinition(kPersistent)) {
        TryStep(*definition, [&] { holder.LayTemplateOver(*definition, {}); });
    }
    return BuildRoots(holder);
}

// Steps nest: the innermost one catches the error, so those around it carry on. What a step did
// before it failed is not undone.
void TryStep(const Node& at, const std::function<void()>& step) {
    std::string problem;
    try {
        return step();
    } catch (const ContentError& error) {
        problem = error.what();
    } catch (const std::exception& error) {
        // Errors of other kinds do not know where they arose in the content, so the place is put
        // in front.
        problem = fmt::format("{}: {}", at.Where(), error.what());
    }
    if (reportedProblems.insert(problem).second) log::Fault(problem);
}

bool IsBroken() {
    return !reportedProblems.empty();
}

void CheckAll() {
    Library& library = TheLibrary();
    Discard(BuildPersistent());
    for (const std::string& name : library.sceneNames) {
        Discard(BuildScene(name));
    }
    for (const std::string& file : library.tableFiles) {
        // "weapons.yaml" has 12 characters and the ending 5, which leaves the name "weapons".
        TryStep({}, [&] { Table(file.substr(0, file.size() - kEnding.size())); });
    }
    // A nested template may lean on what nests it, and one with parameters on its caller: those are checked there.
    for (const auto& [name, entry] : library.templates) {
        TryStep(entry.definition, [&definition = entry.definition] { Plan().LayTemplateOver(definition, {}); });
    }
    // Comes last because the steps above can still mark templates as nested.
    for (const auto& [name, entry] : library.templates) {
        if (!entry.isNested) FindTemplate(name);
    }
}

namespace {

// Scenes are loaded by name from this library.
const bool kIsTheSceneSource = scenes::SetSource({
    .names = SceneNames,
    .build = BuildScene,
    .buildPersistent = BuildPersistent,
    .beginAssets = BeginSceneAssets,
    .releaseStaleAssets = ReleaseStaleAssets,
});

}  // namespace
}  // namespace vantorra::content
