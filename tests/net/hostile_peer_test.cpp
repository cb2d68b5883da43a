// A peer that keeps to the room protocol, so that the server lets it through, and to none of the game's rules.
#include <limits>

#include "modes/game_mode.h"
#include "net/custom_properties.h"
#include "platform/content/library.h"
#include "platform/math/random.h"
#include "platform/scene/type_info.h"
#include "protocol/messages.h"
#include "support/battle_test.h"
#include "support/fuzzer.h"

namespace vantorra {
namespace {

constexpr float kNotANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The ends of the int range, where adding 1 or changing the sign may overflow.
constexpr int kLargest = std::numeric_limits<int>::max();
constexpr int kSmallest = std::numeric_limits<int>::min();

struct Situation {
    RoundType round;
    bool isPeerMaster;
};

// By its meaning, which CTest puts in the test's name. Left to itself, GoogleTest prints the struct's bytes, whose
// padding differs from build to build.
void PrintTo(const Situation& situation, std::ostream* out) {
    *out << (situation.round == RoundType::KS_DEATHMATCH ? "Deathmatch" : "Teams")
         << (situation.isPeerMaster ? "AsMaster" : "AsGuest");
}

class HostilePeerTest : public BattleTest, public ::testing::WithParamInterface<Situation> {
protected:
    // Whoever is master brings the bot, since it belongs to the room. The battle comes first in
    // both branches, and the peer's own vehicle is added last.
    void SetUp() override {
        if (GetParam().isPeerMaster) {
            JoinPeersBattle(GetParam().round);
            AddPeersBot();
        } else {
            StartBattle(GetParam().round);
            AddBot({-40, 0, 200});
        }
        AddPeer({40, 0, 200});
    }

    template <class T>
    T AnyOf(const std::vector<T>& items) {
        // Range leaves out its upper end, so size() is the right bound. The list must not be
        // empty.
        return items[_random.Range(0, static_cast<int>(items.size()))];
    }
    bool Chance(float share) { return _random.Fraction() < share; }

    int AnyViewId() {
        const List<Ref<relay::View>> views = relay::View::All();
        return views.empty() ? 1 : AnyOf(views)->ViewId();
    }
    int AnyInt() {
        // About a third are ids of existing views, so that many messages meet a real object. In
        // the list 0 and 1 stand twice, which makes them 4 of its 11 picks.
        if (Chance(0.35F)) return AnyViewId();
        return AnyOf<int>({0, 0, 1, 1, 2, 3, -1, 77, protocol::kLastActorId + 1, kLargest, kSmallest});
    }
    // The server refuses any other in a message's own fields, but does not look into its values.
    float AnyFiniteFloat() { return AnyOf<float>({0, 0, 1, 30, -500, 1e9F, 1e38F}); }
    // Three in ten are infinite or not a number. These may stand inside values but not in a
    // message's own fields.
    float AnyFloat() { return Chance(0.7F) ? AnyFiniteFloat() : AnyOf<float>({kInfinity, -kInfinity, kNotANumber}); }
    Vec3 AnyVector() { return Chance(0.5F) ? _random.InsideUnitSphere() * 300.0F : Vec3{AnyFloat(), AnyFloat(), 0}; }
    // The second kind is not of unit length, and may be all zeros, so a handler cannot count on a
    // proper rotation.
    Quat AnyRotation() { return Chance(0.5F) ? _random.Rotation() : Quat{AnyFloat(), AnyFloat(), 0, 0}; }
    std::string AnyText() {
        // Names of real templates get past a lookup that stops invented ones.
        if (Chance(0.2F)) return AnyOf(content::TemplateNames());
        // Besides plausible names these are an empty text, a path that climbs upwards, broken
        // format placeholders, markup, bytes that are not UTF-8 and a very long word.
        return AnyOf<std::string>({"", "midge", "colossus", "cannon_2", "missile_3", "camo_2", "flares", "repair",
                                   "../../x", "{0}{9}{", "<size=99999><icon=x>", "\xff\xc0", std::string(200, 'W')});
    }

    // One letter a value: a kind, '?' for any, and 'L' for a list of any.
    Value AnyValue(char kind = '?') {
        switch (kind) {
            case 'b': return Chance(0.5F);
            case 'i': return AnyInt();
            case 'f': return AnyFloat();
            case 't': return AnyText();
            case 'v': return AnyVector();
            case 'r': return AnyRotation();
            case 'L':
                // None of these strings contains 'L', and '?' does not draw it either, so the
                // recursion ends one level down. The eight '?' make a long list of mixed kinds.
                return Values(
                    AnyOf<std::string>({"", "i", "b", "f", "t", "ii", "iii", "ti", "iit", "fiit", "fiit", "????????"}));
            // Values that fit no ordinary parameter: null, an integer beyond 32 bits, an empty
            // list and a table.
            case 'n': return AnyOf<Value>({{}, std::int64_t{1} << 60, ValueList{}, ValueTable{{"a", 1}}});
            // An int is drawn in three of nine cases.
            default: return AnyValue(AnyOf<char>({'b', 'i', 'i', 'i', 'f', 't', 'v', 'r', 'n'}));
        }
    }
    ValueList Values(std::string_view kinds) {
        ValueList values;
        for (const char kind : kinds) {
            // One value in 25 is drawn from any kind, so four values asked for as "iiii" pass
            // untouched about 85 times in 100 (0.96 to the fourth).
            values.push_back(AnyValue(Chance(0.04F) ? '?' : kind));
        }
        return values;
    }

    void Send(protocol::Message::Body body) { (*peer)->SendToRoom({std::move(body)}); }

    // With the arguments of every call that the game has, so that each handler meets its own kinds and all others.
    void SendEveryCall(int viewId, const Component& component) {
        for (const OperationInfo& operation : component.GetType().operations) {
            if (!operation.isRemote) continue;
            // Nine argument lists for each operation. "Lt", a list followed by a text, is the
            // shape that several calls expect, and it gets three tries because the list is drawn
            // anew.
            for (const char* kinds : {"", "i", "t", "tt", "tit", "Lt", "Lt", "Lt", "???"}) {
                Send(protocol::Call{.viewId = viewId, .name = std::string(operation.name), .arguments = Values(kinds)});
            }
        }
    }

    void SendCalls() {
        for (const Ref<relay::View>& view : relay::View::All()) {
            for (const Component* component : view->Object().ComponentPointers()) {
                SendEveryCall(view->ViewId(), *component);
            }
        }
    }

    void SendStates() {
        // One state in ten has a time unrelated to the present. It stays finite because it is one
        // of the message's own fields.
        protocol::State state{.time = Chance(0.9F) ? Relay().NetworkTime() : AnyFiniteFloat()};
        for (const Ref<relay::View>& view : relay::View::All()) {
            // "ibbfvr" is the layout of a vehicle's packet: target, two flags, health, position
            // and rotation. The others are too short or mix up the kinds.
            const std::string kinds = AnyOf<std::string>({"ibbfvr", "ibbfvr", "vr", "vrf", "fvr", "????"});
            state.views.push_back({view->ViewId(), {Values(kinds), Values(kinds)}});
        }
        Send(state);
    }

    void SendProperties() {
        using namespace room_keys;
        const auto anyChange = [this] {
            // The + 1 brings in BOT_CURRENT_ACTOR_ID itself. A key placed after it in the enum is
            // not drawn unless this bound moves too.
            const auto shared = static_cast<CustomProperties>(
                _random.Range(0, static_cast<int>(CustomProperties::BOT_CURRENT_ACTOR_ID) + 1));
            const char* other =
                AnyOf<const char*>({kRoundType, kTournament, kAircraft, kGuns, kMissiles, kTeamA, kBlock,
                                    player_keys::kPing, player_keys::kObserver, player_keys::kVip});
            const Value value = AnyValue(Chance(0.6F) ? 'i' : '?');
            // A value whose text is too long is sent as null, so that its size does not cost the
            // peer the message.
            const bool fitsTable = value.ToText().size() < protocol::kMaxNameBytes;
            return ValueTable{{Chance(0.75F) ? std::string(ToString(shared)) : other, fitsTable ? value : Value()}};
        };
        Send(protocol::WriteRoom{.changes = anyChange()});
        Send(protocol::WritePlayer{.changes = anyChange()});
        // Without an actorId the change above concerns the peer itself. As master it also writes
        // to players drawn at random, the game's own among them.
        if (GetParam().isPeerMaster)
            Send(protocol::WritePlayer{.actorId = AnyOf(Relay().Players())->Id(), .changes = anyChange()});
        // Cut to the limit, since the name is a field of the message and not a value inside it.
        Send(protocol::Rename{.name = AnyText().substr(0, protocol::kMaxNameBytes)});
    }

    // An object of any template, mostly one that has a view. The one before it goes, so that the battle stays small.
    void SendObject() {
        // Filled at the first call and kept for later rounds: the templates that have a NetView.
        if (_networked.empty()) {
            _networked = content::TemplateNames();
            _networked.RemoveIf([](const std::string& name) { return !content::TemplateHas(name, "NetView"); });
        }
        // The id must lie in the peer's own block. The counter goes up with each object, so the id
        // of a despawned one is not used again.
        const int firstId = (*peer)->LocalPlayer()->Id() * protocol::kViewIdsPerActor;
        if (_lastObject != 0) Send(protocol::Despawn{.viewId = _lastObject});
        _lastObject = firstId + ++_peersViews;
        // Objects that belong to the room are sent only when the peer is master.
        const bool isRooms = GetParam().isPeerMaster && Chance(0.5F);
        Send(protocol::Spawn{.viewId = _lastObject,
                             .templateName = AnyOf(Chance(0.7F) ? _networked : content::TemplateNames()),
                             .position = {AnyFiniteFloat(), AnyFiniteFloat(), 0},
                             .rotation = {AnyFiniteFloat(), AnyFiniteFloat(), 0, 0},
                             .data = Values(AnyOf<std::string>({"", "i", "iiii", "iiii", "????"})),
                             .tenure = isRooms ? relay::Tenure::Room : relay::Tenure::Creator});
    }

private:
    // The same seed draws the same sequence. TRIAL_SEED selects another one without a rebuild, as
    // TRIAL_ROUNDS does for the length.
    RandomSource _random{static_cast<std::uint64_t>(NumberFromEnvironment("TRIAL_SEED", 1))};
    List<std::string> _networked;
    int _lastObject = 0;
};

TEST_P(HostilePeerTest, RaisesNoErrorAndLeavesThePilotWhole) {
    const int rounds = NumberFromEnvironment("TRIAL_ROUNDS", 12);
    // The peer's messages may drive the game out of the room, which ends the trial early without
    // failing it.
    for (int round = 0; round < rounds && Relay().InRoom(); ++round) {
        SendObject();
        // The new object has to arrive first, because the calls and states below are addressed to
        // the views that the game knows.
        AwaitPeersMessages();
        SendStates();
        SendProperties();
        SendCalls();
        AwaitPeersMessages();
        ASSERT_TRUE((*peer)->InRoom()) << "The server has dropped the peer, which ends the trial too early";
        // Lets the effects of the messages play out over some frames before the vehicle is
        // examined.
        RunFor(0.3F);
        // There may be no vehicle at this point, and then the round has nothing to check. One
        // infinite or NaN coordinate makes the whole length so, which lets a single test cover all
        // three.
        if (const Ref<VehShip> own = GameMode::LocalVehicle()) {
            ASSERT_TRUE(std::isfinite(glm::length(own->Object().Position()))) << "in round " << round;
        }
    }
}

// Both kinds of round, each with the peer as guest and as master. The two roles differ in SetUp()
// and in what the peer sends.
INSTANTIATE_TEST_SUITE_P(, HostilePeerTest,
                         ::testing::Values(Situation{RoundType::KS_DEATHMATCH, false},
                                           Situation{RoundType::KS_DEATHMATCH, true},
                                           Situation{RoundType::KS_TEAMDEATHMATCH, false},
                                           Situation{RoundType::KS_TEAMDEATHMATCH, true}));

}  // namespace
}  // namespace vantorra
