// How a new player fares in the first half hour, beside the autopilot: the training flight, the campaign's first
// mission, survival and a team deathmatch of the lowest room level, each over twenty seeds, with the starting aircraft
// and its own weapons. The newcomer is the drive tool's autopilot with a person's limits. docs/modes.md has the shares
// that the content is tuned to, and the autopilot's figures beside them; the second chapter's last mission and survival
// flown to the end show that what comes later stays hard.
//
// VANTORRA_BENCH_SCENARIO=NAME and VANTORRA_BENCH_PILOT=newcomer|autopilot fly only that; VANTORRA_BENCH_VERBOSE=1
// tells why each run that fell short ended.
#include <fmt/core.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bench.h"
#include "drive/driver.h"
#include "modes/game_mode.h"
#include "modes/rules/survival.h"
#include "platform/base/log.h"
#include "platform/scene/scene.h"
#include "vehicles/damage/fireable_objects.h"
#include "vehicles/veh_ship.h"

namespace vantorra::bench {
namespace {

constexpr int kSeeds = 20;
// Battles run in processes of their own, since a game keeps its instances in statics; no more than this many at once.
constexpr int kProcesses = 3;

// The first launch, as first_launch.sh flies it. The control-scheme window, if it opens, is closed with Return.
constexpr const char* kTraining = R"(
set setting accepted_tos 1
set setting LastRewardTime "2999-01-01"
click Guest 60
wait scene islands_Survival 60
wait aircraft
wait text tutorial/rotate 30
pointer 0.7 0.5
run 1
pointer 0.5 0.5
wait text tutorial/move 30
key W down
run 4
key W up
run 1
key Return press
wait text tutorial/enemy1 30
PILOT attack none
wait text tutorial/cannon 120
PILOT attack cannon
wait text tutorial/enemy2 180
wait text tutorial/turbo 120
key LeftShift press
wait text tutorial/rockets 180
PILOT attack missiles
wait text tutorial/enemy3 180
PILOT attack
wait text tutorial/pickup 180
PILOT to "#PowerUp"
wait text tutorial/flares 120
autopilot off
run 3
key E press
wait text tutorial/enemy4 30
PILOT attack
wait field GameModeSurvival._wave 2 300
wait text "Mission Completed" 300
)";

// From a profile that has flown the training to the choice of a battle.
constexpr const char* kToBattles = R"(
set setting accepted_tos 1
set setting TrainingCompleted 99
set setting BattlesPVPLoaded 1
set setting LastRewardTime "2999-01-01"
set setting FirstNickChanged 1
click Guest 60
wait scene Zizeri 60
run 4
call ShipSpecialManager.CloseWindow
call ShipPackManager.CloseWindow
click HangarButton
click PlayButton
)";

constexpr const char* kFirstMission = R"(
click Modes/Campaign
wait text missions/HUNT_DESC
click StartMission
wait scene Islands_Campaign
wait aircraft
PILOT attack
wait field GameModeMission._gameIsStarted true
wait field LeaveBattleBehaviour.ExitInProgress true 600
wait text "Mission Completed" 1
)";

constexpr const char* kSurvival = R"(
click Modes/Survival
wait scene islands_Survival
wait aircraft
wait field GameModeSurvival._wave 1 60
PILOT attack
wait field GameModeSurvival._wave 3 600
)";

// The second chapter's last mission, with the aircraft that its enemies ask for.
constexpr const char* kBossProgress = R"(
set setting chapter_chapters/normal_1 True,True,True,True,True,
set setting chapter_chapters/normal_2 True,True,True,True,
set setting Inventory.ItemId.item_midge 1
)";
constexpr const char* kBoss = R"(
click Modes/Campaign
wait text missions/BOSSFIGHT_DESC
click StartMission
wait scene Islands_Campaign
wait aircraft
PILOT attack
wait field GameModeMission._gameIsStarted true
wait field LeaveBattleBehaviour.ExitInProgress true 900
wait text "Mission Completed" 1
)";

// Until the aircraft falls: how far the waves go.
constexpr const char* kSurvivalToTheEnd = R"(
click Modes/Survival
wait scene islands_Survival
wait aircraft
wait field GameModeSurvival._wave 1 60
PILOT attack
wait field "#Player:VehShip.Vehicle_Death" true 1500
)";

// Lives are counted from the round's start, over three minutes of it.
constexpr const char* kDeathmatch = R"(
click TeamDeathmatch
click OK
wait aircraft 120
wait log "RoundStarted" >= 1 120
PILOT attack
run 180
)";

struct Scenario {
    std::string name;
    std::string script;
};

struct Outcome {
    bool isDone = false;
    bool hasFault = false;
    std::vector<double> lives;
    double health = 1;
    int wave = 0;
    // How many hits each of the training flight's targets took, in the order they came.
    std::vector<int> targetHits;
    std::string reason;
};

// Watches the player's aircraft: each life runs from the first frame it flies in a started round to the frame it is
// shot down, or the round ends.
class Watcher {
public:
    void operator()() {
        ++_frame;
        const Ref<VehShip> vehicle = GameMode::LocalVehicle();
        const bool isFlying = vehicle && vehicle->_ship && !vehicle->Vehicle_Death;
        const bool isAlive = isFlying && vehicle->IsRoundStarted();
        if (isAlive && !_spawnFrame) _spawnFrame = _frame;
        if (isFlying && vehicle->_fireable) health = vehicle->_fireable->GetHealthProc(true);
        if (vehicle && vehicle->Vehicle_Death) health = 0;
        if (!isAlive && _spawnFrame) EndLife();
        const Ref<GameModeSurvival> survival = Find<GameModeSurvival>();
        if (survival && survival->tutorial) CountHits(*survival);
        if (survival && isFlying) wave = std::max(wave, survival->Wave());
    }

    void EndLife() {
        if (_spawnFrame) lives.push_back((_frame - *_spawnFrame) * Game::kFrameSeconds);
        _spawnFrame.reset();
    }

    std::vector<double> lives;
    std::vector<int> targetHits;
    // The share of its hit points that the aircraft had left at the end.
    double health = 1;
    // The last survival wave that the aircraft saw begin.
    int wave = 0;

private:
    void CountHits(const GameModeSurvival& survival) {
        for (const Ref<SceneObject>& target : survival.WaveTargets()) {
            const Ref<FireableObjects> body = target ? target->Get<FireableObjects>() : nullptr;
            if (!body) continue;
            auto [known, isNew] = _health.try_emplace(&*target, std::pair(static_cast<int>(targetHits.size()), 0.0F));
            if (isNew) {
                targetHits.push_back(0);
                known->second.second = body->GetHealth();
            }
            if (body->GetHealth() < known->second.second) ++targetHits[known->second.first];
            known->second.second = body->GetHealth();
        }
    }

    int _frame = 0;
    std::optional<int> _spawnFrame;
    std::map<const SceneObject*, std::pair<int, float>> _health;
};

std::string Serialize(const Outcome& outcome) {
    std::ostringstream text;
    text << outcome.isDone << ' ' << outcome.hasFault << ' ' << outcome.health << ' ' << outcome.wave << '\n';
    for (const double life : outcome.lives)
        text << life << ' ';
    text << '\n';
    for (const int hits : outcome.targetHits)
        text << hits << ' ';
    text << '\n' << outcome.reason << '\n';
    return text.str();
}

Outcome Deserialize(const std::string& serialized) {
    std::istringstream text(serialized);
    Outcome outcome;
    std::string line;
    text >> outcome.isDone >> outcome.hasFault >> outcome.health >> outcome.wave;
    std::getline(text, line);
    std::getline(text, line);
    std::istringstream lives(line);
    for (double life = 0; lives >> life;)
        outcome.lives.push_back(life);
    std::getline(text, line);
    std::istringstream hits(line);
    for (int count = 0; hits >> count;)
        outcome.targetHits.push_back(count);
    std::getline(text, outcome.reason);
    if (serialized.empty()) outcome.reason = "the run ended without an outcome";
    return outcome;
}

// In a child process, which ends here.
[[noreturn]] void Fly(const std::filesystem::path& folder, const std::string& script, int seed, int output) {
    const std::filesystem::path path = folder / "script.play";
    std::ofstream(path) << script;
    // What the scripts print goes nowhere; only the outcome goes to the parent.
    std::freopen("/dev/null", "w", stdout);
    Outcome outcome;
    try {
        drive::Driver driver({.dataFolder = (folder / "data").string(),
                              .display = Display::None,
                              .seed = static_cast<std::uint64_t>(seed)});
        Watcher watcher;
        Watcher* watching = &watcher;
        driver.EveryFrame("watcher", [watching] { (*watching)(); });
        try {
            drive::RunScript(driver, path.string());
            outcome.isDone = true;
        } catch (const std::exception& error) {
            outcome.reason = error.what();
        }
        watcher.EndLife();
        outcome.lives = watcher.lives;
        outcome.targetHits = watcher.targetHits;
        outcome.health = watcher.health;
        outcome.wave = watcher.wave;
    } catch (const std::exception& error) {
        outcome.reason = error.what();
    }
    outcome.hasFault = log::FaultCount() > 0;
    const std::string text = Serialize(outcome);
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t count = write(output, text.data() + written, text.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    std::_Exit(0);
}

struct Child {
    pid_t process = 0;
    int output = -1;
    std::string text;
};

std::string ReadAll(int input) {
    std::string text;
    char buffer[4096];
    for (ssize_t count; (count = read(input, buffer, sizeof buffer)) > 0;)
        text.append(buffer, count);
    return text;
}

// Each seed's outcome, in the order of the seeds.
std::vector<Outcome> FlyAll(const std::filesystem::path& folder, const std::string& script) {
    std::vector<Outcome> outcomes(kSeeds);
    std::map<int, Child> running;
    const auto collectOne = [&] {
        int status = 0;
        const pid_t ended = waitpid(-1, &status, 0);
        for (auto entry = running.begin(); entry != running.end(); ++entry) {
            if (entry->second.process != ended) continue;
            outcomes[entry->first] = Deserialize(ReadAll(entry->second.output));
            close(entry->second.output);
            running.erase(entry);
            return;
        }
    };
    for (int seed = 1; seed <= kSeeds; ++seed) {
        while (running.size() >= kProcesses)
            collectOne();
        const std::filesystem::path own = folder / std::to_string(seed);
        std::filesystem::create_directories(own);
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
        std::fflush(stdout);
        const pid_t process = fork();
        if (process < 0) throw std::runtime_error("no fork");
        if (process == 0) {
            close(pipeEnds[0]);
            Fly(own, script, seed, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        running[seed - 1] = {process, pipeEnds[0]};
    }
    while (!running.empty())
        collectOne();
    return outcomes;
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void Run() {
    const Scenario scenarios[] = {
        {"training", kTraining},
        {"first_mission", std::string(kToBattles) + kFirstMission},
        {"survival", std::string(kToBattles) + kSurvival},
        {"deathmatch", std::string(kToBattles) + kDeathmatch},
        {"boss", std::string(kBossProgress) + kToBattles + kBoss},
        {"survival_to_the_end", std::string(kToBattles) + kSurvivalToTheEnd},
    };
    char pattern[] = "/tmp/vantorra-newcomer-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("no folder for the profiles");
    const std::filesystem::path folder = pattern;
    // A run fills a profile, which the next run of the folder would start from.
    int batch = 0;
    const char* only = std::getenv("VANTORRA_BENCH_SCENARIO");
    const char* pilots = std::getenv("VANTORRA_BENCH_PILOT");
    for (const Scenario& scenario : scenarios) {
        if (only && std::string(only) != scenario.name) continue;
        for (const std::string pilot : {"newcomer", "autopilot"}) {
            if (pilots && std::string(pilots).find(pilot) == std::string::npos) continue;
            const std::vector<Outcome> outcomes =
                FlyAll(folder / std::to_string(++batch), Replace(scenario.script, "PILOT", pilot));
            const std::string key = scenario.name + "_" + pilot;
            int done = 0;
            int faults = 0;
            std::vector<double> lives;
            std::vector<double> fourthHits;
            std::vector<double> health;
            std::vector<double> waves;
            for (const Outcome& outcome : outcomes) {
                done += outcome.isDone;
                faults += outcome.hasFault;
                lives.insert(lives.end(), outcome.lives.begin(), outcome.lives.end());
                health.push_back(outcome.health);
                waves.push_back(outcome.wave);
                if (outcome.targetHits.size() >= 4) fourthHits.push_back(outcome.targetHits[3]);
                if (!outcome.isDone && std::getenv("VANTORRA_BENCH_VERBOSE")) {
                    fmt::print(stderr, "{}: {}\n", key, outcome.reason);
                }
            }
            // Survival to the end always ends in a fall, and a deathmatch in the time limit.
            const bool hasShare = scenario.name != "deathmatch" && scenario.name != "survival_to_the_end";
            if (hasShare) Report(key + "_share", static_cast<double>(done) / kSeeds);
            if (faults > 0) Report(key + "_runs_with_faults", faults);
            if (scenario.name == "survival_to_the_end") {
                Report(key + "_wave_median", Percentile(waves, 0.5));
                continue;
            }
            if (scenario.name != "deathmatch") Report(key + "_health_left_median", Percentile(health, 0.5));
            if (scenario.name == "deathmatch") {
                Report(key + "_life_median_s", Percentile(lives, 0.5));
                Report(key + "_lives", static_cast<double>(lives.size()));
            }
            if (scenario.name == "training" && !fourthHits.empty()) {
                Report(key + "_fourth_target_hits_median", Percentile(fourthHits, 0.5));
            }
        }
    }
    std::filesystem::remove_all(folder);
}

const bool kAdded = AddBenchmark("newcomer", Run);

}  // namespace
}  // namespace vantorra::bench
