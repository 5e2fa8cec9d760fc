// System libraries that keep a few allocations for the life of the process
// (the session bus SDL opens under X, Mesa's software driver now and then).
// Only read by the leak checker.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n";
}
