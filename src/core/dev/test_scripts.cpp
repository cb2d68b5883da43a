// Small scripts for trying things out in a developer scene.
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/scene/type.h"

namespace vantorra {
namespace {

// Q drops a copy of a template.
class tempScript : public Component {
public:
    Ref<SceneObject> _chunks;
    Ref<SceneObject> pos;

    static void Describe(Type<tempScript>& type) { DESCRIBE_FIELDS(_chunks, pos); }

private:
    void OnFrame() override {
        if (input::KeyPressed(input::Key::Q)) Instantiate(_chunks, pos->Position(), pos->Rotation());
    }
};

// Draws ten numbers, and logs them and whether they came sorted.
class Test1 : public Component {
public:
    std::string s1;
    List<int> a;

    static void Describe(Type<Test1>& type) { DESCRIBE_FIELDS(s1, a); }

private:
    static constexpr int kCount = 10;
    static constexpr int kRange = 100;

    void OnStart() override {
        Randomize();
        CheckSort();
        Debugs();
    }

    void Randomize() {
        a.clear();
        std::generate_n(std::back_inserter(a), kCount, [] { return Random().Range(-kRange, kRange); });
    }

    static List<int> Sort(List<int> numbers) {
        log::Info("SORTING ENABLED!");
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    void CheckSort() const { log::Info(Sort(a) == a ? "Yes, is sorted" : "Error, is not sorted"); }

    void Debugs() {
        for (const int number : a) {
            s1 += std::to_string(number) + "_";
        }
        log::Info(s1);
    }
};

class TestControl : public Component {
    void OnFrame() override {
        if (input::Axis("Test axis") != 0) log::Error("AXIS FOUND!!");
    }
};

class TestDontDestroyOnLoad : public Component {
    void OnCreate() override { KeepAcrossScenes(Object()); }
};

// Marks without behaviour.
class DevDebug : public Component {};
class DemoClickExplode : public Component {};

REGISTER_COMPONENT(tempScript);
REGISTER_COMPONENT(Test1);
REGISTER_COMPONENT(TestControl);
REGISTER_COMPONENT(TestDontDestroyOnLoad);
REGISTER_COMPONENT(DevDebug);
REGISTER_COMPONENT(DemoClickExplode);

}  // namespace
}  // namespace vantorra
