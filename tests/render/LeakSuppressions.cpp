// System libraries that keep a few allocations for the life of the process
// (the session bus SDL opens under X). Only read by the leak checker.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
