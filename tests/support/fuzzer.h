#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vantorra {

// The size or the seed of a trial that is run by hand, from a variable such as TRIAL_SEED.
int NumberFromEnvironment(const char* name, int fallback);

// Hands `target` the samples and then mutations of them: a fixed few, or for TRIAL_SECONDS. In a build with
// VANTORRA_FUZZ an input that reaches new code becomes a sample too. An error that leaves the target fails the test.
void Fuzz(std::vector<std::string> samples, const std::function<void(const std::string&)>& target);

}  // namespace vantorra
