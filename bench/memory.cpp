// What stays in memory after battles: the heap in the hangar after each round trip from it to a map and back through
// the menu, for every map in three rounds, with every frame drawn. The heap counts the software renderer's own.
// First, what an operator reads of a server's memory once every saved game of a database was read over HTTP, and how
// much of it is the database's file.
#include <fmt/core.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "app/game.h"
#include "bench.h"
#include "drive/memory.h"
#include "platform/base/temporary_folder.h"
#include "platform/content/asset.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene.h"
#include "platform/web/back_end.h"
#include "platform/web/request.h"
#include "protocol/encoding.h"
#include "server/server.h"
#include "server/tables/database.h"
#include "server_process.h"

namespace vantorra::bench {
namespace {

using Clock = std::chrono::steady_clock;

// As in `start`: the hangar, then the maps.
constexpr int kMenuScene = 1;
constexpr int kHangarScene = 2;
constexpr int kFirstMapScene = 3;
constexpr int kLastMapScene = 8;
constexpr int kRounds = 3;
constexpr int kFramesInBattle = 120;
constexpr int kFramesInMenu = 10;
constexpr int kFramesInHangar = 60;

// Its first frame included, in milliseconds.
double Enter(Game& game, int scene, int frames) {
    const Clock::time_point start = Clock::now();
    scenes::Load(scene);
    game.Step();
    const double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (int frame = 1; frame < frames; ++frame) {
        game.Step();
    }
    return milliseconds;
}

// 256 MB of saved games, each as large as the server takes.
constexpr int kAccounts = 64;
constexpr int kSavesPerAccount = 16;
constexpr std::size_t kSaveBytes = 256 << 10;

// In megabytes, by the fields of /proc/PID/status: "VmRSS:", "RssAnon:" or "RssFile:".
double ResidentOf(pid_t process, std::string_view field) {
    std::ifstream status(fmt::format("/proc/{}/status", process));
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(field.size())) / 1024;
    }
    return NAN;
}

void FillSaves(const std::string& file) {
    server::tables::Database database(file);
    const std::string data(kSaveBytes, 'd');
    database.Transaction([&] {
        for (int account = 0; account < kAccounts; ++account) {
            const std::string id = protocol::Sha256Hex(fmt::format("token-{}", account));
            database.Execute("INSERT INTO accounts (id, created) VALUES (?, 0)", {id});
            for (int save = 0; save < kSavesPerAccount; ++save) {
                database.Execute("INSERT INTO saved_games VALUES (?, ?, '', 0, 0, 1, '', ?)",
                                 {id, fmt::format("save {}", save), data});
            }
        }
    });
}

void ServerAfterReads() {
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/server.sqlite";
    const auto [process, port] = StartServerProcess({.database = file, .workers = 1});
    FillSaves(file);
    Report("server_resident_start_mb", ResidentOf(process, "VmRSS:"));
    web::SetServer({"127.0.0.1", port});
    web::SetLockstep(true);
    for (int round = 0; round < 2; ++round) {
        for (int account = 0; account < kAccounts; ++account) {
            const web::RequestOptions options{.headers = {{"Authorization", fmt::format("Bearer token-{}", account)}}};
            for (int save = 0; save < kSavesPerAccount; ++save) {
                const web::Request request = web::Post("/saves/load", fmt::format(R"({{"title": "save {}"}})", save),
                                                       "application/json", options);
                web::Pump();
                if (request.Failed()) throw std::runtime_error(request.Error());
            }
        }
    }
    web::SetLockstep(false);
    Report("server_resident_mb", ResidentOf(process, "VmRSS:"));
    Report("server_resident_anonymous_mb", ResidentOf(process, "RssAnon:"));
    Report("server_resident_file_mb", ResidentOf(process, "RssFile:"));
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
}

void Run() {
    ServerAfterReads();
    Game game({.display = Display::Offscreen, .seed = 1});
    Graphics::Current()->SetSkipsFrames(false);
    game.OpenFirstScene();
    Enter(game, kHangarScene, kFramesInHangar);
    Report("hangar_heap_before_battles_mb", drive::HeapMegabytes());

    std::vector<double> reloads;
    for (int round = 1; round <= kRounds; ++round) {
        std::vector<double> heapAfterTrips;
        for (int map = kFirstMapScene; map <= kLastMapScene; ++map) {
            const double mapLoad = Enter(game, map, kFramesInBattle);
            Enter(game, kMenuScene, kFramesInMenu);
            const double hangarLoad = Enter(game, kHangarScene, kFramesInHangar);
            heapAfterTrips.push_back(drive::HeapMegabytes());
            if (round > 1) reloads.insert(reloads.end(), {mapLoad, hangarLoad});
        }
        if (round == 1) Report("hangar_heap_first_trip_mb", heapAfterTrips.front());
        Report(fmt::format("hangar_heap_round_{}_max_mb", round), Percentile(heapAfterTrips, 1));
        Report(fmt::format("assets_kept_round_{}", round), content::CachedAssetCount());
    }
    Report("resident_mb", drive::ResidentMegabytes());
    Report("scene_reload_max_ms", Percentile(reloads, 1));
}

const bool kAdded = AddBenchmark("memory", Run);

}  // namespace
}  // namespace vantorra::bench
