#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/date_time.h"
#include "platform/scene/component.h"

namespace vantorra {
class TimedUpdate;

// The trusted clock. Once a run it asks the network for the time, by NTP or from the back end's time script, and from
// then on moves that time on by itself in steps of five seconds, without looking at the device's clock.
class ServerTiming : public Component {
public:
    // The highest count of errors at which a failed check is still tried again.
    static constexpr int MAX_ERROR_COUNT = 4;

    static inline Ref<ServerTiming> instance;

    // A path stands for that path on the game's server.
    std::string phpController = "/kestrane/phpcontroller.php";
    // Left empty and 0, these name the game's server and its time port.
    std::string ntpServer;
    int ntpPort = 0;
    // The source of the next check: NTP, or else the time script.
    bool useNTC = true;

    // Written only by this class. The time is local when it came by NTP, and UTC from the script.
    bool isInitilized = false;
    bool isError = false;
    DateTime dateTime;

    ServerTiming();
    ~ServerTiming() override;

    static DateTime FromUnixTime(std::int64_t unixTime);
    // A local time counts as if it were UTC.
    static std::int64_t ToUnixTime(DateTime date);
    // The local time that an NTP reply tells, and nothing for a malformed one.
    static std::optional<DateTime> GetNetworkTime(std::string_view reply);
    static std::uint32_t SwapEndianness(std::uint64_t x);

    void CheckTime();

    static void Describe(Type<ServerTiming>& type);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    Routine CheckNTP();
    Routine CheckPHP();
    void Adopt(const char* source, std::optional<DateTime> answer);
    void Tick();

    std::unique_ptr<TimedUpdate> timedUpdate;
    int errorCount = 0;
};

}  // namespace vantorra
