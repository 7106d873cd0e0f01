// Build-time level generator: expands the level template once per row of the level table
// into <out>/scenes/LevelN.json.
//   pairfall_levelgen --template level_template.json --table levels.json --out DIR
#include <cstdlib>
#include <iostream>
#include <string>

#include "LevelGenerator.h"

namespace {
constexpr const char* kUsage = "usage: pairfall_levelgen --template FILE --table FILE --out DIR\n";
}

int main(int argc, char** argv) {
  std::string templateFile;
  std::string tableFile;
  std::string outDir;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--template" && hasValue) {
      templateFile = argv[++i];
    } else if (arg == "--table" && hasValue) {
      tableFile = argv[++i];
    } else if (arg == "--out" && hasValue) {
      outDir = argv[++i];
    } else {
      std::cerr << "pairfall_levelgen: unknown option " << arg << "\n" << kUsage;
      return EXIT_FAILURE;
    }
  }
  if (templateFile.empty() || tableFile.empty() || outDir.empty()) {
    std::cerr << kUsage;
    return EXIT_FAILURE;
  }
  levelgen::LevelGenerator generator;
  try {
    if (!generator.Load(templateFile, tableFile) || !generator.Write(outDir)) {
      std::cerr << "pairfall_levelgen: " << generator.Error() << "\n";
      return EXIT_FAILURE;
    }
  } catch (const nlohmann::json::exception& e) {
    // A value of the wrong type somewhere in the table or template.
    std::cerr << "pairfall_levelgen: " << e.what() << "\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
