// The guided fuzzer of the web back end's reading: the bytes of a request, as they come from the socket in random
// pieces, through the server's own reader to what a route sees of them. A failure that is no refusal is a fault, and so
// is reading that holds more than a few times what the request brought, or a body that the server's limits were not
// told of.
//
// An input is a byte that picks the pieces, then the request. In the request, 0xFF N L and L bytes stand for those
// bytes repeated 2^N times, so that a short input can bring the large fields and bodies that a hostile client sends.
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "server/web/occupancy.h"
#include "server/web/web_reading.h"
#include "support/read_in_pieces.h"

namespace {

using namespace vantorra::server::web;

constexpr unsigned char kRepeat = 0xFF;
constexpr std::size_t kMostExpanded = 1 << 20;
const WebLimits kLimits{.maxBodyBytes = 256 << 10};

// What the process holds, counted from the start of a reading.
std::int64_t held = 0;
std::int64_t mostHeld = 0;
bool isCounting = false;

void Allocated(const volatile void*, std::size_t bytes) {
    if (!isCounting) return;
    held += static_cast<std::int64_t>(bytes);
    mostHeld = std::max(mostHeld, held);
}

void Freed(const volatile void* pointer) {
    if (isCounting && pointer != nullptr) held -= static_cast<std::int64_t>(__sanitizer_get_allocated_size(pointer));
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

std::string Expand(const std::uint8_t* data, std::size_t size) {
    std::string bytes;
    for (std::size_t at = 0; at < size && bytes.size() < kMostExpanded;) {
        if (data[at] != kRepeat || at + 2 >= size) {
            bytes += static_cast<char>(data[at++]);
            continue;
        }
        const std::size_t times = std::size_t{1} << std::min<int>(data[at + 1], 20);
        const std::size_t length = std::min<std::size_t>(std::clamp<int>(data[at + 2], 1, 16), size - at - 3);
        const std::string_view unit(reinterpret_cast<const char*>(data + at + 3), length);
        for (std::size_t i = 0; i < times && bytes.size() < kMostExpanded; ++i) {
            bytes += unit;
        }
        at += 3 + length;
    }
    bytes.resize(std::min(bytes.size(), kMostExpanded));
    return bytes;
}

// What the routes that read JSON make of the body.
void ReadAsTheRoutesDo(const std::string& body) {
    for (const JsonBounds bounds : {JsonBounds{.depth = 1, .values = 16}, JsonBounds{.depth = 4, .values = 256}}) {
        try {
            ReadJsonObject(body, bounds);
        } catch (const BadRequest&) {
        }
    }
}

// The routes read JSON as the library would, only without its cost: without bounds they take what it takes, but for
// what follows a NUL, which the library takes for the end of the text.
void CompareWithTheLibrary(const std::string& body) {
    bool isTaken = true;
    try {
        ReadJsonObject(body, {.depth = INT_MAX, .values = INT_MAX});
    } catch (const BadRequest&) {
        isTaken = false;
    }
    const bool isObject = nlohmann::json::parse(body, nullptr, false).is_object();
    if (isTaken != isObject && !(isObject && body.find('\0') != std::string::npos)) {
        Fault(isTaken ? "JSON taken that the library refuses" : "JSON refused that the library takes");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    __sanitizer_install_malloc_and_free_hooks(Allocated, Freed);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string bytes = Expand(data + 1, size - 1);
    std::mt19937 random(data[0]);
    std::vector<std::size_t> cuts;
    for (std::size_t at = 0; bytes.size() > 1 && cuts.size() < 8;) {
        at = std::uniform_int_distribution<std::size_t>(at, bytes.size() - 1)(random);
        if (at > 0) cuts.push_back(at);
        if (at == bytes.size() - 1) break;
    }

    // What the reading tells the server's occupancy that the request holds, at most.
    std::size_t counted = 0;
    const WebReader::Hold hold = [&](std::size_t bytes) {
        counted = std::max(counted, bytes);
        return std::optional<LimitAnswer>();
    };
    held = mostHeld = 0;
    isCounting = true;
    const vantorra::ReadRequest atOnce = vantorra::ReadInPieces(bytes, kLimits, {}, hold);
    if (atOnce.status == 200) ReadAsTheRoutesDo(atOnce.body);
    isCounting = false;
    if (!atOnce.failure.empty()) Fault(atOnce.failure.c_str());
    // The request's own bytes, its body read out of them, the fields copied out of a form, and what the parser, the
    // reader's buffer and the JSON reader keep beside, which is bounded whatever came.
    if (mostHeld > 4 * static_cast<std::int64_t>(bytes.size()) + (256 << 10)) Fault("reading held too much");
    // The server's limits know of every byte of the body.
    if (atOnce.status == 200 && counted < atOnce.body.size()) Fault("a body larger than what was counted");
    if (atOnce.status == 200) CompareWithTheLibrary(atOnce.body);

    const vantorra::ReadRequest inPieces = vantorra::ReadInPieces(bytes, kLimits, cuts);
    if (!inPieces.failure.empty()) Fault(inPieces.failure.c_str());
    // What is taken is taken alike; what is refused may be refused for another of its faults first.
    if ((inPieces.status < 400 || atOnce.status < 400) && !(inPieces == atOnce)) Fault("read otherwise in pieces");
    if (atOnce.status < 200 || atOnce.status >= 600) Fault("a status that is none");
    if (atOnce.status == 200 && atOnce.body.size() > kLimits.maxBodyBytes) Fault("a body beyond the limit");
    return 0;
}
