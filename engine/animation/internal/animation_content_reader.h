#pragma once
// Reads one file of content/animation (the format is in animation_library.h)
// and checks everything the file alone can show. What depends on other files
// (the clip a state plays, a name used twice) the library checks once every
// file is read. Internal to the animation module.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_controller.h"

namespace engine {

class AnimationContentReader {
public:
  template <class T>
  struct Entry {
    std::unique_ptr<T> value;
    std::string place;  // JSON pointer of its definition
  };
  // A state that names a clip, looked up when every file is read.
  struct ClipUse {
    AnimatorController* controller = nullptr;
    size_t state = 0;
    std::string clip;
    bool lengthGiven = false;  // otherwise the state takes the clip's length
    std::string place;         // JSON pointer of the state's "clip"
  };
  struct FileContent {
    std::string file;
    std::vector<Entry<AnimatorController>> controllers;
    std::vector<Entry<AnimationClip>> clips;
    std::vector<ClipUse> clipUses;
  };

  // Throws ContentError naming the file, the place and what was expected.
  static FileContent read(const std::filesystem::path& file);
};

}  // namespace engine
