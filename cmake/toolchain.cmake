# Compiler and linker settings that every target shares.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1 -DNDEBUG")

# Rewards depend on exact float steps, so the compiler may not fuse them.
add_compile_options(-Wall -Wextra -Werror -ffp-contract=off -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these inside the standard library once it has inlined enough.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-stringop-overflow -Wno-array-bounds)
endif()
add_compile_definitions(GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED MSGPACK_NO_BOOST)

if(VANTORRA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
if(VANTORRA_SANITIZE_THREADS)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    # g++ warns of every fence, which the sanitizer does not follow. Asio fences around each handler, but a lock,
    # which the sanitizer does follow, has handed the handler over already.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-tsan>)
endif()

if(VANTORRA_ODR)
    # Two types of one name in two files, each fine on its own, are one type to the linker: a call meant for one may
    # run the other's code. Only a link that sees every file's types can tell, so this build's objects hold those
    # types and no machine code, and the link fails on each clash.
    add_compile_options(-flto=auto -fno-fat-lto-objects)
    add_link_options(-flto=auto -Werror=odr -Werror=lto-type-mismatch)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(-Wl,--as-needed)

# Gives a target the headers that nearly every file needs, compiled once. None of our own is among them, so that
# editing one rebuilds only its users.
function(precompile_common_headers target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <any> <array> <cmath> <coroutine> <functional> <map> <memory> <optional> <set> <span> <stdexcept>
        <string> <string_view> <unordered_map> <utility> <variant> <vector> <fmt/core.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
        ${ARGN})
endfunction()

# Sets `variable` to every source file below the given folders.
function(sources_below variable)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
    set(${variable} ${found} PARENT_SCOPE)
endfunction()
