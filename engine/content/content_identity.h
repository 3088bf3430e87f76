#pragma once
// What content a session was played with: one number from the names and
// bytes of every file under the content folder, so that a recording made
// with other content is known before it plays.
#include <cstdint>
#include <filesystem>

namespace engine {

class ContentIdentity {
public:
  // FNV-1a over each regular file's path (relative, with '/') and bytes, in
  // the order of the paths; 0 for a folder that cannot be read.
  static uint64_t of(const std::filesystem::path& folder);
};

}  // namespace engine
