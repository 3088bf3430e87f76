#pragma once
// The synthesised clips, kept in the data folder between runs so that a
// start does not make them again: one file holding every clip's samples,
// under the identity of what made them (the recipe files, names and bytes,
// and the synthesiser's version). A file of another identity, cut short or
// damaged anywhere (a checksum covers it all) reads as nothing, and the
// clips are made afresh and written again; a write goes to a temporary file
// that is renamed over the old one, so a reader never sees half of one.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class ClipCache {
public:
  // The name of the file in the data folder.
  static constexpr const char* kFileName = "clips.cache";

  // The identity of the clips made from these recipe files (in this order).
  static uint64_t identityOf(const std::vector<std::filesystem::path>& recipeFiles);
  // The clips named `names`, in that order, when `file` holds exactly those
  // for `identity`; nullopt otherwise.
  static std::optional<std::vector<AudioClip>> read(const std::filesystem::path& file, uint64_t identity,
                                                    const std::vector<std::string>& names);
  // False when the file could not be written (the clips are only not kept).
  static bool write(const std::filesystem::path& file, uint64_t identity, const std::vector<AudioClip>& clips) {
    return store(file, encode(identity, clips));
  }
  // The two halves of write(): the file's bytes, and putting them in place.
  static std::string encode(uint64_t identity, const std::vector<AudioClip>& clips);
  static bool store(const std::filesystem::path& file, const std::string& bytes);
};

}  // namespace engine
