# Read by ctest after the tests that vantorra-thread-tests lists: those discovered as running in real time carry the
# label "real-time" beside "threads".
if(thread_tests_in_real_time)
    set_tests_properties(${thread_tests_in_real_time} PROPERTIES LABELS "threads;real-time")
endif()
