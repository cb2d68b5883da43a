// Whatever one request makes the web back end throw ends that request's connection alone.
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <atomic>
#include <mutex>
#include <new>
#include <thread>

#include "server/web/web_reading.h"
#include "server/web/web_server.h"
#include "support/raw_http.h"

namespace vantorra {
namespace {

using namespace std::chrono_literals;
using namespace raw_http;
using server::Step;
using testing::HasSubstr;

enum class Kind { kRefusal, kLength, kMemory, kOther, kNoStandardType };

[[noreturn]] void Throw(Kind kind) {
    switch (kind) {
        case Kind::kRefusal: throw server::BadRequest("Refused by the test.", 413);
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
        server::faultForTests = [this](Step step) {
            if (step == _step && _isArmed.exchange(false)) Throw(_kind);
        };
    }
    ~Faults() { server::faultForTests = nullptr; }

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
    server::Routes routes;
    routes.get["/fine"] = [](const server::WebRequest&) { return server::WebReply{"fine"}; };
    routes.post["/throw"] = [&](const server::WebRequest&) -> server::WebReply { Throw(routeThrows); };
    const server::WebServer web("127.0.0.1", 0, {}, {}, routes, [&](std::string_view line) {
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

}  // namespace
}  // namespace vantorra
