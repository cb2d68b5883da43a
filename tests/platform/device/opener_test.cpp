#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/base/files.h"
#include "platform/base/temporary_folder.h"
#include "platform/device/device.h"
#include "support/log_watch.h"

namespace vantorra {
namespace {

// Each test runs in a process of its own, so the search path may change for it.
class Opener : public testing::Test {
protected:
    void SetUp() override {
        setenv("PATH", folder.Path().c_str(), 1);
        device::Start("test", true);
    }
    void TearDown() override { device::Stop(); }

    TemporaryFolder folder;
    LogWatch log;
};

TEST_F(Opener, SaysSoWhenNoProgramOpensWebAddresses) {
    EXPECT_FALSE(device::OpenAddress("https://127.0.0.1/terms"));
    EXPECT_EQ(log.Count("nothing opens https://127.0.0.1/terms"), 1);
}

TEST_F(Opener, SaysSoWhenTheOpenerFails) {
    const std::string opener = folder.Path() + "/xdg-open";
    ASSERT_TRUE(files::Write(opener, "#!/bin/sh\nexit 3\n"));
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    EXPECT_TRUE(device::OpenAddress("https://127.0.0.1/terms"));
    for (int tries = 0; tries < 500 && log.Count("Nothing here could open https://127.0.0.1/terms") == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device::Pump();
    }
    EXPECT_EQ(log.Count("Nothing here could open https://127.0.0.1/terms"), 1);
}

}  // namespace
}  // namespace vantorra
