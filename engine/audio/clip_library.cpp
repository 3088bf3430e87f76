#include "engine/audio/clip_library.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/recipe_reader.h"
#include "engine/audio/synthesizer.h"
#include "engine/content/content_error.h"

namespace engine {

namespace fs = std::filesystem;

void ClipLibrary::loadFolder(const fs::path& folder) {
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // a fixed order, whatever the file system's
  for (const fs::path& f : files) {
    const std::string file = f.string();
    for (const ClipRecipe& recipe : RecipeReader::readFile(f)) {
      if (auto it = clips_.find(recipe.name); it != clips_.end())
        throw ContentError(file, "/clips" + ContentError::step(recipe.name),
                           "the clip name \"" + recipe.name + "\" is already used in " + it->second.file);
      clips_.emplace(recipe.name, Entry{std::make_unique<AudioClip>(Synthesizer::render(recipe)), file});
    }
  }
}

const AudioClip& ClipLibrary::add(AudioClip clip) {
  if (clips_.count(clip.name())) throw std::invalid_argument("the clip name \"" + clip.name() + "\" is already used");
  std::string name = clip.name();
  auto [it, inserted] = clips_.emplace(std::move(name), Entry{std::make_unique<AudioClip>(std::move(clip)), "code"});
  return *it->second.clip;
}

const AudioClip* ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.clip.get();
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : clips_) out.push_back(name);
  return out;
}

}  // namespace engine
