#include "app/CommandLine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  // Under node the commands read and write the shell's files: paths on the
  // command line are taken from the working folder, as natively.
  EM_ASM({
    if (typeof process === 'object' && process.versions && process.versions.node) {
      FS.mkdir('/cwd');
      FS.mount(NODEFS, {root : process.cwd()}, '/cwd');
      FS.chdir('/cwd');
    }
  });
#endif
  return app::RunCommandLine(argc, argv);
}
