// Build-time content generator: draws the pictures and synthesises the sounds the game
// loads, and writes the asset index the engine reads. Runs natively on the build host,
// also for the browser build.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "ContentGenerator.h"
#include "Messages.h"

int main(int argc, char** argv) {
  pfgen::GeneratorOptions options;
  options.jobs = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (arg == "--fonts" && hasValue) {
      options.fontDir = argv[++i];
    } else if (arg == "--jobs" && hasValue) {
      options.jobs = std::atoi(argv[++i]);
    } else if (arg == "--contact-sheet" && hasValue) {
      options.contactSheet = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      std::cout << pfgen::messages::kUsage;
      return EXIT_SUCCESS;
    } else {
      std::cerr << pfgen::messages::kUnknownOption << arg << "\n" << pfgen::messages::kUsage;
      return EXIT_FAILURE;
    }
  }
  if (options.outDir.empty()) {
    std::cerr << pfgen::messages::kUsage;
    return EXIT_FAILURE;
  }
  return pfgen::ContentGenerator(std::move(options)).run() ? EXIT_SUCCESS : EXIT_FAILURE;
}
