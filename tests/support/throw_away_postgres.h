#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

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

private:
    void Run(const std::string& command) const {
        const std::string line = fmt::format("cd {} && {} {}/{} >/dev/null", _folder.Path(),
                                             geteuid() == 0 ? "runuser -u postgres --" : "", FindPrograms(), command);
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
    }

    TemporaryFolder _folder;
};

}  // namespace vantorra
