#ifdef __SANITIZE_ADDRESS__

// The graphics driver keeps a few allocations in its statics. Once it is unloaded they look like leaks that belong to
// nobody, so under AddressSanitizer nothing is unloaded.
extern "C" int dlclose(void* /*library*/) noexcept {
    return 0;
}

#endif
