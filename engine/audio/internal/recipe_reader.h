#pragma once
// Reads clip recipes from content/audio/*.json and checks every value, so a
// mistyped wave or a note that is no note stops the game at start with the
// file, the place inside it and what was expected (the format is described
// in engine/audio/clip_library.h).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/internal/clip_recipe.h"

namespace engine {

class RecipeReader {
public:
  // `file` names the source in errors. Throws ContentError.
  static std::vector<ClipRecipe> parse(std::string_view text, const std::string& file);
  static std::vector<ClipRecipe> readFile(const std::filesystem::path& path);

  // "A4" is 440 Hz, "C#5", "Db5" a semitone above C5; octaves 0 to 8.
  // Nothing when the text is not a note name.
  static std::optional<double> noteFrequency(std::string_view name);
};

}  // namespace engine
