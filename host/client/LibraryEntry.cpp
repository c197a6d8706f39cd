// The shared library's own exported symbols.
extern "C" __attribute__((visibility("default"))) const char* kt_library_name() { return "ktgame"; }
