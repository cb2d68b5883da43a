// The server's log is written on a thread of its own: a reader that takes it slowly or not at all holds up no thread
// that serves players.
#include <fcntl.h>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "server/log_writer.h"
#include "server/web/web_server.h"
#include "support/raw_http.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;

// A pipe that nobody reads until told, already full.
class StuckPipe {
public:
    StuckPipe() {
        EXPECT_EQ(pipe(_ends), 0);
        fcntl(_ends[1], F_SETFL, O_NONBLOCK);
        const std::string filler(4096, '.');
        while (write(_ends[1], filler.data(), filler.size()) > 0) {
        }
        fcntl(_ends[1], F_SETFL, 0);
    }
    ~StuckPipe() {
        if (_ends[1] >= 0) close(_ends[1]);
        if (_reader.joinable()) _reader.join();
        close(_ends[0]);
    }

    // Blocks until the pipe is read.
    void Write(std::string_view line) const {
        const std::string text = std::string(line) + "\n";
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t count = write(_ends[1], text.data() + sent, text.size() - sent);
            if (count <= 0) return;
            sent += static_cast<std::size_t>(count);
        }
    }

    // From now on the pipe is read, until its writing end closes.
    void StartReading() {
        _reader = std::thread([this] {
            char buffer[4096];
            for (ssize_t count = 0; (count = read(_ends[0], buffer, sizeof(buffer))) > 0;) {
                _read.append(buffer, static_cast<std::size_t>(count));
            }
        });
    }
    // Once nothing more is written: all that was.
    std::string ReadToTheEnd() {
        close(std::exchange(_ends[1], -1));
        _reader.join();
        return _read;
    }

private:
    int _ends[2]{};
    std::thread _reader;
    std::string _read;
};

TEST(LogWriter, AStuckLogHoldsUpNoRequestAndSaysHowManyLinesItDropped) {
    StuckPipe output;
    std::optional<server::LogWriter> writer(
        std::in_place, [&](std::string_view line) { output.Write(line); }, 16);
    server::web::Routes routes;
    // Each failure of a route is a line of the log.
    routes.get["/fails"] = [](const server::web::WebRequest&) -> server::web::WebReply {
        throw std::runtime_error("made to fail by the test");
    };
    std::optional<server::web::WebServer> web(std::in_place, "127.0.0.1", 0, server::web::TlsFiles{},
                                              server::web::WebLimits{}, routes, writer->Sink());
    auto answering = std::async(std::launch::async, [&] {
        int answered = 0;
        for (int i = 0; i < 40; ++i) {
            answered += raw_http::Exchange(web->Port(), "GET /fails HTTP/1.1\r\nHost: test\r\n\r\n").status == 500;
        }
        for (int i = 0; i < 100; ++i) {
            writer->Log(fmt::format("line {}", i));
        }
        return answered;
    });
    ASSERT_EQ(answering.wait_for(20s), std::future_status::ready) << "a request or a line waited on the log";
    EXPECT_EQ(answering.get(), 40);

    output.StartReading();
    web.reset();
    writer.reset();
    const std::string read = output.ReadToTheEnd();
    EXPECT_THAT(read, HasSubstr("A web request from 127.0.0.1 failed in its route"));
    // 40 failures and 100 lines, of which 16 waited and the writer had taken a few.
    EXPECT_THAT(read, testing::ContainsRegex("1[0-3][0-9] lines of the log were dropped"));
}

// A process that ends at once first gives its log a bounded time to write what it was told.
TEST(LogWriter, AFlushWaitsForTheLinesToldUpToItsBound) {
    StuckPipe output;
    server::LogWriter writer([&](std::string_view line) { output.Write(line); });
    writer.Log("the last line");
    EXPECT_FALSE(writer.Flush(100ms));
    output.StartReading();
    EXPECT_TRUE(writer.Flush(10s));
    EXPECT_THAT(output.ReadToTheEnd(), HasSubstr("the last line"));
}

}  // namespace
}  // namespace vantorra
