/*
 * Registers a probe that lets scripts read memory figures, and offers the two megabyte readings to
 * other code as plain functions.
 */
#include "drive/memory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "drive/probe.h"
#include "platform/content/asset.h"
#include "platform/scene/scene.h"

namespace vantorra::drive {
namespace {

constexpr float kBytesPerMegabyte = 1024 * 1024;

Value ReadMemory(const std::string& subject) {
    if (subject == "heap") return HeapMegabytes();
    if (subject == "resident") return ResidentMegabytes();
    if (subject == "objects") return AllObjects(Among::Everything).Count();
    if (subject == "assets") return content::CachedAssetCount();
    Fail("memory is heap, resident, objects or assets, not " + subject);
}

const bool kAdded =
    AddProbe("memory", "heap|resident (megabytes)|objects|assets (read from files and kept)", ReadMemory, false);

}  // namespace

float HeapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    // Blocks that malloc maps on their own are missing from uordblks, so hblkhd is added to count
    // large allocations too.
    return static_cast<float>(heap.uordblks + heap.hblkhd) / kBytesPerMegabyte;
}

float ResidentMegabytes() {
    long pages = 0;
    long residentPages = 0;
    // The first two fields are total and resident size, both in pages, so the first is read only
    // to reach the second. If the read fails, the result is zero.
    std::ifstream("/proc/self/statm") >> pages >> residentPages;
    return static_cast<float>(residentPages * sysconf(_SC_PAGESIZE)) / kBytesPerMegabyte;
}

}  // namespace vantorra::drive
