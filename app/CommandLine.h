#pragma once
// The command line of rotortread: parses the arguments and runs the command.
namespace app {
int RunCommandLine(int argc, char** argv);
}
