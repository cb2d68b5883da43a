/*
 * Checks that settings survive closing, killing, damage and a full disk. A StoreFile opens the
 * folder, and the free store functions work on whichever one is open, without being handed it; a
 * second cannot be opened beside it. That is why the tests close one, mostly by ending a block,
 * before they open the next and read the values back. Messages meant for the player are collected
 * in the fixture.
 */
#include "platform/store/store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>

#include "platform/base/files.h"
#include "platform/base/temporary_folder.h"
#include "platform/store/store_file.h"

namespace vantorra {
namespace {

class Store : public ::testing::Test {
protected:
    store::StoreFile Open() {
        return {folder.Path(), [this](const std::string& text) { told.Add(text); }};
    }

    TemporaryFolder folder;
    List<std::string> told;
};

TEST_F(Store, KeepsEveryKindAndRefusesASecondGame) {
    {
        store::StoreFile file = Open();
        store::SetLong("long", 1LL << 60);
        store::SetFloat("float", 2);
        store::SetText("text", "12");
        store::SetInt("gone", 1);
        file.Commit();
        // Removed after the last Commit: closing the file has to write this by itself.
        store::Remove("gone");
        EXPECT_THROW(Open(), Error);
    }
    const store::StoreFile file = Open();
    EXPECT_EQ(store::GetLong("long"), 1LL << 60);
    EXPECT_EQ(store::GetFloat("float"), 2);
    EXPECT_EQ(store::GetText("text"), "12");
    // A value is not converted between kinds, so the text "12" gives the default as an integer.
    EXPECT_EQ(store::GetInt("text", -1), -1);
    EXPECT_FALSE(store::Has("gone"));
}

TEST_F(Store, AKilledProcessLeavesAllOrNoneOfAFrame) {
    constexpr int kKeys = 50;
    for (int round = 1; round <= 20; ++round) {
        // The pipe carries no data. The child closes its end after its first commit, and the
        // parent takes the end of file as the sign.
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t writer = fork();
        if (writer == 0) {
            store::StoreFile file = Open();
            for (int frame = 0;; ++frame) {
                const int next = store::GetInt("key0") + 1;
                for (int key = 0; key < kKeys; ++key) {
                    store::SetInt("key" + std::to_string(key), next);
                }
                file.Commit();
                if (frame == 0) close(started[1]);
            }
        }
        // With the parent's own writing end open, the read below would wait forever.
        close(started[1]);
        char nothing = 0;
        ASSERT_EQ(read(started[0], &nothing, 1), 0);
        close(started[0]);
        // The delay grows from 137 to 2740 microseconds, so that the kill hits different moments
        // of a commit.
        usleep(static_cast<useconds_t>(round) * 137);
        kill(writer, SIGKILL);
        // Waits until the child is really gone, since its store must no longer be open when this
        // process opens it.
        waitpid(writer, nullptr, 0);

        const store::StoreFile file = Open();
        // A round adds at least one finished commit to the value it found, so after round 3 the
        // value is 3 or more.
        ASSERT_GE(store::GetInt("key0"), round);
        for (const std::string& key : store::Keys()) {
            // A frame writes one number to its 50 keys, so two different numbers would mean a
            // half-written frame.
            ASSERT_EQ(store::GetInt(key), store::GetInt("key0"));
        }
    }
    EXPECT_TRUE(told.empty());
}

TEST_F(Store, ADamagedFileIsSetAsideAndThePlayerIsTold) {
    const std::string garbage(5000, 'x');
    files::Write(folder.Path() + "/settings.db", garbage);
    const store::StoreFile file = Open();
    EXPECT_EQ(told.Count(), 1);
    EXPECT_EQ(files::Read(folder.Path() + "/settings.db.damaged-1"), garbage);
}

TEST_F(Store, AFullDiskIsReportedOnceAndRetried) {
    const std::string large(1 << 20, 'x');
    {
        store::StoreFile file = Open();
        store::SetInt("old", 1);
        file.Commit();

        rlimit roomy{};
        getrlimit(RLIMIT_FSIZE, &roomy);
        // Only the soft limit is lowered; keeping the hard one lets the process raise it again.
        const rlimit full{100'000, roomy.rlim_max};
        // Writing past the limit would otherwise kill the process by this signal; ignored, it
        // makes the write fail with an error.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &full);
        store::SetText("large", large);
        for (int frame = 0; frame < 200; ++frame) {
            file.Commit();
        }
        setrlimit(RLIMIT_FSIZE, &roomy);
        // 200 failed commits make one message. The large text is still pending and gets written
        // once there is room.
        EXPECT_EQ(told.Count(), 1);
    }
    const store::StoreFile file = Open();
    EXPECT_EQ(store::GetInt("old"), 1);
    EXPECT_EQ(store::GetText("large"), large);
}

TEST_F(Store, TheProfileAndItsFolderAreForTheirOwnerAlone) {
    const auto modeOf = [](const std::string& path) {
        // The word struct is needed because a function of the same name hides the type.
        struct stat status {};
        EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
        return status.st_mode & 0777;
    };
    const std::string fresh = folder.Path() + "/fresh";
    {
        const store::StoreFile file(fresh, [](const std::string&) {});
        EXPECT_EQ(modeOf(fresh), 0700U);
        EXPECT_EQ(modeOf(fresh + "/settings.db"), 0600U);
        // SQLite's write-ahead log holds settings too, and is looked at while the store is open.
        EXPECT_EQ(modeOf(fresh + "/settings.db-wal"), 0600U);
    }
    // As an older game left it.
    chmod((fresh + "/settings.db").c_str(), 0644);
    const store::StoreFile file(fresh, [](const std::string&) {});
    EXPECT_EQ(modeOf(fresh + "/settings.db"), 0600U);
}

}  // namespace
}  // namespace vantorra
