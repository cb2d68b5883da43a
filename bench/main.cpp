/*
 * Runs the one benchmark named on the command line, out of a table that static initializers fill
 * through `AddBenchmark` before `main` begins. Figures go to stdout and errors to stderr.
 */
#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "bench.h"

namespace vantorra::bench {
namespace {

// Built on first use, since the initializers that register run in no fixed order across sources.
std::map<std::string, std::function<void()>>& Benchmarks() {
    static std::map<std::string, std::function<void()>> benchmarks;
    return benchmarks;
}

}  // namespace

// A name already taken keeps its first function, and the result is false.
bool AddBenchmark(std::string name, std::function<void()> run) {
    return Benchmarks().emplace(std::move(name), std::move(run)).second;
}

void Report(std::string_view key, double value) {
    fmt::print("{}: {:.3f}\n", key, value);
}

// By nearest rank, without interpolation: 20 samples at 0.5 give index lround(9.5) = 10, the
// eleventh smallest. `share` must lie within 0 to 1.
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return NAN;
    const auto wanted = samples.begin() + std::lround(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), wanted, samples.end());
    return *wanted;
}

double PeakMegabytes(int processId) {
    constexpr std::string_view kPeak = "VmHWM:";
    std::ifstream status(fmt::format("/proc/{}/status", processId));
    for (std::string line; std::getline(status, line);) {
        // The kernel gives kB; `stod` skips the padding and stops at the unit.
        if (line.starts_with(kPeak)) return std::stod(line.substr(kPeak.size())) / 1024;
    }
    return NAN;
}

}  // namespace vantorra::bench

int main(int argc, char** argv) {
    const auto& benchmarks = vantorra::bench::Benchmarks();
    const auto chosen = argc == 2 ? benchmarks.find(argv[1]) : benchmarks.end();
    if (chosen == benchmarks.end()) {
        fmt::print(stderr, "Name one benchmark:\n");
        for (const auto& entry : benchmarks) {
            fmt::print(stderr, "  {}\n", entry.first);
        }
        return 2;
    }
    try {
        chosen->second();
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
    return 0;
}
