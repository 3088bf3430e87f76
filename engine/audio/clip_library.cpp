#include "engine/audio/clip_library.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/audio/internal/clip_cache.h"
#include "engine/audio/internal/recipe_reader.h"
#include "engine/audio/internal/synthesizer.h"
#include "engine/content/content_error.h"
#include "engine/content/work_sharing.h"

namespace engine {

namespace fs = std::filesystem;

void ClipLibrary::loadFolder(const fs::path& folder) {
  if (!fs::is_directory(folder)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // a fixed order, whatever the file system's
  settle();
  if (worker_.valid()) worker_.wait();  // done writing the last cache file
  std::vector<ClipRecipe> recipes;
  for (const fs::path& f : files) {
    const std::string file = f.string();
    for (ClipRecipe& recipe : RecipeReader::readFile(f)) {
      if (auto it = clips_.find(recipe.name); it != clips_.end())
        throw ContentError(file, "/clips" + ContentError::step(recipe.name),
                           "the clip name \"" + recipe.name + "\" is already used in " + it->second.file);
      clips_.emplace(recipe.name, Entry{nullptr, file});
      rendered_.push_back(recipe.name);
      recipes.push_back(std::move(recipe));
    }
  }
  // The synthesiser reads nothing but its recipes, so it may run beside the
  // game, on several threads of its own; so may the cache, whose file
  // nothing else touches.
  // The clips are handed over before a new cache file is written, so that
  // the game waits for the synthesis only, never for the disk.
  // A browser page has no threads: there the work is done when first asked for.
#ifdef __EMSCRIPTEN__
  constexpr std::launch kPolicy = std::launch::deferred;
#else
  constexpr std::launch kPolicy = std::launch::async;
#endif
  const uint64_t identity = cacheFile_.empty() ? 0 : ClipCache::identityOf(files);
  std::promise<std::vector<AudioClip>> made;
  rendering_ = made.get_future();
  worker_ = std::async(kPolicy, [recipes = std::move(recipes), names = rendered_, cache = cacheFile_, identity,
                                 made = std::move(made)]() mutable {
    if (!cache.empty())
      if (auto kept = ClipCache::read(cache, identity, names)) return made.set_value(std::move(*kept));
    std::vector<AudioClip> out = Synthesizer::renderAll(recipes, WorkSharing::threadsToUse());
    if (cache.empty()) return made.set_value(std::move(out));
    const std::string bytes = ClipCache::encode(identity, out);
    made.set_value(std::move(out));
    ClipCache::store(cache, bytes);
  });
}

ClipLibrary::~ClipLibrary() {
  if (worker_.valid()) worker_.wait();
}

void ClipLibrary::settle() const {
  if (!rendering_.valid()) return;
  // A deferred worker (no threads) runs here, on the first ask.
  if (worker_.valid() && worker_.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) worker_.wait();
  std::vector<AudioClip> made = rendering_.get();
  for (size_t i = 0; i < made.size(); ++i)
    clips_.find(rendered_[i])->second.clip = std::make_unique<AudioClip>(std::move(made[i]));
  rendered_.clear();
}

const AudioClip& ClipLibrary::add(AudioClip clip) {
  settle();
  if (clips_.count(clip.name())) throw std::invalid_argument("the clip name \"" + clip.name() + "\" is already used");
  std::string name = clip.name();
  auto [it, inserted] = clips_.emplace(std::move(name), Entry{std::make_unique<AudioClip>(std::move(clip)), "code"});
  return *it->second.clip;
}

const AudioClip* ClipLibrary::find(std::string_view name) const {
  settle();
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.clip.get();
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, entry] : clips_) out.push_back(name);
  return out;
}

}  // namespace engine
