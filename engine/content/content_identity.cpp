/*
 * Sorts the relative paths of a folder's files, then runs each path and its bytes through one
 * 64-bit hash, so listing order does not matter.
 */
#include "engine/content/content_identity.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

namespace {

constexpr uint64_t kPrime = 1099511628211ull;

void addBytes(uint64_t& h, const char* bytes, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // Without the cast, a signed char of 0x80 or more would also flip the upper bits.
    h ^= static_cast<unsigned char>(bytes[i]);
    h *= kPrime;
  }
}

}  // namespace

uint64_t ContentIdentity::of(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(std::filesystem::relative(it->path(), folder, ec).generic_string());
  if (ec) return 0;
  std::sort(files.begin(), files.end());
  uint64_t h = 1469598103934665603ull;
  std::vector<char> buffer(1 << 16);
  for (const std::string& name : files) {
    // The + 1 takes in the closing zero byte: "a" holding "bc" differs from "ab" holding "c".
    addBytes(h, name.c_str(), name.size() + 1);
    std::ifstream in(folder / name, std::ios::binary);
    // A short last read fails but still counts in gcount(): 70000 bytes come as 65536, then 4464.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
      addBytes(h, buffer.data(), static_cast<size_t>(in.gcount()));
    addBytes(h, "", 1);  // the end of a file: its bytes cannot run into the next name
  }
  return h;
}

}  // namespace engine
