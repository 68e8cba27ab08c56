#pragma once
// A temporary folder of this test process: several test runs on one machine (parallel ctest,
// more than one checkout) must not write into or remove each other's files.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace tessavo::test {

inline std::filesystem::path EigenerTempOrdner(const std::string& name) {
  const std::filesystem::path ordner =
      std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
  std::filesystem::create_directories(ordner);
  return ordner;
}

}  // namespace tessavo::test
