// The server's command line, limit by limit: what it takes, and what it refuses with a sentence naming the option.
#include <gmock/gmock.h>

#include <CLI/CLI.hpp>

#include "server/options.h"

namespace vantorra {
namespace {

struct Case {
    std::string arguments;
    // Empty where the line is taken.
    std::string refusal;
};

// The error that parsing `arguments` raises, or "" when they are taken.
std::string Parse(const std::string& arguments, server::ServerOptions& options) {
    CLI::App app;
    server::DeclareServerOptions(app, options);
    try {
        app.parse(arguments, false);
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    return "";
}

TEST(ServerOptions, EveryLimitRefusesNegativeOverflowingAndMeaninglessValues) {
    const std::vector<Case> cases{
        {"--written-mb-per-hour -1", "--written-mb-per-hour"},
        {"--written-mb-per-hour 17592186044416", "--written-mb-per-hour"},
        {"--written-mb-per-hour 8796093022207", ""},
        {"--written-mb-per-hour 8796093022208", "--written-mb-per-hour"},
        {"--written-mb-per-hour 99999999999999999999", "--written-mb-per-hour"},
        {"--account-mb -1", "--account-mb"},
        {"--account-mb 17592186044416", "--account-mb"},
        {"--web-held-mb -1", "--web-held-mb"},
        {"--web-held-mb 17592186044416", "--web-held-mb"},
        {"--queue-limit -1", "--queue-limit"},
        {"--queue-limit 18014398509481984", "--queue-limit"},
        {"--web-request-seconds -1", "--web-request-seconds"},
        {"--web-answer-seconds -5", "--web-answer-seconds"},
        {"--web-idle-seconds -1", "--web-idle-seconds"},
        {"--web-requests-per-connection -1", "--web-requests-per-connection"},
        {"--web-connections-per-address -1", "--web-connections-per-address"},
        {"--web-connections -1", "--web-connections"},
        {"--web-handshakes-per-address -1", "--web-handshakes-per-address"},
        {"--web-unfinished-handshakes-per-minute -1", "--web-unfinished-handshakes-per-minute"},
        {"--accounts-per-hour -1", "--accounts-per-hour"},
        {"--writes-per-minute -1", "--writes-per-minute"},
        {"--connections-per-address -1", "--connections-per-address"},
        {"--joins-per-minute -0.5", "--joins-per-minute"},
        {"--joins-per-minute-per-address -1", "--joins-per-minute-per-address"},
        {"--wrong-passwords-per-minute -1", "--wrong-passwords-per-minute"},
        {"--wrong-passwords-per-minute-per-room -1", "--wrong-passwords-per-minute-per-room"},
        {"--max-peers 0", "--max-peers"},
        {"--max-peers -3", "--max-peers"},
        {"--queue-seconds 0", "--queue-seconds"},
        {"--queue-seconds -1", "--queue-seconds"},
        {"--workers -1", "--workers"},
        // Not a number at all: nan would refuse every join, or never drop a slow reader.
        {"--joins-per-minute nan", "--joins-per-minute"},
        {"--joins-per-minute-per-address -nan", "--joins-per-minute-per-address"},
        {"--queue-seconds nan", "--queue-seconds"},
        {"--queue-seconds inf", "--queue-seconds"},
        {"--wrong-passwords-per-minute nan", "--wrong-passwords-per-minute"},
        {"--web-request-seconds nan", "--web-request-seconds"},
        {"--joins-per-minute 2.5 --queue-seconds 0.5", ""},
        {"--web-request-seconds 2147483648", "--web-request-seconds"},
        {"--web-request-seconds 1e400", "--web-request-seconds"},
        {"--joins-per-minute 1e400", "--joins-per-minute"},
        {"--web-request-seconds 0 --web-answer-seconds 0 --web-idle-seconds 0 --web-requests-per-connection 0 "
         "--web-connections-per-address 0 --web-connections 0 "
         "--web-handshakes-per-address 0 --web-unfinished-handshakes-per-minute 0 --web-held-mb 0 "
         "--accounts-per-hour 0 --writes-per-minute 0 --written-mb-per-hour 0 --account-mb 0 "
         "--connections-per-address 0 --joins-per-minute 0 --joins-per-minute-per-address 0 "
         "--wrong-passwords-per-minute 0 --wrong-passwords-per-minute-per-room 0 --queue-limit 0 --workers 0",
         ""},
    };
    for (const Case& trial : cases) {
        server::ServerOptions options;
        const std::string error = Parse(trial.arguments, options);
        if (trial.refusal.empty()) {
            EXPECT_EQ(error, "") << trial.arguments;
        } else {
            EXPECT_THAT(error, testing::HasSubstr(trial.refusal)) << trial.arguments;
            // One sentence, whose bounds read as a person would write them.
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_LT(error.size(), 160U) << error;
        }
    }
}

TEST(ServerOptions, SizesAreReadInTheirUnitsAndZeroTurnsLimitsOff) {
    server::ServerOptions options;
    ASSERT_EQ(Parse("--written-mb-per-hour 8796093022207 --web-held-mb 3 --queue-limit 5 --account-mb 0", options), "");
    EXPECT_EQ(options.webLimits.writtenBytesPerHour, std::int64_t{8796093022207} << 20);
    EXPECT_GT(options.webLimits.writtenBytesPerHour, 0);
    EXPECT_EQ(options.webLimits.heldBytes, std::size_t{3} << 20);
    EXPECT_EQ(options.limits.queuedBytes, std::size_t{5} << 10);
    EXPECT_EQ(options.webLimits.accountBytes, 0);

    // The help says which take 0 to turn them off, and which do not.
    CLI::App app;
    server::DeclareServerOptions(app, options);
    for (const char* name : {"--web-held-mb", "--written-mb-per-hour", "--accounts-per-hour", "--joins-per-minute",
                             "--queue-limit", "--web-unfinished-handshakes-per-minute"}) {
        EXPECT_THAT(app.get_option(name)->get_description(), testing::HasSubstr("0 turns it off")) << name;
    }
    for (const char* name : {"--max-peers", "--queue-seconds"}) {
        EXPECT_THAT(app.get_option(name)->get_description(), testing::Not(testing::HasSubstr("0 turns it off")))
            << name;
    }
}

}  // namespace
}  // namespace vantorra
