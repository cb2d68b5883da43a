/*
 * Checks small rules of the network game on hand-made data: which listed rooms pass the search
 * filters, which chat lines count as rude, where a remote object is drawn between timed samples,
 * and how bots are named. The room tests name each room after the value under test, so a filter's
 * result reads as the list of values it let through.
 */
#include <gmock/gmock.h>

#include "ai/bots/bot_manager.h"
#include "net/casual_transform_interpolator.h"
#include "net/chat/censure.h"
#include "net/matchmaking/room_filters.h"
#include "support/scene_test.h"

namespace vantorra {
namespace {

using namespace room_filters;
using testing::ElementsAre;

// A null value gives a room with an empty name and without the key at all, so a missing property
// can be told from one with a wrong value.
Rooms RoomsWith(const char* key, const ValueList& values) {
    Rooms rooms;
    for (const Value& value : values) {
        rooms.Add({.name = value.ToText()});
        if (!value.IsNull()) rooms.back().properties[key] = value;
    }
    return rooms;
}

std::vector<std::string> Names(const Rooms& rooms) {
    std::vector<std::string> names;
    for (const protocol::RoomListing& room : rooms) {
        names.push_back(room.name);
    }
    return names;
}

TEST(RoomFilters, CompareAsTextAndKeepToTheRatingWindow) {
    const Rooms groups = RoomsWith("serverIdx", {"1", 1, 0, Value()});
    // The text 1 and the number 1 count as equal. The last argument decides whether a room without
    // the key is kept.
    EXPECT_THAT(Names(ExpectRoomsFromList(groups, "serverIdx", 1, true)), ElementsAre("1", "1", ""));
    EXPECT_THAT(Names(ExpectRoomsFromList(groups, "serverIdx", 1, false)), ElementsAre("1", "1"));

    const Rooms rated = RoomsWith("ROOM_ELO", {101, 102, 300, 301, 498, 499, "junk", Value()});
    // Around a rating of 300, the last argument picks the window: 0 keeps 102 to 300, 1 keeps 300
    // and 301 but not 498, and 17 reaches up to 498 but not 499. Ratings that are missing or not
    // numbers never pass.
    EXPECT_THAT(Names(FilterRoomForElo(rated, 300, 0)), ElementsAre("102", "300"));
    EXPECT_THAT(Names(FilterRoomForElo(rated, 300, 1)), ElementsAre("300", "301"));
    EXPECT_THAT(Names(FilterRoomForElo(rated, 300, 17)), ElementsAre("300", "301", "498"));
}

TEST(RoomFilters, TheMetaLevelWidensUntilARoomIsFoundAndThePickStaysAmongTheFullest) {
    Rooms rooms = RoomsWith("METALEVEL", {2, 7, 3, Value()});
    rooms.back().properties["TIER"] = 2;
    // The levels 2, 7 and 3 lie 3, 2 and 2 away from 5. The search stops widening at 2, where it
    // first finds rooms, so the room with level 2 is left out.
    EXPECT_THAT(Names(FilterForMetalevel(rooms, 5, 4, false, 2)), ElementsAre("7", "3"));
    EXPECT_THAT(Names(FilterForMetalevel(rooms, 5, 4, true, 2)), ElementsAre(""));
    EXPECT_TRUE(FilterForMetalevel(rooms, 5, 1, true, 1).empty());

    for (const auto& [count, worthPicking] : {std::pair{1, 1}, {2, 2}, {5, 2}, {6, 3}}) {
        EXPECT_EQ(CountWorthPicking(count), worthPicking);
    }
}

TEST(Censure, SeesThroughCaseStretchingAndCutsButNeverGluesAllPieces) {
    // A star leaves that end of the word open and a question mark stands for one more character.
    // The mixed line ends, the empty line and the lone star must not add a pattern that matches
    // everything.
    const Censure filter("weed\r\n*rot*\nmud*\n*fang\nёрш?\n\n*");
    // Single letters standing apart are joined, so "w e e e d" is caught, while "we ed" and "w e
    // ed" are not.
    const std::pair<const char*, bool> cases[]{
        {"WEED!", true},    {"weeeeed", true},   {"weeds", false},  {"carrots", true},      {"muddy", true},
        {"bermuda", false}, {"redfang", true},   {"fangs", false},  {"ЕРШИ", true},         {"we ed", false},
        {"a we-ed", true},  {"we.ed now", true}, {"w e ed", false}, {"so w e e e d", true}, {"", false}};
    for (const auto& [text, isRude] : cases) {
        EXPECT_EQ(filter.IsMatches(text), isRude) << text;
    }
    std::string speech;
    for (int i = 0; i < 80; ++i) {
        speech += "word ";
    }
    EXPECT_FALSE(filter.IsMatches(speech));
    EXPECT_TRUE(Censure::Instance().IsMatches("you i.d.i.o.t"));
    EXPECT_FALSE(Censure::Instance().IsMatches("nice one, pass the base"));

    std::vector<bool> flags{true, false};
    // The flags count in binary with the lowest digit first: adding one to true, false carries
    // into false, true. Adding at the last place then overflows, which the return value reports.
    EXPECT_FALSE(Censure::AddOne(flags, 0));
    EXPECT_THAT(flags, ElementsAre(false, true));
    EXPECT_TRUE(Censure::AddOne(flags, 1));
}

using NetRules = SceneTest;

TEST_F(NetRules, TheInterpolatorShowsThePastAndHoldsTheNewestOnlyBriefly) {
    const Ref<SceneObject> object = CreateObject("Copy");
    CasualTransformInterpolator interpolator;
    // The object is first put at -1, so that value coming back means the interpolator left it
    // alone. It draws 0.4 seconds behind the time it is given, which the lambda adds back.
    const auto xAt = [&](double renderTime) {
        object->SetPosition({-1, 0, 0});
        interpolator.Interpolate(*object, renderTime + 0.4);
        return object->Position().x;
    };
    EXPECT_EQ(xAt(0), -1);
    for (int second = 1; second <= 25; ++second) {
        interpolator.ReadState({Vec3(second * 10, 0, 0), math::kIdentity}, {.time = static_cast<double>(second)});
    }
    // A quarter of the way from 230 to 240 is 232.5.
    EXPECT_NEAR(xAt(23.25), 232.5, 0.01);
    EXPECT_EQ(xAt(2), 60) << "only twenty samples are kept";
    // The newest sample, at 25 seconds, is still held 0.6 seconds past its time but no longer at
    // 0.8.
    EXPECT_EQ(xAt(25.6), 250);
    EXPECT_EQ(xAt(25.8), -1);

    interpolator.ReadState({Vec3(7, 0, 0), math::kIdentity}, {.time = Relay().NetworkTime() - 0.5});
    interpolator.Interpolate(AttAcessor{object});
    EXPECT_EQ(object->Position().x, 7);
}

TEST_F(NetRules, ABotsNameDependsOnlyOnTheRoomAndItsActorId) {
    const List<std::string>& names = BotManager::BotNames();
    EXPECT_EQ(std::set(names.begin(), names.end()).size(), 1045U);
    std::set<std::string> picked;
    for (int actorId = 1501; actorId < 1600; ++actorId) {
        EXPECT_EQ(BotManager::PickName(names, "Room1", actorId), BotManager::PickName(names, "Room1", actorId));
        // Over 99 actor ids the first two names both turn up and the last in the list is not
        // picked.
        picked.insert(BotManager::PickName({"a", "b", "never"}, "Room1", actorId));
    }
    EXPECT_THAT(picked, ElementsAre("a", "b"));
    // A room's bots take consecutive actor ids, and no two of them may go by one name.
    for (const std::string room : {"Room1", "Room2", "TDM 7"}) {
        std::set<std::string> roomNames;
        for (int actorId = 1501; actorId < 1521; ++actorId) {
            roomNames.insert(BotManager::PickName(names, room, actorId));
        }
        EXPECT_EQ(roomNames.size(), 20U) << room;
    }
    // With no names to choose from, a numbered player name is made up instead.
    EXPECT_THAT(BotManager::PickName({}, "Room1", 1501), testing::MatchesRegex("Player[0-9]{4}"));
}

}  // namespace
}  // namespace vantorra
