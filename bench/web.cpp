// The three leaderboard queries, over HTTP, on a season of a million rows in SQLite; then the game's own client asking
// a server over TLS, one request after the other, as the game does.
#include <fmt/core.h>

#include <cstdlib>
#include <random>

#include "bench.h"
#include "platform/base/temporary_folder.h"
#include "platform/web/back_end.h"
#include "platform/web/request.h"
#include "protocol/encoding.h"
#include "server/server.h"
#include "server/web/leaderboard.h"
#include "support/certificate.h"

namespace vantorra::bench {
namespace {

constexpr int kRows = 1'000'000;
constexpr int kSeason = 7;
constexpr int kRequests = 1000;
constexpr int kTlsRequests = 1000;

std::string GuidOf(int player) {
    return fmt::format("player-{}", player);
}

// Most players have a low rating and many share each, which is the hard case for counting a position.
void FillSeason(const std::string& file) {
    server::tables::Database database(file);
    const server::web::Leaderboard board(database);
    std::mt19937 random(1);
    // The mean is 300, and the cast below drops the fraction: a draw of 299.8 is stored as 299.
    // About 63 percent of the players fall below 300, and some 3,300 of the million share the
    // rating 0.
    std::exponential_distribution ratings(1.0 / 300);
    // SQLite takes a negative size as KiB, so this lets the connection hold about 512 MB of pages
    // in memory.
    database.Execute("PRAGMA cache_size = -500000");
    // One transaction for all the rows; a commit for each of the million would make the filling
    // far slower.
    database.Transaction([&] {
        for (int player = 0; player < kRows; ++player) {
            board.SetSeason(kSeason, {protocol::Md5Hex(GuidOf(player)), fmt::format("Pilot{}", player), 5,
                                      static_cast<int>(ratings(random))});
        }
    });
}

void Measure(const char* name, const char* query, const std::function<std::string(const std::string&)>& argumentsFor) {
    // The fixed seed gives each query the same players in the same order, so their times can be
    // compared. The remainder by kRows keeps to players that FillSeason wrote.
    std::mt19937 random(2);
    std::vector<double> milliseconds;
    for (int i = 0; i < kRequests; ++i) {
        const std::string url =
            fmt::format("{}?_table=seasons&_request=get&_query={}&_arguments={}", protocol::kTableServicePath, query,
                        argumentsFor(GuidOf(static_cast<int>(random() % kRows))));
        // Taken once the address is built, so that formatting it does not count; the time does
        // include Pump.
        const double start = protocol::SteadySeconds();
        const web::Request request = web::Get(url);
        web::Pump();
        milliseconds.push_back((protocol::SteadySeconds() - start) * 1000);
        if (request.Failed()) throw std::runtime_error(request.Error());
    }
    Report(fmt::format("{}_median_ms", name), Percentile(milliseconds, 0.5));
    Report(fmt::format("{}_p99_ms", name), Percentile(milliseconds, 0.99));
}

// Each request pays for a connection and a TLS handshake unless the client keeps or resumes what it had.
void MeasureTls() {
    // Declared before the server and so destroyed after it: the certificate, the key and the data
    // folder outlast their user.
    const TemporaryFolder folder;
    const std::string certificate = folder.Path() + "/cert.pem";
    const std::string key = folder.Path() + "/key.pem";
    WriteCertificate(certificate, key);
    // OpenSSL looks here for the certificates it accepts by default. It is set, over any earlier
    // value, before the first TLS request.
    setenv("SSL_CERT_FILE", certificate.c_str(), 1);
    const server::Server server({.dataFolder = folder.Path() + "/data", .tls = {certificate, key}, .workers = 1});
    web::SetServer(server.GetAddress());
    std::vector<double> milliseconds;
    const double start = protocol::SteadySeconds();
    for (int i = 0; i < kTlsRequests; ++i) {
        const double sent = protocol::SteadySeconds();
        const web::Request request = web::Get(protocol::kProbePath);
        web::Pump();
        milliseconds.push_back((protocol::SteadySeconds() - sent) * 1000);
        if (request.Failed()) throw std::runtime_error(request.Error());
    }
    // The rate comes from the whole loop, not from the single times: 1,000 requests in 4 seconds
    // give 250.
    Report("tls_requests_per_second", kTlsRequests / (protocol::SteadySeconds() - start));
    Report("tls_median_ms", Percentile(milliseconds, 0.5));
    Report("tls_p99_ms", Percentile(milliseconds, 0.99));
}

void Run() {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/season.sqlite";
    // The database is closed again when this returns, before the server opens the same file.
    FillSeason(file);
    const server::Server server({.database = file});
    web::SetServer(server.GetAddress());
    web::SetLockstep(true);

    Measure("top", "GET_ELO_LEADERBOARD_FOR_SEASON", [](const std::string&) { return fmt::format("20,{}", kSeason); });
    // The order of the arguments differs between the queries: for player 5 this one sends
    // "7,player-5", and the next "player-5,7".
    Measure("nearby", "GET_NEARBY_PLAYERS_IN_ELO_LEADERBOARD_FOR_SEASON",
            [](const std::string& guid) { return fmt::format("{},{}", kSeason, guid); });
    Measure("position", "GET_POSITION_IN_ELO_LEADERBOARD_FOR_SEASON",
            [](const std::string& guid) { return fmt::format("{},{}", guid, kSeason); });
    // Has to stay last, since it points the client at another server, and the queries above need
    // the one opened here.
    MeasureTls();
}

const bool kAdded = AddBenchmark("web", Run);

}  // namespace
}  // namespace vantorra::bench
