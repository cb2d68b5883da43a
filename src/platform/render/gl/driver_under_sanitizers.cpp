#ifdef __SANITIZE_ADDRESS__

// The graphics driver keeps a few allocations in its statics. Once it is unloaded they look like leaks that belong to
// nobody, so under AddressSanitizer nothing is unloaded.
extern "C" int dlclose(void* /*library*/) noexcept {
    return 0;
}

// The driver's libraries keep thread-local data in blocks that the C library allocates with malloc. The leak checker's
// own bookkeeping of such blocks guesses their bounds from the block's address, and now and then reads a wild range
// and crashes at exit. Without that bookkeeping the blocks are still found through the thread's own pointers to them.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// A window on X11 has SDL hold the screen saver off through the session's message bus, whose library keeps a block of
// its own that it never frees.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

#endif
