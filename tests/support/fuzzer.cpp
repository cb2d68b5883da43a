/*
 * Feeds a target with randomly altered samples and keeps the inputs that reach new code.
 * Instrumented files report each basic block they enter through the callback, which counts new
 * edges. Fuzz() compares that count before and after an input to decide whether to keep it. The
 * counters are per thread, so work that the target does on other threads does not steer the
 * search.
 */
#include "support/fuzzer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/math/random.h"
#include "protocol/transport.h"

namespace vantorra {
namespace {

constexpr int kInputsOfShortRun = 500;
constexpr std::size_t kLongestInput = 16 * 1024;
constexpr std::array kWords{"-1", "2147483647", "99999999999999999999", "1e39", "nan", "null", "[]", "{}",
                            "\"", "\\\"",       "\xff\xff\xff\x7f",     "\xdd", ",",   "&",    "<",  "../"};

// The steps from one basic block to the next that this thread has ever taken, by hash.
thread_local std::array<bool, 1 << 18> seenEdges;
thread_local std::uintptr_t lastBlock = 0;
thread_local int edgeCount = 0;

void Mutate(std::string& input, const std::string& other, RandomSource& random) {
    const auto placeIn = [&](const std::string& text) { return random.Range(0, static_cast<int>(text.size())); };
    const int place = placeIn(input);
    const int length = 1 << random.Range(0, 6);
    switch (random.Range(0, 5)) {
        case 0: input.replace(place, 1, 1, static_cast<char>(random.Next())); break;
        case 1: input.replace(place, 1, 1, static_cast<char>(input[place] + random.Range(-4, 5))); break;
        case 2: input.erase(place, length); break;
        case 3: input.replace(place, random.Range(0, 3), kWords[random.Next() % kWords.size()]); break;
        // Splices in a piece of another sample. A length past its end is cut short by the string
        // itself.
        default: input.insert(place, other, placeIn(other), length); break;
    }
    input.resize(std::min(input.size(), kLongestInput));
}

}  // namespace

// The compiler calls this in every basic block of an instrumented file.
extern "C" void __sanitizer_cov_trace_pc() {
    const auto block = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    // The shift gives each direction its own value: from 12 to 8 is 8 ^ 6 = 14, from 8 to 12 is 12
    // ^ 4 = 8. Without it both would be equal, and a block that repeats would always give 0.
    const std::uintptr_t edge = block ^ std::exchange(lastBlock, block >> 1);
    if (!std::exchange(seenEdges[edge % seenEdges.size()], true)) ++edgeCount;
}

int NumberFromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::atoi(text) : fallback;
}

// `samples` must not be empty, as inputs are picked by remainder of its size. It is taken by value
// because it grows.
void Fuzz(std::vector<std::string> samples, const std::function<void(const std::string&)>& target) {
    RandomSource random(NumberFromEnvironment("TRIAL_SEED", 1));
    const double end = protocol::SteadySeconds() + NumberFromEnvironment("TRIAL_SECONDS", 0);
    for (const std::string& sample : samples) {
        // The unaltered samples go first, so that their edges do not count as discoveries later.
        target(sample);
    }
    int count = 0;
    // Runs at least 500 inputs, and longer if TRIAL_SECONDS asks for it.
    for (; count < kInputsOfShortRun || protocol::SteadySeconds() < end; ++count) {
        std::string input = samples[random.Next() % samples.size()];
        for (int left = random.Range(1, 4); left > 0; --left) {
            Mutate(input, samples[random.Next() % samples.size()], random);
        }
        const int edgesBefore = edgeCount;
        EXPECT_NO_THROW(target(input));
        // Also stops on expectations that failed inside the target, and prints the input to blame.
        ASSERT_FALSE(::testing::Test::HasFailure()) << "on " << ::testing::PrintToString(input);
        if (edgeCount > edgesBefore) samples.push_back(input);
    }
    fmt::print("{} inputs, {} samples, {} edges\n", count, samples.size(), edgeCount);
}

}  // namespace vantorra
