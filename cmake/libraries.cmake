# Third-party libraries, all from Debian packages (see packages.txt), grouped by the layer that may use them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
# Asio and Beast, which are headers alone.
find_package(Boost 1.74 REQUIRED)

pkg_check_modules(base_packages REQUIRED IMPORTED_TARGET fmt spdlog libcrypto)
pkg_check_modules(server_packages REQUIRED IMPORTED_TARGET libenet openssl sqlite3 libpq)
pkg_check_modules(content_packages REQUIRED IMPORTED_TARGET yaml-cpp stb freetype2 libzip)
pkg_check_modules(platform_packages REQUIRED IMPORTED_TARGET
    sdl2 epoxy bullet openal libutf8proc imgui pugixml sqlite3 libenet libcurl duktape)

add_library(server_libraries INTERFACE)
target_link_libraries(server_libraries INTERFACE
    PkgConfig::server_packages Boost::headers soci_core soci_sqlite3 soci_postgresql Threads::Threads)

add_library(content_libraries INTERFACE)
target_link_libraries(content_libraries INTERFACE PkgConfig::content_packages tinygltf Threads::Threads)

add_library(platform_libraries INTERFACE)
target_link_libraries(platform_libraries INTERFACE content_libraries PkgConfig::platform_packages Recast Detour)
