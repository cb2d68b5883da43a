// What the game's command line takes, and what it says of what it does not.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/options.h"

namespace vantorra {
namespace {

// What the game says to `--size text`, or "" where it takes it.
std::string SaidTo(const std::string& size) {
    std::vector<std::string> words{"vantorra", "--size", size};
    std::vector<char*> pointers;
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    Options options;
    testing::internal::CaptureStderr();
    const std::optional<int> exit =
        ParseOptions(Program::Game, static_cast<int>(pointers.size()), pointers.data(), options);
    const std::string said = testing::internal::GetCapturedStderr();
    if (!exit) {
        EXPECT_EQ(std::to_string(options.width) + "x" + std::to_string(options.height), size);
    }
    return said;
}

TEST(GameOptions, ASizeOutOfBoundsNamesItsSideAndTheBound) {
    EXPECT_EQ(SaidTo("1280x720"), "");
    EXPECT_EQ(SaidTo("240x8192"), "");
    EXPECT_EQ(SaidTo("100x720"), "error: --size: the width, 100, is below the smallest side, 240 (see --help)\n");
    EXPECT_EQ(SaidTo("1280x239"), "error: --size: the height, 239, is below the smallest side, 240 (see --help)\n");
    EXPECT_EQ(SaidTo("9000x720"), "error: --size: the width, 9000, is above the largest side, 8192 (see --help)\n");
    for (const char* malformed : {"1280", "1280x720x2", "axb", "-5x720", "0x0"}) {
        EXPECT_THAT(SaidTo(malformed), testing::HasSubstr("expected WIDTHxHEIGHT, such as 1280x720")) << malformed;
    }
}

}  // namespace
}  // namespace vantorra
