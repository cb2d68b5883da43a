include(GoogleTest)

# The tests of the server's threads (the web back end, the room workers, the shared rooms, the transport) link no game
# and carry the label "threads". The threads preset builds them alone, under ThreadSanitizer, and runs them with the
# suppressions in tests/support/threads.supp, which name only what the sanitizer cannot see into.
sources_below(thread_tests tests/server)
list(APPEND thread_tests ${CMAKE_SOURCE_DIR}/tests/protocol/transport_test.cpp)
add_executable(vantorra-thread-tests ${thread_tests} tests/support/relay_peer.cpp tests/support/raw_http.cpp
    tests/support/certificate.cpp tests/support/read_in_pieces.cpp)
target_include_directories(vantorra-thread-tests PRIVATE tests tools)
target_link_libraries(vantorra-thread-tests PRIVATE platform server protocol common GTest::gmock GTest::gtest_main)
precompile_common_headers(vantorra-thread-tests <gtest/gtest.h>)
set(thread_test_properties TIMEOUT 300 LABELS threads)
if(VANTORRA_SANITIZE_THREADS)
    list(APPEND thread_test_properties
        ENVIRONMENT "TSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/threads.supp second_deadlock_stack=1")
endif()
# Those that measure time, or race a clock of the server's, depend on the machine keeping up, as the play-throughs
# labelled so do: they carry the label "real-time" too, and CI tries them again once.
set(real_time_thread_tests
    WebWorkers.NoAddressTakesMoreThanItsShareOfTheWorkers
    WebLimits.AtTheTotalTheLongestWaitingGoesOrTheNewcomerIsTold
    WebLimits.AtTheByteTotalASmallRequestTakesTheRoomOfTheLongestWaiting
    HeldTls.AnHonestRequestInTwoPiecesIsServedThroughAFloodOfHalfDoneHandshakes
    HostileTls.HalfDoneHandshakesFromManyAddressesHoldUpAnHonestOneLittle
    HeldTls.FinishedConnectionsHoldWhatTheirTlsHoldsAndGoAtOnceAtTheTotal
    Doorway.AFloodPutsOutNoNewcomerThatIsStillAnswering
    Rooms.NewcomersOverSlowLinksKeepTheirSeatsThroughAFloodOrASweep
    On/SharedRooms.ASweepFromManyAddressesCostsItsSendersAlone/*
    On/SharedRooms.AServerThatStartsDuringAStallTakesNobodyForGone/*
    On/SharedRoomsOnPostgres.AnnouncementsAreReadTogether/*
    On/SharedRoomsOnPostgres.AServerHeldUpInOnePassStopsStampingUntilItGoesOn/*
    During/StoppedWhileStarting.*)
list(JOIN real_time_thread_tests ":" real_time_filter)
gtest_discover_tests(vantorra-thread-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "-${real_time_filter}"
    TEST_LIST thread_tests_on_time PROPERTIES ${thread_test_properties})
gtest_discover_tests(vantorra-thread-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 TEST_FILTER "${real_time_filter}"
    TEST_LIST thread_tests_in_real_time PROPERTIES ${thread_test_properties})
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_LIST_DIR}/real_time_label.cmake)
if(VANTORRA_SANITIZE_THREADS)
    return()
endif()

# Every unit test runs in a process of its own, because the game keeps published instances in statics.
sources_below(test_sources tests)
list(REMOVE_ITEM test_sources ${thread_tests})
# The guided fuzzer is a program of its own, built by the fuzz preset.
list(FILTER test_sources EXCLUDE REGEX "/tests/fuzz/")
add_executable(vantorra-tests ${test_sources})
target_include_directories(vantorra-tests PRIVATE tests tools)
target_link_libraries(vantorra-tests PRIVATE whole_game bake GTest::gmock GTest::gtest_main)
precompile_common_headers(vantorra-tests <gtest/gtest.h>)
gtest_discover_tests(vantorra-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)

# The tournament edition differs in one file, so its driver costs one more object and a link.
add_program(vantorra-drive-tournament tools/drive/main.cpp drive platform server protocol common
    "$<FILTER:$<TARGET_OBJECTS:game_objects>,EXCLUDE,gch$|/tournament[.]cpp>")
target_sources(vantorra-drive-tournament PRIVATE src/meta/tournament/tournament.cpp)
target_compile_definitions(vantorra-drive-tournament PRIVATE VANTORRA_TOURNAMENT)

# Guides the fuzzer in the tests. Only vantorra-tests links while this is on; docs/reliability.md has the commands.
option(VANTORRA_FUZZ "Report the coverage of the readers of outside input to the fuzzer" OFF)
if(VANTORRA_FUZZ)
    set_source_files_properties(
        src/protocol/wire.cpp src/protocol/messages.cpp src/protocol/web.cpp src/protocol/encoding.cpp
        src/server/web/table_service.cpp src/server/web/web_reading.cpp src/services/cloud/cloud_snapshot.cpp src/platform/base/json.cpp
        src/services/promotion/cross_promo.cpp src/platform/device/bundle.cpp
        # The server's and the client's handling of room messages, and the game's handlers of what peers send.
        src/server/rooms/reception.cpp src/server/rooms/room.cpp src/server/rooms/lobby.cpp
        src/platform/relay/client.cpp src/platform/relay/session_link.cpp src/platform/relay/session_room.cpp
        src/platform/relay/scene_objects.cpp src/platform/relay/view.cpp src/platform/relay/shared_table.cpp
        src/net/player.cpp src/net/network_player.cpp src/net/casual_transform_interpolator.cpp
        src/net/chat/chat_behaviour.cpp src/vehicles/ship/description.cpp src/vehicles/power_ups/power_up_base.cpp
        src/ai/vessels/vessel.cpp src/ai/carrier/mothership.cpp src/battle_ui/hud/kill_log.cpp
        PROPERTIES COMPILE_OPTIONS -fsanitize-coverage=trace-pc)
else()
    # Building the tests builds them all.
    add_dependencies(vantorra-tests vantorra-thread-tests)
endif()

# tests/play/NAME.play is one drive script, tests/play/NAME.sh several runs or processes. Both become "play.NAME".
# Those that sign in, save to the server, restart it or share its rooms run again as "play.NAME.tls", their servers'
# web back end speaking HTTPS.
set(tls_play_throughs cloud custom_room rejoin server_killed server_restarts startup two_servers)
file(GLOB play_throughs CONFIGURE_DEPENDS tests/play/*.play tests/play/*.sh)
foreach(script ${play_throughs})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME play.${name} COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/play.sh ${CMAKE_BINARY_DIR} ${script})
    set(tests play.${name})
    if(name IN_LIST tls_play_throughs)
        add_test(NAME play.${name}.tls COMMAND ${CMAKE_COMMAND} -E env PLAY_TLS=1
            bash ${CMAKE_SOURCE_DIR}/tests/support/play.sh ${CMAKE_BINARY_DIR} ${script})
        list(APPEND tests play.${name}.tls)
        list(REMOVE_ITEM tls_play_throughs ${name})
    endif()
    set_tests_properties(${tests} PROPERTIES TIMEOUT 900 LABELS play)
    # A play-through in which processes wait for or kill one another depends on the machine keeping up.
    file(STRINGS ${script} real_time_steps REGEX "--speed|signal |kill ")
    if(real_time_steps)
        set_property(TEST ${tests} APPEND PROPERTY LABELS real-time)
    endif()
    # Games that play against each other keep a core each busy.
    file(STRINGS ${script} pilots REGEX "(^| )pilot [A-Z]")
    list(LENGTH pilots games)
    if(games GREATER 1)
        set_tests_properties(${tests} PROPERTIES PROCESSORS ${games})
    endif()
endforeach()
if(tls_play_throughs)
    message(FATAL_ERROR "No play-through tests/play/NAME.sh for ${tls_play_throughs}")
endif()

add_test(NAME content.check COMMAND vantorra --check-content)
# Without a display the game says what it needs, and what needs none.
add_test(NAME game.without_display COMMAND env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
    $<TARGET_FILE:vantorra> --data-dir ${CMAKE_BINARY_DIR}/Testing/without_display)
set_tests_properties(game.without_display PROPERTIES
    PASS_REGULAR_EXPRESSION "needs a desktop session or an X11 display.*[(]here it is not set[)].*./run test")
add_test(NAME layers.includes COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/layers.sh ${CMAKE_SOURCE_DIR})
# The check itself, on a made-up tree with one fault of each kind.
add_test(NAME layers.faults COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/layers_faults.sh ${CMAKE_SOURCE_DIR})
add_test(NAME run.packages COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/run_packages.sh ${CMAKE_SOURCE_DIR})
add_test(NAME run.help COMMAND bash ${CMAKE_SOURCE_DIR}/tests/support/run_help.sh ${CMAKE_SOURCE_DIR}
    $<TARGET_FILE:vantorra-bench>)
