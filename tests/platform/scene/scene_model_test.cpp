/*
 * Checks the life of scene objects through a component that writes its callbacks into one shared
 * list. A test opens a scene from YAML, lets time pass with Step or RunFor, then takes the list as
 * a single string, so both the calls and their order are compared. Taking empties the list, which
 * is why tests take and drop the calls of their set-up first. Errors raised in callbacks, routines
 * or content are counted as faults and claimed by the test that expects them.
 */
#include "platform/base/strings.h"
#include "platform/content/library.h"
#include "platform/scene/type.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

List<std::string> calls;

// The calls since the last time, as "a.create a.enable".
std::string TakeCalls() {
    // The exchange leaves an empty list behind, so calls are reported once.
    return strings::Join(std::exchange(calls, {}), " ");
}

// Notes its life-cycle callbacks without condition, but the per-frame ones only with notesFrames
// set, so that tests about creation are not flooded by steps.
class Witness : public Component {
public:
    // The most recently created witness, subclasses included; being a Ref, it reads as none after
    // that witness is gone.
    static inline Ref<Witness> Last;

    Ref<SceneObject> other;
    List<Ref<Witness>> friends;
    int number = 0;
    bool notesFrames = false;
    bool followsOther = false;
    Action<int> onPoke;

    void Note(std::string_view what) const { calls.Add(fmt::format("{}.{}", Object().Name(), what)); }
    void SetNumber(int value) { number = value; }

    static void Describe(Type<Witness>& type) {
        // These names are what the YAML in the tests may set; SetNumber is described as well so
        // that an action or Send can reach it by name.
        DESCRIBE_FIELDS(other, friends, number, notesFrames, followsOther, onPoke);
        DESCRIBE_OPERATIONS(SetNumber);
    }

private:
    void OnCreate() override {
        Last = this;
        Note("create");
    }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnSceneLoaded(int) override { Note("loaded"); }
    void OnTakenFromPool() override { Note("taken"); }
    void OnReturnedToPool() override { Note("returned"); }
    void OnPhysicsStep() override { NoteFrame("step"); }
    void OnAfterFrame() override { NoteFrame("after"); }
    void OnFrame() override {
        // With followsOther set and no other, this raises a null reference before the frame is
        // noted, which is how a test provokes an error inside a callback.
        if (followsOther) other->SetActive(true);
        NoteFrame("frame");
    }
    void NoteFrame(std::string_view what) const {
        if (notesFrames) Note(what);
    }
};

// Takes over the fields of Witness but has a lower order, so its callbacks come before those of a
// Witness created earlier.
class EarlyWitness : public Witness {
public:
    static void Describe(Type<EarlyWitness>& type) {
        type.Base<Witness>();
        type.Order(-1);
    }
};

REGISTER_COMPONENT(Witness);
REGISTER_COMPONENT(EarlyWitness);

// The parameters are taken by value because the routine goes on after the caller's temporaries are
// gone. A null witness raises only after the wait.
Routine NoteAfter(Ref<Witness> witness, Wait wait, std::string what) {
    co_await wait;
    witness->Note(what);
}

class SceneModel : public SceneTest {
protected:
    Ref<Witness> OpenOne() {
        Open("a: {Witness: {}}");
        TakeCalls();
        return Witness::Last;
    }
};

TEST_F(SceneModel, AReferenceReadsAsNoneOnceItsTargetIsGoneEvenWhenTheSlotIsReused) {
    const Ref<Witness> witness = OpenOne();
    // Destruction takes effect with the next step: until then the reference still holds. The two
    // new objects afterwards give a freed slot the chance to be used again, and the old reference
    // must not come back to life through them.
    Destroy(witness->Object());
    EXPECT_TRUE(witness);
    Step();
    CreateObject("next");
    CreateObject("and next");
    EXPECT_FALSE(Witness::Last);
    EXPECT_EQ(witness, Ref<Witness>());
    EXPECT_THROW(witness->Note("x"), NullReferenceError);
    EXPECT_THROW(List<int>(2)[2], IndexError);
}

TEST_F(SceneModel, AnErrorEndsOnlyItsCallbackAndNamesTheComponent) {
    Open("{a: {Witness: {followsOther: true, notesFrames: true}}, b: {Witness: {notesFrames: true}}}");
    TakeCalls();
    Step();
    // The error in a's frame callback costs a its "frame" note, yet b's frame and a's own later
    // callback still run.
    EXPECT_EQ(TakeCalls(), "b.frame a.after b.after");
    EXPECT_EQ(ClaimFaults(), 1);
    EXPECT_EQ(log::LastFault(), "Witness on \"a\": null reference");
}

TEST_F(SceneModel, ALoadCreatesThenTellsTheSurvivorsThenStarts) {
    Open("{kept: {Witness: {}}, old: {Witness: {}}}");
    // An object is created and enabled before the next one is touched, while starts wait until
    // both objects are there.
    EXPECT_EQ(TakeCalls(), "kept.create kept.enable old.create old.enable kept.start old.start");
    KeepAcrossScenes(FindObject("kept"));
    content::AddScene("Next",
                      content::Node::Parse("{new: {Witness: {}}, asleep: {active: false, Witness: {}}}", "next"));

    const std::shared_ptr<SceneLoad> load = scenes::LoadAsync("Next");
    // Held back like this, the load stops at 0.9 and leaves the old scene untouched, however long
    // it runs.
    load->allowActivation = false;
    RunFor(1);
    EXPECT_FLOAT_EQ(load->progress, 0.9F);
    EXPECT_EQ(TakeCalls(), "");
    load->allowActivation = true;
    Step();
    EXPECT_TRUE(load->IsDone());
    // The whole change happens in one step. The inactive "asleep" leaves no trace, not even a
    // create.
    EXPECT_EQ(TakeCalls(), "old.disable old.destroy new.create new.enable kept.loaded new.start");
}

TEST_F(SceneModel, EnablingFollowsTheParentsAndDestructionTakesTheChildren) {
    Open("top: {active: false, children: {a: {Witness: {}}}}");
    // Under an inactive parent even OnCreate waits; it comes with the first activation.
    EXPECT_EQ(TakeCalls(), "");
    const Ref<SceneObject> top = RootObjects().front();
    top->SetActive(true);
    EXPECT_EQ(TakeCalls(), "a.create a.enable");
    Step();
    top->SetActive(false);
    top->SetActive(true);
    Destroy(top, 0.5F);
    RunFor(0.4F);
    // Switching off and on again repeats disable and enable but neither create nor start. At 0.4
    // of the 0.5 seconds the object still lives; the next run passes the limit.
    EXPECT_EQ(TakeCalls(), "a.start a.disable a.enable");
    RunFor(0.2F);
    EXPECT_EQ(TakeCalls(), "a.disable a.destroy");
}

TEST_F(SceneModel, WhatIsDestroyedBeforeItsStartNeverStarts) {
    const Ref<SceneObject> object = CreateObject("a");
    const Ref<Witness> witness = object->Add<Witness>();
    witness->notesFrames = true;
    // This destroys the component alone, so its object is still there at the end.
    Destroy(witness);
    Step(2);
    EXPECT_EQ(TakeCalls(), "a.create a.enable a.disable a.destroy");
    EXPECT_TRUE(object);
}

TEST_F(SceneModel, AFrameRunsItsPhasesInTypeOrderThenCreationOrder) {
    Open("{a: {Witness: {notesFrames: true}}, b: {EarlyWitness: {notesFrames: true}}}");
    // Gets the start callbacks out of the way, so that the frame measured below holds nothing but
    // its regular phases.
    Step();
    const Ref<Witness> a = Find<Witness>();
    // Started first but noted last: a FrameEnd wait resumes after the after-frame callbacks, a
    // NextFrame wait between them and the frame callbacks.
    a->StartRoutine(NoteAfter(a, FrameEnd(), "end"));
    a->StartRoutine(NoteAfter(a, NextFrame(), "routine"));
    TakeCalls();
    Step();
    EXPECT_EQ(TakeCalls(), "b.step a.step b.frame a.frame a.routine b.after a.after a.end");
}

// Waits in both ways, directly on another routine and on the handle of one started separately.
Routine Nested(Ref<Witness> witness) {
    witness->Note("begin");
    co_await NoteAfter(witness, Seconds(1), "inner");
    const RoutineHandle other = witness->StartRoutine(NoteAfter(witness, RealSeconds(1), "real"));
    co_await other;
    witness->Note("end");
}

TEST_F(SceneModel, RoutinesWaitForScaledAndRealTimeAndForEachOther) {
    const Ref<Witness> witness = OpenOne();
    time::SetScale(0.5F);
    witness->StartRoutine(Nested(witness));
    // A routine runs up to its first wait inside StartRoutine, before any step.
    EXPECT_EQ(TakeCalls(), "a.begin");
    // At half speed, one scaled second takes two real ones: 1.9 give 0.95, and 0.2 more give 1.05.
    RunFor(1.9F);
    EXPECT_EQ(TakeCalls(), "");
    RunFor(0.2F);
    EXPECT_EQ(TakeCalls(), "a.inner");
    // With scaled time standing still, the RealSeconds wait must end all the same.
    time::SetScale(0);
    RunFor(1.1F);
    EXPECT_EQ(TakeCalls(), "a.real a.end");
}

// Switching off its own object does not cut the routine short at once: it runs on to its next wait
// and is not resumed from there.
Routine SwitchOffThenGoOn(Ref<Witness> witness) {
    witness->Object().SetActive(false);
    witness->Note("still");
    co_await NextFrame();
    witness->Note("never");
}

TEST_F(SceneModel, RoutinesEndWithTheirObjectButTimedCallsFireAllTheSame) {
    const Ref<Witness> witness = OpenOne();
    witness->StartRoutine(NoteAfter(witness, NextFrame(), "stopped")).Stop();
    // The routine belongs to a living witness, but resumes with a null one; the single fault comes
    // from that.
    witness->StartRoutine(NoteAfter(nullptr, NextFrame(), "raises"));
    Step();
    EXPECT_EQ(ClaimFaults(), 1);

    witness->StartRoutine(NoteAfter(witness, Seconds(0.1F), "never"));
    witness->CallLater(0.1F, [=] { witness->Note("timed"); });
    witness->CallLater(
        0.1F, [=] { witness->Note("cancelled"); }, "doomed");
    witness->CancelCalls("doomed");
    witness->StartRoutine(SwitchOffThenGoOn(witness));
    RunFor(1);
    // Switching the object off ends the routine waiting for 0.1 seconds, while the call set for
    // the same time still fires; the one cancelled by its name does not.
    EXPECT_EQ(TakeCalls(), "a.disable a.still a.timed");
}

TEST_F(SceneModel, ACopyIsDeepAndRemapsOnlyItsInnerReferences) {
    AddTemplates(R"(
        test/Outside: {}
        test/Pair:
          Witness: {other: "@test/Outside", friends: [inner], onPoke: inner.SetNumber}
          children: {inner: {Witness: {other: ..}}})");
    const Ref<SceneObject> original = content::FindTemplate("test/Pair");
    EXPECT_EQ(TakeCalls(), "");
    EXPECT_FALSE(Find<Witness>());
    // Templates are hidden from an ordinary search and make no calls; asking for everything finds
    // the witness of the pair and the one of its inner child.
    EXPECT_EQ(FindAll<Witness>(Among::Everything).Count(), 2);

    const Ref<Witness> copy = Instantiate(original->Get<Witness>());
    EXPECT_EQ(copy->Object().Name(), "Pair(Clone)");
    // The reference out of the template still points to the same outside object, while those to
    // "inner" and back to its parent now lead to the copies.
    EXPECT_EQ(copy->other, content::FindTemplate("test/Outside"));
    EXPECT_EQ(copy->friends[0]->other, &copy->Object());
    // The action has been remapped too: 7 arrives at the copy's inner witness and the template's
    // stays at 0.
    copy->onPoke.Raise(7);
    EXPECT_EQ(copy->friends[0]->number, 7);
    EXPECT_EQ(original->Get<Witness>()->friends[0]->number, 0);
    EXPECT_TRUE(copy->Object().Send("SetNumber", 3));
    EXPECT_EQ(copy->number, 3);
}

TEST_F(SceneModel, ThePoolKeepsFieldsAndForgetsTheDelayedReturnOfAnEarlierUse) {
    AddTemplates("test/a: {Witness: {}}");
    const Ref<SceneObject> original = content::FindTemplate("test/a");
    const Ref<SceneObject> first = pool::Take(original, {}, {});
    first->SetName("a");
    first->Get<Witness>()->number = 5;
    TakeCalls();
    // Sets up a return in one second, then returns at once. The second immediate return must
    // change nothing, or the two takes below could hand out the same object twice.
    pool::Return(first, 1);
    pool::Return(first);
    pool::Return(first);
    EXPECT_EQ(pool::Take(original, {1, 2, 3}, {}), first);
    EXPECT_NE(pool::Take(original, {}, {}), first);
    EXPECT_TRUE(TakeCalls().starts_with("a.returned a.disable a.enable a.taken"));
    // Passes the time of the delayed return, which belonged to the earlier use and must not put
    // the object away now.
    RunFor(2);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(first->Get<Witness>()->number, 5);
    EXPECT_EQ(first->Position(), Vec3(1, 2, 3));
}

TEST_F(SceneModel, PosesComposeAndSurviveANewParent) {
    Open("top: {position: [10, 0, 0], rotation: [0, 90, 0], scale: 2, children: {a: {position: [0, 0.1, 1]}}}");
    const Ref<SceneObject> child = FindObject("top/a");
    EXPECT_EQ(child->LocalPosition(), Vec3(0, 0.1F, 1));
    // Scale, then turn, then move: (0, 0.1, 1) doubles to (0, 0.2, 2), the quarter turn about Y
    // makes it (2, 0.2, 0), and the parent's position gives (12, 0.2, 0).
    EXPECT_LT(math::Distance(child->Position(), {12, 0.2F, 0}), 1e-5F);
    // The shift follows the parent's own axes and ignores its scale: one unit along its turned z
    // is one along the world's x, so 12 becomes 13.
    FindObject("top")->Translate({0, 0, 1});
    // Leaving the parent keeps the world pose, so turn and scale move into the child's own values.
    child->SetParent(nullptr);
    EXPECT_LT(math::Distance(child->Position(), {13, 0.2F, 0}), 1e-5F);
    EXPECT_NEAR(child->Euler().y, 90, 1e-3F);
    EXPECT_EQ(child->LocalScale(), Vec3(2));
}

TEST_F(SceneModel, TemplatesNestWithParametersAndOverrides) {
    AddTemplates(R"(
        test/Lamp:
          params: {power: 1, label: lamp}
          tag: "${label}-tag"
          Witness: {number: $power, other: Bulb}
          children: {Bulb: {children: {Wire: {}}}, Shade: {}}
        test/BigLamp: {template: test/Lamp, with: {power: 9}})");
    Open(R"(
        left: {template: test/BigLamp, with: {label: left}, layer: 13, children: {Bulb/Wire: {scale: 3}, Shade: remove}}
        right: {template: test/Lamp, Witness: {enabled: false}})");
    // The left lamp gets its power from the template in between and its label from the scene; the
    // right one keeps both defaults.
    const Ref<Witness> left = FindWithTag("left-tag")->Get<Witness>();
    const Ref<Witness> right = FindObject("right")->Get<Witness>();
    EXPECT_EQ(left->number, 9);
    // "Bulb" is looked up within the lamp that names it, so the two lamps do not share one.
    EXPECT_EQ(left->other->Path(), "left/Bulb");
    EXPECT_EQ(left->other->Layer(), 13);
    EXPECT_EQ(left->other->Child(0)->LocalScale(), Vec3(3));
    EXPECT_EQ(left->Object().ChildCount(), 1);
    EXPECT_EQ(right->number, 1);
    EXPECT_EQ(right->other->Path(), "right/Bulb");
    EXPECT_FALSE(right->IsEnabled());
}

TEST_F(SceneModel, BrokenContentIsAFaultThatNamesFileAndLine) {
    AddTemplates("test/Loop: {children: {again: {template: test/Loop}}}");
    const std::pair<const char*, const char*> cases[]{
        {"a:\n  Nonsense: {}", "test.yaml:2: unknown component or key \"Nonsense\""},
        {"a:\n  Witness:\n    nmber: 1", "test.yaml:3: unknown field \"nmber\""},
        {"a:\n  Witness: {number: many}", "test.yaml:2: expected an integer"},
        {"a: {template: test/None}", "test.yaml:1: unknown template \"test/None\""},
        {"a: {template: test/Loop}", "contains itself"},
        {"a: {Witness: {other: nobody}}", "there is no \"nobody\""},
        {"a: {Witness: {onPoke: a.Explode}}", "nothing fits"},
        {"a: {Witness: {other: x}, children: {l: {children: {x: {}}}, r: {children: {x: {}}}}}",
         "may be a/l/x or a/r/x"},
    };
    // Opening broken content reports a fault instead of throwing, so one scene can follow another
    // here.
    for (const auto& [yaml, message] : cases) {
        Open(yaml);
        EXPECT_EQ(ClaimFaults(), 1) << yaml;
        EXPECT_TRUE(strings::Contains(log::LastFault(), message)) << log::LastFault();
    }
    // A name that climbs out with ".." finds no template.
    EXPECT_FALSE(content::FindTemplate("../scenes/Zizeri"));
}

}  // namespace
}  // namespace vantorra
