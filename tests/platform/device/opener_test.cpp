/*
 * Runs the real opening of web addresses against a search path that holds nothing but a temporary
 * folder, so the outcome does not depend on the programs of the host. Failures must be logged and
 * reported through the callback, which arrives from Pump and not from within OpenAddress.
 */
#include <fmt/core.h>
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
        // This comes before Start, so the device layer never sees the host's own search path.
        setenv("PATH", folder.Path().c_str(), 1);
        device::Start("test", true);
    }
    void TearDown() override { device::Stop(); }

    TemporaryFolder folder;
    LogWatch log;
};

TEST_F(Opener, SaysSoWhenNoProgramOpensWebAddresses) {
    std::string notOpened;
    EXPECT_FALSE(device::OpenAddress("https://127.0.0.1/terms", [&](const std::string& page) { notOpened = page; }));
    EXPECT_EQ(log.Count("nothing opens https://127.0.0.1/terms"), 1);
    EXPECT_EQ(notOpened, "") << "on a later frame";
    device::Pump();
    EXPECT_EQ(notOpened, "https://127.0.0.1/terms");
}

TEST_F(Opener, SaysSoWhenTheOpenerFails) {
    const std::string opener = folder.Path() + "/xdg-open";
    for (const int exitCode : {3, 0}) {
        ASSERT_TRUE(files::Write(opener, fmt::format("#!/bin/sh\nexit {}\n", exitCode)));
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        int notOpened = 0;
        EXPECT_TRUE(device::OpenAddress("https://127.0.0.1/terms", [&](const std::string&) { ++notOpened; }));
        // All 100 passes are run, about a second in total, so that a callback wrongly made after
        // exit code 0 has time to show.
        for (int tries = 0; tries < 100; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            device::Pump();
        }
        // The log spans both passes: exit code 3 adds the one line, and exit code 0 must not add a
        // second.
        EXPECT_EQ(log.Count("Nothing here could open https://127.0.0.1/terms"), 1);
        EXPECT_EQ(notOpened, exitCode == 0 ? 0 : 1) << exitCode;
    }
}

}  // namespace
}  // namespace vantorra
