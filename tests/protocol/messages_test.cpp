/*
 * Checks the wire format from single values up to whole messages, and then the small text formats
 * for addresses, table rows and player ids. Pack and Unpack handle values, while Encode and Decode
 * build on them and also check the fields. IsWellFormed and RestampState work on the bytes
 * directly, so they are compared with the full decoder and encoder.
 */
#include "protocol/messages.h"

#include <gtest/gtest.h>

#include <random>

#include "protocol/address.h"
#include "protocol/web.h"
#include "protocol/wire.h"

namespace vantorra::protocol {
namespace {

TEST(Wire, EveryKindComesBackAsItWasSent) {
    const ValueList values{Value(),
                           true,
                           -7,
                           std::int64_t{3},
                           2.0F,
                           2.0,
                           "",
                           "ёлка",
                           glm::vec3(1, -2, 3),
                           glm::quat(0.5F, -0.5F, 0.5F, 0.1F),
                           ValueList{1, ValueList{}},
                           ValueTable{{"a", ValueTable{{"b", 1}}}}};
    for (const Value& value : values) {
        const std::optional<Value> back = Unpack(Pack(value));
        ASSERT_TRUE(back);
        EXPECT_TRUE(IsWellFormed(Pack(value)));
        // The list holds 2.0F and 2.0, and a number must come back as the kind it was sent as,
        // since messages refuse a float where a double belongs.
        EXPECT_EQ(back->GetKind(), value.GetKind());
        EXPECT_EQ(*back, value);
    }
}

TEST(Wire, RefusesWhatIsCutOffTrailingOrBeyondTheLimits) {
    Value deep = 1;
    // The loop runs kMaxNesting + 1 times, one list deeper than allowed. The oversized list and
    // text below are also just one past their limits.
    for (std::size_t i = 0; i <= kMaxNesting; ++i) {
        deep = ValueList{deep};
    }
    const std::string text = Pack("hello");
    for (const std::string& bytes : {std::string(), text.substr(0, 3), text + "x", Pack(deep),
                                     Pack(ValueList(kMaxListLength + 1)), Pack(std::string(kMaxTextBytes + 1, 'x')),
                                     std::string("\xdd\xff\xff\xff\xff"), std::string("\x81\x01\x01")}) {
        EXPECT_FALSE(Unpack(bytes)) << testing::PrintToString(bytes.substr(0, 12));
        // The quick check must refuse the same bytes as Unpack.
        EXPECT_FALSE(IsWellFormed(bytes)) << testing::PrintToString(bytes.substr(0, 12));
    }
}

TEST(Messages, WrongFieldsAreNoMessage) {
    // A message's number is its place in the body variant, so it is looked up here and stays right
    // if the order changes.
    const int call = static_cast<int>(Message{Call{}}.body.index());
    // This intact call shows that the shape is right, so the two refusals after it come from the
    // changed field alone.
    ASSERT_TRUE(Decode(Pack(ValueList{call, 0, 0, 5, "Ping", ValueList{}})));
    EXPECT_FALSE(Decode(Pack(ValueList{call, 0, 0, 5, "Ping"})));
    EXPECT_FALSE(Decode(Pack(ValueList{call, 0, 0, "5", "Ping", ValueList{}})));
    EXPECT_FALSE(Decode(Pack(ValueList{999})));
    // Encode writes a NaN or an unknown enum value without complaint. It is Decode that turns them
    // away.
    EXPECT_FALSE(Decode(Encode({Spawn{.position = glm::vec3(NAN)}})));
    EXPECT_FALSE(Decode(Encode({Refused{static_cast<Refusal>(99)}})));
}

TEST(Messages, DamagedBytesAreEitherRefusedOrAWholeMessage) {
    const std::string intact = Encode({RoomEntered{2, 1, {.name = "r", .properties = {{"k", 1.5F}}}, {{1, "Ann"}}}});
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = intact;
        bytes[random() % bytes.size()] = static_cast<char>(random());
        ASSERT_EQ(IsWellFormed(bytes), Unpack(bytes).has_value()) << testing::PrintToString(bytes);
        if (const std::optional<Message> message = Decode(bytes)) {
            // Damage may still leave a valid message, and that one must survive another round
            // trip.
            ASSERT_TRUE(Decode(Encode(*message)));
        }
    }
}

// The server writes the true sender into a state without decoding it, and must end with what encoding would give.
TEST(Messages, ARestampedStateIsTheStateFromItsTrueSender) {
    const State state{0, 12.5, {{10001, {1, glm::vec3(1, 2, 3), ValueTable{{"a", 1}}}}, {10002, {}}}};
    const auto restamped = [](const std::string& bytes, int sender) -> std::optional<std::string> {
        // The old content would show up in the comparison if the function added to the text
        // instead of replacing it.
        std::string stamped = "left over";
        if (!RestampState(bytes, sender, stamped)) return std::nullopt;
        return stamped;
    };
    // 127 and 128 lie on either side of the largest signed byte, where the sender's number may
    // need more bytes than the 0 it replaces.
    for (const int sender : {1, 127, 128, 1500}) {
        State fromSender = state;
        fromSender.sender = sender;
        EXPECT_EQ(restamped(Encode({state}), sender), Encode({fromSender})) << sender;
        // Whatever sender the client wrote must leave no trace in the result.
        EXPECT_EQ(restamped(Encode({fromSender}), 3), restamped(Encode({state}), 3)) << sender;
    }
    const int number = static_cast<int>(Message{State{}}.body.index());
    const std::string whole = Encode({state});
    for (const std::string& bytes :
         {Encode({Call{}}), whole.substr(0, whole.size() - 1), whole + "\x01",
          Pack(ValueList{number, 0, 12.5F, ValueList{}}), Pack(ValueList{number, "0", 12.5, ValueList{}}),
          Pack(ValueList{number, 0, 12.5, ValueTable{}}),
          Pack(ValueList{number, 0, 12.5, ValueList{ValueList(kMaxListLength + 1)}})}) {
        EXPECT_FALSE(restamped(bytes, 1)) << testing::PrintToString(bytes.substr(0, 12));
    }
}

TEST(Address, ReadsHostPortAndScheme) {
    EXPECT_EQ(Address::Parse("example.org")->Url("/a"), "http://example.org:7460/a");
    EXPECT_EQ(Address::Parse("https://10.0.0.2:443/")->Url("/a"), "https://10.0.0.2:443/a");
    // A port must be a number below 65535 if a colon is there, and neither a path nor a user name
    // may be part of the address.
    for (const char* bad : {"", ":80", "host:", "host:x", "host:65535", "host/path", "a@b:1"}) {
        EXPECT_FALSE(Address::Parse(bad)) << bad;
    }
}

TEST(TableRows, KeepTheirPairBoundariesAndGuidsTheirForm) {
    const ValueTable row{{"nickname", "a&b=c+ %"}, {"elo", -5}};
    // The separators inside the nickname must not split the row. Numbers come back as text, so -5
    // returns as "-5".
    EXPECT_EQ(DecodeRow(EncodeRow(row, 90), 90), (ValueTable{{"nickname", "a&b=c+ %"}, {"elo", "-5"}}));

    const std::string guid = NewPlayerGuid(23);
    EXPECT_EQ(guid.size(), 45U);
    EXPECT_EQ(guid[36], ':');
    EXPECT_TRUE(guid.ends_with("=="));
    // The number given at creation is bound into the id, which therefore fails for any other, as
    // 24 shows.
    EXPECT_TRUE(IsPlayerGuid(guid, 23));
    EXPECT_FALSE(IsPlayerGuid(guid, 24));
}

}  // namespace
}  // namespace vantorra::protocol
