/*
 * Runs one script against a driver built from the command line, unless ParseOptions ends the
 * program first with its own exit code. The run succeeds only if nothing threw and the game logged
 * no faults.
 */
#include <cstdio>

#include "drive/driver.h"
#include "platform/base/log.h"

int main(int count, char** words) {
    using namespace vantorra;
    Options options;
    if (const std::optional<int> exitCode = ParseOptions(Program::Drive, count, words, options)) return *exitCode;
    try {
        drive::Driver driver(options);
        drive::RunScript(driver, options.script);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
        return EXIT_FAILURE;
    }
    if (log::FaultCount() == 0) return EXIT_SUCCESS;
    std::fprintf(stderr, "failed: the game logged %d faults\n", log::FaultCount());
    return EXIT_FAILURE;
}
