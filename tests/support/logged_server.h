#pragma once

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/temporary_folder.h"
#include "server/server.h"

namespace vantorra {

// A whole server on free loopback ports, with its data in a folder of the test's and its log kept for the test to read.
// The server's threads write the log, so it is read under a lock.
class LoggedServerTest : public testing::Test {
protected:
    // Fills in the data folder and the log.
    void StartServer(server::ServerOptions options) {
        options.dataFolder = folder.Path() + "/data";
        options.log = [this](std::string_view line) {
            const std::lock_guard lock(logMutex);
            log.emplace_back(line);
        };
        server.emplace(std::move(options));
        port = server->GetAddress().port;
    }

    std::vector<std::string> Log() {
        const std::lock_guard lock(logMutex);
        return log;
    }

    TemporaryFolder folder;
    std::optional<server::Server> server;
    int port = 0;

private:
    std::mutex logMutex;
    std::vector<std::string> log;
};

}  // namespace vantorra
