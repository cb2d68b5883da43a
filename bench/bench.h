#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// `vantorra-bench NAME` runs one benchmark and prints its figures. docs/performance.md has the targets.
namespace vantorra::bench {

// Each file adds its own: `const bool kAdded = AddBenchmark("rooms", Run);`
bool AddBenchmark(std::string name, std::function<void()> run);

// Prints one `key: value` line.
void Report(std::string_view key, double value);
// `share` is 0.5 for the median and 1 for the maximum.
double Percentile(std::vector<double> samples, double share);
// The most memory that a running process has held.
double PeakMegabytes(int processId);

}  // namespace vantorra::bench
