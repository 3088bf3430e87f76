/*
 * Loads animation files into two maps by name and makes the newest library reachable through a
 * file-level pointer. Loading goes in passes: read all files, add all clips, then link states to
 * their clips and add the controllers. The maps own their objects through unique_ptr, so the clip
 * pointers kept by states stay valid as more entries are added, for as long as the library lives.
 */
#include "engine/animation/animation_library.h"

#include <algorithm>

#include "engine/animation/internal/animation_content_reader.h"
#include "engine/content/content_error.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
AnimationLibrary* bound = nullptr;

// The maps are ordered, so the names come out sorted.
template <class Map>
std::vector<std::string> keysOf(const Map& m) {
  std::vector<std::string> out;
  for (const auto& [name, entry] : m) out.push_back(name);
  return out;
}
}  // namespace

AnimationLibrary::AnimationLibrary() : previous_(bound) { bound = this; }

AnimationLibrary::~AnimationLibrary() {
  // Restores the earlier library only if this one is still current; a newer one stays bound.
  if (bound == this) bound = previous_;
}

AnimationLibrary* AnimationLibrary::current() { return bound; }

void AnimationLibrary::start(const fs::path& contentDir) {
  if (fs::is_directory(contentDir / "animation")) loadFolder(contentDir / "animation");
}

void AnimationLibrary::loadFolder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());  // the same order on every file system

  std::vector<AnimationContentReader::FileContent> read;
  // All files are read before either map is touched, so a layout error in one of them adds
  // nothing.
  for (const fs::path& f : files) read.push_back(AnimationContentReader::read(f));

  for (auto& content : read) {
    for (auto& [clip, place] : content.clips) {
      if (auto old = clips_.find(clip->name); old != clips_.end())
        throw ContentError(content.file, place,
                           "the clip name \"" + clip->name + "\" is already used in " + old->second.file);
      // Copied first, because the clip that holds the name is moved away in the next statement.
      std::string name = clip->name;
      clips_.emplace(std::move(name), Defined<AnimationClip>{std::move(clip), content.file});
    }
  }
  // Clips first: a state may play a clip of any file.
  for (auto& content : read) {
    for (const auto& use : content.clipUses) {
      // Also finds clips from folders loaded earlier.
      const AnimationClip* clip = findClip(use.clip);
      if (!clip) throw ContentError(content.file, use.place, "no clip named \"" + use.clip + "\"");
      AnimatorState& state = use.controller->states[use.state];
      state.clip = clip;
      // A state written as {"clip": "JumpClip"} takes the clip's 0.5 seconds; a length of its own
      // is kept.
      if (!use.lengthGiven) state.length = clip->length;
    }
    for (auto& [controller, place] : content.controllers) {
      if (auto old = controllers_.find(controller->name); old != controllers_.end())
        throw ContentError(content.file, place,
                           "the controller name \"" + controller->name + "\" is already used in " + old->second.file);
      std::string name = controller->name;
      controllers_.emplace(std::move(name), Defined<AnimatorController>{std::move(controller), content.file});
    }
  }
}

const AnimatorController* AnimationLibrary::findController(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second.value.get();
}

const AnimationClip* AnimationLibrary::findClip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second.value.get();
}

std::vector<std::string> AnimationLibrary::controllerNames() const { return keysOf(controllers_); }

std::vector<std::string> AnimationLibrary::clipNames() const { return keysOf(clips_); }

}  // namespace engine
