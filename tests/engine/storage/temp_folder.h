#pragma once
// A fresh, empty folder of a test's own under the system's temporary folder.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace storage_test {

inline std::filesystem::path makeTempFolder(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

}  // namespace storage_test
