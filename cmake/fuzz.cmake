# The guided fuzzer of the web back end's reading of requests, with libFuzzer under AddressSanitizer and UBSan, which
# clang alone provides. The fuzz preset builds it alone; .ci/run runs it for a bounded time, and docs/reliability.md
# says how to run it longer.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz preset needs clang, for libFuzzer")
endif()
set(fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_executable(vantorra-web-fuzz tests/fuzz/web_requests.cpp tests/support/read_in_pieces.cpp src/server/web/web_reading.cpp
    src/server/web/routes.cpp src/protocol/encoding.cpp)
target_include_directories(vantorra-web-fuzz PRIVATE tests)
target_compile_options(vantorra-web-fuzz PRIVATE ${fuzz_flags})
target_link_options(vantorra-web-fuzz PRIVATE ${fuzz_flags})
target_link_libraries(vantorra-web-fuzz PRIVATE PkgConfig::base_packages Boost::headers)
