/*
 * Plays the game against a second player, Ann, in one room on a local server, and checks what the
 * network may do to the game's objects. Buoy records what reaches it: calls in heard, streamed
 * state and spawn data in level. Ann is free to send malformed or unauthorised messages, which the
 * game must drop. Since these leave no trace, a test sends them first and then calls CatchUp
 * before it looks.
 */
#include "platform/relay/view.h"

#include <gmock/gmock.h>

#include "platform/scene/type.h"
#include "platform/web/back_end.h"
#include "support/relay_peer.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using namespace protocol;
using testing::ElementsAre;

class Buoy : public Component, public relay::Streamed, public relay::Spawnable {
public:
    std::vector<std::string> heard;
    int level = 0;
    bool wasMineWhenCreated = false;

    // The call's sender is filled in on the receiving side; callers pass just the number.
    void Ring(int times, const relay::CallInfo& info = {}) {
        heard.push_back(fmt::format("{} from {}", times, info.sender->Name()));
    }
    void Scuttle() { heard.emplace_back("scuttled"); }
    void WriteState(ValueList& values) override { values = {level}; }
    void ReadState(const List<Value>& values, const relay::CallInfo&) override { level = values[0].AsInt(); }
    void OnSpawned(const relay::CallInfo&) override { level = Get<relay::View>()->Data().at(0).AsInt(); }

    static void Describe(Type<Buoy>& type) {
        DESCRIBE_OPERATIONS(Scuttle);
        DESCRIBE_REMOTE_CALLS(Ring);
    }

private:
    // Ownership has to be settled before the components are created, and this flag records whether
    // it was.
    void OnCreate() override { wasMineWhenCreated = Get<relay::View>()->IsMine(); }
};

REGISTER_COMPONENT(Buoy);

// A remote call names its member, and its arguments must fit the parameters that travel.
template <auto kMember, class... Arguments>
concept Callable = requires(relay::View& view, Arguments... arguments) {
    view.Call(kMember, relay::To::All, arguments...);
};
// A short widens to int without loss, while a double would narrow. CallInfo is refused because a
// caller could otherwise name a sender of its choice.
static_assert(Callable<&Buoy::Ring, int>);
static_assert(Callable<&Buoy::Ring, short>);
static_assert(!Callable<&Buoy::Ring>);
static_assert(!Callable<&Buoy::Ring, int, int>);
static_assert(!Callable<&Buoy::Ring, const char*>);
static_assert(!Callable<&Buoy::Ring, double>);
static_assert(!Callable<&Buoy::Ring, relay::CallInfo>);

// The game joins a room in which Ann is the master.
class Views : public SceneTest {
protected:
    // The order matters: the template must be known before the scene that uses it opens, and Ann
    // must have created the room before the game joins, which makes her the master.
    void SetUp() override {
        AddTemplates("test/Buoy: {NetView: {}, Buoy: {}}\ntest/Rock: {Buoy: {}}");
        Open("Moored: {template: test/Buoy}");
        moored = Find<Buoy>();
        ann.emplace(web::Server(), "Ann");
        // Both sides share this thread, so the game has to be stepped while Ann waits, or the
        // answer she waits for would never come.
        ann->meanwhile = [this] { Step(); };
        ann->Create({.name = "r"});
        Relay().SetPlayerName("Me");
        Relay().Connect("vta.7");
        Step();
        Relay().JoinRoom("r");
        Step();
        ASSERT_TRUE(ann->AwaitHeard("arrived Me"));
    }

    void AnnSends(Message message) { (*ann)->SendToRoom(message); }
    // Returns once the game has handled all that Ann has sent.
    void CatchUp() {
        (*ann)->CurrentRoom()->SetProperty("mark", ++_marks);
        // The property travels behind the messages sent earlier, so once its new value shows here,
        // they have been handled. Counting up keeps an old value from passing for the new one.
        ASSERT_TRUE(ann->Await([&] { return Relay().RoomProperties().Get("mark") == _marks; }));
    }
    int MooredId() const { return moored->Get<relay::View>()->ViewId(); }

    Ref<Buoy> moored;
    std::optional<RelayPeer> ann;
    int _marks = 0;
};

TEST_F(Views, OnlyRegisteredHandlersRunAndBadArgumentsAreIgnored) {
    moored->Get<relay::View>()->Call(&Buoy::Ring, relay::To::All, 1);
    // The caller's own copy runs within Call, before any step.
    EXPECT_THAT(moored->heard, ElementsAre("1 from Me"));
    EXPECT_TRUE(ann->AwaitHeard("call Ring from Me"));
    // An operation that is not a remote call is not sent.
    EXPECT_THROW(moored->Get<relay::View>()->Call(&Buoy::Scuttle, relay::To::All), Error);

    // In turn: too few arguments, one of the wrong type, one too many, and a valid list. Of these
    // four only the 3 may be heard.
    for (const ValueList& arguments : {ValueList{}, ValueList{"two"}, ValueList{2, "forged sender"}, ValueList{3}}) {
        AnnSends({Call{.viewId = MooredId(), .name = "Ring", .arguments = arguments}});
    }
    AnnSends({Call{.viewId = MooredId(), .name = "Scuttle"}});
    AnnSends({Call{.viewId = 77777, .name = "Ring", .arguments = {4}}});
    CatchUp();
    EXPECT_THAT(moored->heard, ElementsAre("1 from Me", "3 from Ann"));
}

TEST_F(Views, StateComesOnlyFromTheOwnerAndNeverStale) {
    const Ref<SceneObject> own = relay::Instantiate("test/Buoy", {}, math::kIdentity, {5});
    const int ownId = own->Get<relay::View>()->ViewId();
    EXPECT_TRUE(own->Get<Buoy>()->wasMineWhenCreated);
    ASSERT_TRUE(ann->Await([&] { return !ann->states.empty(); }));
    ASSERT_EQ(ann->states[0].views.size(), 1U);
    // The outer list has an entry for the streamed component, and the inner list is what its
    // WriteState gave.
    EXPECT_EQ(ann->states[0].views[0].values, (ValueList{Value(ValueList{5})}));

    const auto state = [](double time, int viewId, Value level) {
        return Message{State{.time = time, .views = {{viewId, {Value(ValueList{level})}}}}};
    };
    // Level 1 at time 10 is taken. Time 9 is older, "three" is not a number, and the last message
    // is about an object that Ann does not own, so both levels stay as they were.
    AnnSends(state(10, MooredId(), 1));
    AnnSends(state(9, MooredId(), 2));
    AnnSends(state(11, MooredId(), "three"));
    AnnSends(state(12, ownId, 4));
    CatchUp();
    EXPECT_EQ(moored->level, 1);
    EXPECT_EQ(own->Get<Buoy>()->level, 5);
}

TEST_F(Views, ALeaversOwnObjectGoesAndTheRoomsPassToTheNewMaster) {
    AnnSends({Spawn{.viewId = 10001, .templateName = "test/Buoy", .data = {1}}});
    AnnSends({Spawn{
        .viewId = 10002, .templateName = "test/Buoy", .position = {1, 2, 3}, .data = {2}, .tenure = Tenure::Room}});
    AnnSends({Spawn{.viewId = 10003, .templateName = "../scenes/Zizeri"}});
    AnnSends({Spawn{.viewId = 10004, .templateName = "test/Rock"}});
    CatchUp();
    // Moored, 10001 and 10002. The name of 10003 leads out of the templates, and the template of
    // 10004 has no NetView.
    ASSERT_EQ(FindAll<Buoy>().Count(), 3);
    const Ref<relay::View> bot = relay::View::Find(10002);
    EXPECT_EQ(bot->Object().Position(), Vec3(1, 2, 3));
    EXPECT_EQ(bot->Owner()->Name(), "Ann");
    relay::Destroy(bot->Object());
    Step();
    // The bot is Ann's, so the game's request to destroy it has no effect.
    ASSERT_TRUE(bot);

    // Ann leaves here. Her own 10001 goes with her, while the bot belongs to the room and the
    // moored buoy to the scene, so both pass to the game.
    ann.reset();
    ASSERT_TRUE(Eventually([this] { Step(); }, [] { return Relay().IsMaster(); }));
    EXPECT_FALSE(relay::View::Find(10001));
    EXPECT_TRUE(bot->IsMine());
    EXPECT_TRUE(moored->Get<relay::View>()->IsMine());
}

}  // namespace
}  // namespace vantorra
