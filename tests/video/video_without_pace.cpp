// A speech library from before synthesis at a pace, for the loader's test: it must say what is
// missing rather than fail later.
#define EXPORTED extern "C" __attribute__((visibility("default")))

EXPORTED int SetInitialization(void) {
    return 1;
}

EXPORTED int StartSynthesis(const char*, const char*, const char*, const char*) {
    return 0;
}
