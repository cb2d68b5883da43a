#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/temporary_folder.h"

namespace vantorra {

// A cluster of its own that listens only on a socket in its folder. The server refuses to run as root.
class ThrowAwayPostgres {
public:
    static std::string FindPrograms() {
        std::error_code absent;
        for (const auto& version : std::filesystem::directory_iterator("/usr/lib/postgresql", absent)) {
            if (std::filesystem::exists(version.path() / "bin/initdb")) return version.path() / "bin";
        }
        return {};
    }

    ThrowAwayPostgres() {
        std::filesystem::permissions(_folder.Path(), std::filesystem::perms::all);
        Run("initdb --no-sync --auth=trust --encoding=UTF8 --locale=C --username=test -D data");
        Run(fmt::format("pg_ctl -w -D data -l log -o \"-F -h '' -k {}\" start", _folder.Path()));
    }
    ~ThrowAwayPostgres() { Run("pg_ctl -w -D data -m immediate stop"); }
    ThrowAwayPostgres(const ThrowAwayPostgres&) = delete;
    ThrowAwayPostgres& operator=(const ThrowAwayPostgres&) = delete;

    // Every connection is cut, as by a restart of the machine that holds it.
    void Restart() const { Run("pg_ctl -w -D data -m immediate restart"); }

    std::string Connection() const { return "postgresql:///postgres?user=test&host=" + _folder.Path(); }

    // Sends the signal to every process of the cluster: SIGSTOP makes it stop answering without closing a
    // connection, as when the network between goes down, and SIGCONT brings it back.
    void SignalAll(int signal) const {
        std::ifstream lock(_folder.Path() + "/data/postmaster.pid");
        pid_t server = 0;
        ASSERT_TRUE(lock >> server);
        std::vector<pid_t> processes{server};
        std::error_code unreadable;
        for (const auto& entry : std::filesystem::directory_iterator("/proc", unreadable)) {
            std::ifstream stat(entry.path() / "stat");
            std::string line;
            if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) continue;
            std::istringstream fields(line.substr(line.rfind(')') + 2));
            char state = 0;
            pid_t parent = 0;
            if (fields >> state >> parent && parent == server) processes.push_back(std::stoi(entry.path().filename()));
        }
        for (const pid_t process : processes) {
            kill(process, signal);
        }
    }

private:
    void Run(const std::string& command) const {
        const std::string line = fmt::format("cd {} && {} {}/{} >/dev/null", _folder.Path(),
                                             geteuid() == 0 ? "runuser -u postgres --" : "", FindPrograms(), command);
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
    }

    TemporaryFolder _folder;
};

}  // namespace vantorra
