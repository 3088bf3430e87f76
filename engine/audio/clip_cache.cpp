#include "engine/audio/internal/clip_cache.h"

#include <unistd.h>

#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/audio/internal/synthesizer.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The layout, all numbers little-endian as this machine writes them:
//   magic, format version, synthesiser version, identity, clip count,
//   per clip: name length, name, sample count, samples (signed 16-bit, as
//   the clips hold them), and last the checksum of everything before it.
// Format 1 held the samples as 32-bit floats; such a file reads as nothing
// and is written again.
constexpr char kMagic[8] = {'R', 'U', 'N', 'C', 'L', 'I', 'P', 'S'};
constexpr uint32_t kFormat = 2;
// No clip is longer than a minute (the recipes' limit); more is damage.
constexpr uint64_t kMostSamples = 61ull * AudioClip::kSampleRate;

// FNV-1a taken eight bytes at a time: the file is megabytes of samples,
// and a start should not spend a byte-wise hash's time on it.
uint64_t fnv(const char* data, size_t n, uint64_t h = 1469598103934665603ull) {
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, sizeof word);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < n; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  return h;
}

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

class Writer {
public:
  template <class T>
  void put(const T& v) {
    bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  void put(const std::string& s) {
    put(static_cast<uint32_t>(s.size()));
    bytes += s;
  }
  std::string bytes;
};

// Reads from the file's bytes, never past their end.
class Reader {
public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  template <class T>
  bool get(T& v) {
    if (bytes_.size() - at_ < sizeof v) return false;
    std::memcpy(&v, bytes_.data() + at_, sizeof v);
    at_ += sizeof v;
    return true;
  }
  bool get(std::string& s) {
    uint32_t n = 0;
    if (!get(n) || bytes_.size() - at_ < n) return false;
    s.assign(bytes_, at_, n);
    at_ += n;
    return true;
  }
  bool getSamples(std::vector<int16_t>& out, uint64_t n) {
    if (n > kMostSamples || (bytes_.size() - at_) / sizeof(int16_t) < n) return false;
    out.resize(n);
    std::memcpy(out.data(), bytes_.data() + at_, n * sizeof(int16_t));
    at_ += n * sizeof(int16_t);
    return true;
  }
  size_t at() const { return at_; }

private:
  const std::string& bytes_;
  size_t at_ = 0;
};

}  // namespace

uint64_t ClipCache::identityOf(const std::vector<fs::path>& recipeFiles) {
  const uint32_t version = Synthesizer::kVersion;
  uint64_t h = fnv(reinterpret_cast<const char*>(&version), sizeof version);
  for (const fs::path& f : recipeFiles) {
    const std::string name = f.filename().string();
    h = fnv(name.data(), name.size() + 1, h);  // with its end, so names and bytes never run together
    const std::string text = slurp(f).value_or(std::string());
    const uint64_t size = text.size();
    h = fnv(reinterpret_cast<const char*>(&size), sizeof size, h);
    h = fnv(text.data(), text.size(), h);
  }
  return h;
}

std::optional<std::vector<AudioClip>> ClipCache::read(const fs::path& file, uint64_t identity,
                                                      const std::vector<std::string>& names) {
  const std::optional<std::string> read = slurp(file);
  if (!read) return std::nullopt;
  const std::string& bytes = *read;
  uint64_t sum = 0;
  if (bytes.size() < sizeof kMagic + sizeof sum || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  const size_t body = bytes.size() - sizeof sum;
  std::memcpy(&sum, bytes.data() + body, sizeof sum);
  if (fnv(bytes.data(), body) != sum) return std::nullopt;

  Reader r(bytes);
  char magic[sizeof kMagic];
  uint32_t format = 0, version = 0, count = 0;
  uint64_t id = 0;
  if (!r.get(magic) || !r.get(format) || !r.get(version) || !r.get(id) || !r.get(count)) return std::nullopt;
  if (format != kFormat || version != Synthesizer::kVersion || id != identity || count != names.size())
    return std::nullopt;
  std::vector<AudioClip> clips;
  clips.reserve(count);
  for (const std::string& wanted : names) {
    std::string name;
    uint64_t n = 0;
    std::vector<int16_t> samples;
    if (!r.get(name) || name != wanted || !r.get(n) || !r.getSamples(samples, n)) return std::nullopt;
    clips.push_back(AudioClip::fromPcm16(std::move(name), std::move(samples)));
  }
  if (r.at() != body) return std::nullopt;
  return clips;
}

std::string ClipCache::encode(uint64_t identity, const std::vector<AudioClip>& clips) {
  Writer w;
  w.put(kMagic);
  w.put(kFormat);
  w.put(Synthesizer::kVersion);
  w.put(identity);
  w.put(static_cast<uint32_t>(clips.size()));
  for (const AudioClip& c : clips) {
    w.put(c.name());
    w.put(static_cast<uint64_t>(c.sampleCount()));
    w.bytes.append(reinterpret_cast<const char*>(c.pcm16().data()), c.sampleCount() * sizeof(int16_t));
  }
  w.put(fnv(w.bytes.data(), w.bytes.size()));
  return std::move(w.bytes);
}

bool ClipCache::store(const fs::path& file, const std::string& bytes) {
  // Another game on the same folder may be writing too: each its own file.
  fs::path temporary = file;
  temporary += ".tmp-" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code error, ignored;
  fs::rename(temporary, file, error);
  if (error) fs::remove(temporary, ignored);
  return !error;
}

}  // namespace engine
