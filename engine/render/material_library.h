#pragma once
// The materials of the game, read from content/materials/*.json when the
// renderer starts. Every file holds one object:
//
//   {"materials": {
//      "Coin":    {"color": [1, 0.8, 0.1], "emissive": [0.3, 0.2, 0]},
//      "Warning": {"color": [1, 0.85, 0], "pattern": "stripes",
//                  "patternColor": [0.1, 0.1, 0.1], "patternScale": 4},
//      "Grass":   {"color": [0.3, 0.6, 0.2], "pattern": "checker",
//                  "patternColor": [0.25, 0.5, 0.15], "patternScale": 30},
//      "SkyA":    {"sky": {"top": [0.2, 0.4, 0.9], "horizon": [0.8, 0.9, 1],
//                          "bottom": [0.4, 0.4, 0.4]}}}}
//
// A surface material takes these keys, all optional:
//   color         [r, g, b], each 0..1                 default [1, 1, 1]
//   emissive      [r, g, b], each 0..1                 default [0, 0, 0]
//   pattern       "none" | "stripes" | "checker"       default "none"
//   patternColor  [r, g, b], each 0..1                 default [0, 0, 0]
//   patternScale  number > 0, world units per period   default 4
// A sky material has the one key "sky" with all three of "top", "horizon" and
// "bottom" ([r, g, b] each). Any other key, a wrong type, a value out of range
// or a name already used by another material (in any file) is a ContentError
// naming the file, the JSON-pointer place and what was expected there.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/material.h"

namespace engine {

class MaterialLibrary {
public:
  // Reads every *.json in `dir` in name order; a missing folder gives no
  // materials. Throws ContentError.
  void loadFolder(const std::filesystem::path& dir);
  // Adds the materials of one file's text; `file` names it in errors.
  // Throws ContentError (nothing is added then).
  void loadText(std::string_view text, const std::string& file);
  void add(Material material);

  // -1 when there is none by that name.
  int indexOf(std::string_view name) const;
  const Material* find(std::string_view name) const;
  // The same material, to be recoloured while the game runs (a palette the
  // player chose); drawing reads its colours every frame.
  Material* findMutable(std::string_view name);
  const Material& at(int index) const { return materials_[static_cast<size_t>(index)]; }
  int size() const { return static_cast<int>(materials_.size()); }

private:
  std::vector<Material> materials_;
};

}  // namespace engine
