/*
 * Works out the default plug-in path next to the running executable and passes it to runKavo with
 * the arguments and standard streams; its return value is the exit status.
 */
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tools/kavo_cli.h"

namespace {

// libkavo34a.so in the folder of the running program.
std::string pluginBesideProgram() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // readlink cuts a long path without an error, so a completely filled buffer counts as failure.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
    return "libkavo34a.so";
  }
  path.resize(static_cast<std::size_t>(length));
  return path.substr(0, path.rfind('/') + 1) + "libkavo34a.so";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return kavo::tools::runKavo(args, pluginBesideProgram(), std::cout,
                              std::cerr);
}
