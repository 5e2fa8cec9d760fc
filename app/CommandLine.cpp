#include "app/CommandLine.h"

#include <iostream>

namespace app {

int RunCommandLine(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::cout << "rotortread: under construction\n";
  return 0;
}

}  // namespace app
