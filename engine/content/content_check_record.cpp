#include "engine/content/internal/content_check_record.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Raised with the record's layout: an older record reads as another one.
constexpr const char* kFormat = "content check 1";

// Eight bytes at a time: the files are megabytes, read at every start, and
// the hash only has to tell one set of files from an edited one.
void mix(uint64_t& h, uint64_t word) {
  h ^= word;
  h *= 0x9e3779b97f4a7c15ull;
  h ^= h >> 29;
}

void mixBytes(uint64_t& h, std::string_view bytes) {
  size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    mix(h, word);
  }
  uint64_t tail = 0;
  if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
  mix(h, tail);
  // The length ends the run, so bytes cannot move from one file to the next.
  mix(h, bytes.size());
}

}  // namespace

ContentCheckRecord::ContentCheckRecord(std::filesystem::path file, std::string build)
    : file_(std::move(file)), build_(std::move(build)), hash_(0x243f6a8885a308d3ull) {}

void ContentCheckRecord::add(std::string_view name, std::string_view bytes) {
  mixBytes(hash_, name);
  mixBytes(hash_, bytes);
}

std::string ContentCheckRecord::text() const {
  char hex[17];
  for (int i = 0; i < 16; ++i) hex[i] = "0123456789abcdef"[(hash_ >> (60 - 4 * i)) & 0xf];
  hex[16] = '\0';
  return std::string(kFormat) + "\nbuild " + build_ + "\ncontent " + hex + "\n";
}

bool ContentCheckRecord::matches() const {
  if (build_.empty()) return false;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return false;
  std::ostringstream held;
  held << in.rdbuf();
  return held.str() == text();
}

bool ContentCheckRecord::save() const {
  if (build_.empty()) return false;
  std::filesystem::path temporary = file_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text();
    out.flush();
    if (!out) return false;
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file_, ec);
  if (!ec) return true;
  std::filesystem::remove(temporary, ec);
  return false;
}

}  // namespace engine
