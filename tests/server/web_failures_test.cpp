// Whatever one request makes the web back end throw ends that request's connection alone.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <new>
#include <thread>

#include "platform/base/temporary_folder.h"
#include "server/web/web_reading.h"
#include "server/web/web_server.h"
#include "server/web/web_session.h"
#include "support/certificate.h"
#include "support/raw_http.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using namespace raw_http;
using server::web::Step;
using testing::HasSubstr;

enum class Kind { kRefusal, kLength, kMemory, kOther, kNoStandardType };

[[noreturn]] void Throw(Kind kind) {
    switch (kind) {
        case Kind::kRefusal: throw server::web::BadRequest("Refused by the test.", 413);
        case Kind::kLength: throw std::length_error("made long by the test");
        case Kind::kMemory: throw std::bad_alloc();
        case Kind::kOther: throw std::runtime_error("made to fail by the test");
        case Kind::kNoStandardType: throw 7;
    }
    std::abort();
}

// Makes the next request that reaches `step` throw `kind` there, once.
class Faults {
public:
    Faults() {
        server::web::faultForTests = [this](Step step) {
            if (step == _step && _isArmed.exchange(false)) Throw(_kind);
        };
    }
    ~Faults() { server::web::faultForTests = nullptr; }

    void Arm(Step step, Kind kind) {
        _step = step;
        _kind = kind;
        _isArmed = true;
    }

private:
    std::atomic<Step> _step = Step::kReading;
    std::atomic<Kind> _kind = Kind::kRefusal;
    std::atomic<bool> _isArmed = false;
};

TEST(WebFailures, EachKindOfFailureEndsItsConnectionAloneWithAnAnswerAndALine) {
    Faults faults;
    std::mutex logMutex;
    std::vector<std::string> log;
    std::atomic<Kind> routeThrows = Kind::kRefusal;
    server::web::Routes routes;
    routes.get["/fine"] = [](const server::web::WebRequest&) { return server::web::WebReply{"fine"}; };
    routes.post["/throw"] = [&](const server::web::WebRequest&) -> server::web::WebReply { Throw(routeThrows); };
    const server::web::WebServer web("127.0.0.1", 0, {}, {}, routes, [&](std::string_view line) {
        const std::lock_guard lock(logMutex);
        log.emplace_back(line);
    });
    const struct {
        Step step;
        Kind kind;
        int status;
        const char* logged;
    } cases[]{
        {Step::kReading, Kind::kRefusal, 413, nullptr},
        {Step::kReading, Kind::kLength, 431, "reading, and only its connection was closed: length_error"},
        {Step::kReading, Kind::kMemory, 413, "reading, and only its connection was closed: bad_alloc"},
        {Step::kReading, Kind::kOther, 500, "std::runtime_error: made to fail by the test"},
        {Step::kReading, Kind::kNoStandardType, 500, "no standard type"},
        {Step::kTranslating, Kind::kRefusal, 413, nullptr},
        {Step::kTranslating, Kind::kLength, 431, "translation, and only its connection was closed: length_error"},
        {Step::kTranslating, Kind::kMemory, 413, "translation, and only its connection was closed: bad_alloc"},
        {Step::kTranslating, Kind::kOther, 500, "made to fail by the test"},
        {Step::kTranslating, Kind::kNoStandardType, 500, "no standard type"},
        {Step::kRouting, Kind::kRefusal, 413, nullptr},
        {Step::kRouting, Kind::kLength, 500, "route, and only its connection was closed: POST /throw: length_error"},
        {Step::kRouting, Kind::kMemory, 500, "POST /throw: bad_alloc"},
        {Step::kRouting, Kind::kOther, 500, "POST /throw: std::runtime_error"},
        {Step::kRouting, Kind::kNoStandardType, 500, "POST /throw: an exception of no standard type"},
    };
    int address = 10;
    for (const auto& [step, kind, status, logged] : cases) {
        const std::string from = fmt::format("127.0.20.{}", ++address);
        const std::size_t linesBefore = [&] {
            const std::lock_guard lock(logMutex);
            return log.size();
        }();
        if (step == Step::kRouting) {
            routeThrows = kind;
        } else {
            faults.Arm(step, kind);
        }
        const std::string trace = fmt::format("step {}, kind {}", static_cast<int>(step), static_cast<int>(kind));
        EXPECT_EQ(Exchange(web.Port(), Post("/throw", R"({"a": 1})"), from).status, status) << trace;
        // The server goes on, and the address is served again.
        EXPECT_EQ(Exchange(web.Port(), "GET /fine HTTP/1.1\r\nHost: test\r\n\r\n", from).status, 200) << trace;
        const std::lock_guard lock(logMutex);
        if (logged == nullptr) {
            EXPECT_EQ(log.size(), linesBefore) << trace;
        } else {
            ASSERT_EQ(log.size(), linesBefore + 1) << trace;
            EXPECT_THAT(log.back(), HasSubstr(from)) << trace;
            EXPECT_THAT(log.back(), HasSubstr(logged)) << trace;
        }
    }
}

// The lines of a server's log.
class Lines {
public:
    server::LogSink Sink() {
        return [this](std::string_view line) {
            const std::lock_guard lock(_mutex);
            _lines.emplace_back(line);
        };
    }
    std::string All() {
        const std::lock_guard lock(_mutex);
        std::string all;
        for (const std::string& line : _lines) {
            all += line + "\n";
        }
        return all;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

server::web::Routes FineRoutes() {
    server::web::Routes routes;
    routes.get["/fine"] = [](const server::web::WebRequest&) { return server::web::WebReply{"fine"}; };
    return routes;
}

constexpr std::string_view kFine = "GET /fine HTTP/1.1\r\nHost: test\r\n\r\n";

// A request that finds as many waiting for a worker as may wait is answered 503 at once, and its connection's place is
// given back.
TEST(WebFailures, ARequestRefusedForAFullQueueIsAnsweredAndGivesItsPlaceBack) {
    std::mutex mutex;
    std::condition_variable changed;
    int working = 0;
    bool isOpen = false;
    server::web::Routes routes = FineRoutes();
    routes.get["/wait"] = [&](const server::web::WebRequest&) {
        std::unique_lock lock(mutex);
        ++working;
        changed.notify_all();
        changed.wait(lock, [&] { return isOpen; });
        return server::web::WebReply{"waited"};
    };
    const auto open = [&] {
        const std::lock_guard lock(mutex);
        isOpen = true;
        changed.notify_all();
    };
    const std::string from = "127.0.21.30";
    struct Opener {
        std::function<void()> open;
        ~Opener() { open(); }
    };
    // Declared before the server, so that its workers are let go before it stops.
    const Opener opener{open};
    const server::web::WebServer web("127.0.0.1", 0, {}, {.connectionsPerAddress = 6, .waitingRequests = 1}, routes,
                                     [](std::string_view) {});
    const std::string wait = "GET /wait HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n";
    std::vector<int> sockets;
    // One after another, as one waiting at once is as many as may wait.
    for (int i = 1; i <= static_cast<int>(server::web::WebShared::kWorkersPerAddress); ++i) {
        sockets.push_back(Connect(web.Port(), from));
        ASSERT_TRUE(SendAll(sockets.back(), wait));
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 5s, [&] { return working == i; })) << working;
    }
    // The address has all its share of the workers: of the next two, one waits and the other is refused.
    std::array<pollfd, 2> next{};
    for (pollfd& one : next) {
        one = {.fd = Connect(web.Port(), from), .events = POLLIN};
        ASSERT_TRUE(SendAll(one.fd, wait));
    }
    ASSERT_EQ(poll(next.data(), next.size(), 5000), 1);
    const int refused = next[0].revents != 0 ? 0 : 1;
    // Told which total it met.
    const Answer told = ReadAnswer(next[refused].fd);
    EXPECT_EQ(told.status, 503);
    EXPECT_THAT(told.body, testing::HasSubstr("too many requests waiting"));
    open();
    EXPECT_EQ(ReadAnswer(next[1 - refused].fd).status, 200);
    for (const int socket : sockets) {
        EXPECT_EQ(ReadAnswer(socket).status, 200);
    }
    // All the address's places are free again, once the server has seen its connections go.
    bool isServed = false;
    for (int attempt = 0; attempt < 50 && !isServed; ++attempt) {
        // All in at once, and asked one after another, as only one may wait for a worker.
        std::vector<int> again;
        for (int i = 0; i < 6; ++i) {
            again.push_back(Connect(web.Port(), from));
        }
        isServed = true;
        for (const int socket : again) {
            SendAll(socket, kFine);
            isServed = ReadAnswer(socket).status == 200 && isServed;
        }
        if (!isServed) std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(isServed);
}

// What the loop does for a connection besides reading it, its admission and the sending of its answer, fails for want
// of memory: that connection alone ends, with a line that names its address, and the server goes on accepting.
TEST(WebFailures, AFailureOnTheLoopEndsOnlyItsConnectionAndTheServerGoesOnAccepting) {
    Faults faults;
    Lines log;
    const server::web::WebServer web("127.0.0.1", 0, {}, {}, FineRoutes(), log.Sink());
    const struct {
        Step step;
        int status;
        const char* logged;
    } cases[]{
        {Step::kAdmitting, 0, "A web request from 127.0.21.1 failed in its admission"},
        {Step::kSending, 500, "A web request from 127.0.21.2 failed in its answer"},
    };
    int address = 0;
    for (const auto& [step, status, logged] : cases) {
        const std::string from = fmt::format("127.0.21.{}", ++address);
        faults.Arm(step, Kind::kMemory);
        EXPECT_EQ(Exchange(web.Port(), std::string(kFine), from).status, status) << logged;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Exchange(web.Port(), std::string(kFine), from).status, 200) << logged;
        }
        EXPECT_THAT(log.All(), HasSubstr(std::string(logged) + ", and only its connection was closed: bad_alloc"));
    }
}

// A TLS handshake's turn that cannot be passed on to the connection that waits for it, for want of memory, ends that
// connection alone, and the turn goes on to the next of its address.
TEST(WebFailures, AHandshakesTurnThatCannotBePassedOnGoesToTheNext) {
    Faults faults;
    Lines log;
    const TemporaryFolder folder;
    const server::web::TlsFiles files{folder.Path() + "/certificate.pem", folder.Path() + "/key.pem"};
    WriteCertificate(files.certificate, files.key);
    const server::web::WebServer web("127.0.0.1", 0, files, {.handshakesPerAddress = 1}, FineRoutes(), log.Sink());
    const int first = Connect(web.Port(), "127.0.21.10");
    std::this_thread::sleep_for(100ms);
    // It waits for the first's turn, which it is to have as the first goes.
    const int second = Connect(web.Port(), "127.0.21.10");
    std::this_thread::sleep_for(100ms);
    faults.Arm(Step::kShaking, Kind::kMemory);
    close(first);
    std::this_thread::sleep_for(100ms);

    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    const int third = Connect(web.Port(), "127.0.21.10");
    SSL* tls = SSL_new(context);
    SSL_set_fd(tls, third);
    std::string answer;
    // Read until the server closes.
    const std::string_view closing = "GET /fine HTTP/1.1\r\nHost: test\r\nConnection: close\r\n\r\n";
    if (SSL_connect(tls) == 1 && SSL_write(tls, closing.data(), static_cast<int>(closing.size())) > 0) {
        std::array<char, 4096> buffer{};
        for (int count = 0; (count = SSL_read(tls, buffer.data(), buffer.size())) > 0;) {
            answer.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    SSL_free(tls);
    SSL_CTX_free(context);
    close(third);
    close(second);
    EXPECT_THAT(answer, testing::StartsWith("HTTP/1.1 200"));
    EXPECT_THAT(log.All(), HasSubstr("127.0.21.10 failed in its TLS handshake, and only its connection was closed: "
                                     "bad_alloc"));
}

}  // namespace
}  // namespace vantorra
