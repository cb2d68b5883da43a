/*
 * Runs one bake from the command line, with a hash of its own executable as the edition, so a
 * baker with other bytes makes every asset stale. It exits with 2 on wrong usage, 1 on errors and
 * 0 otherwise.
 */
#include <cstdio>
#include <exception>

#include <fmt/core.h>

#include "bake/baker.h"
#include "bake/noise.h"

int main(int argc, char** argv) {
    using namespace vantorra::bake;
    if (argc != 3) {
        fmt::print(stderr, "usage: vantorra-bake RECIPES OUT\n");
        return 2;
    }
    try {
        const BakeReport report = Bake(argv[1], argv[2], Hash(ReadFile("/proc/self/exe")));
        for (const std::string& error : report.errors) {
            fmt::print(stderr, "error: {}\n", error);
        }
        if (!report.baked.empty()) fmt::print("Baked {} assets\n", report.baked.size());
        return report.errors.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
