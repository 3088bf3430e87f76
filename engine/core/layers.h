#pragma once
// The 32 named layers that objects sit on and that casts and collisions
// filter by. Content names them (content/layers.json); a mask is built from
// names.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, as casts take them. Content writes it as layer names
// separated by commas ("Ground, Obstacles"); the console prints it that way.
struct LayerMask {
  uint32_t value = 0;
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

class Layers {
public:
  static constexpr int kCount = 32;
  // -1 when no layer has that name.
  static int nameToLayer(std::string_view name);
  static const std::string& layerToName(int layer);
  static bool define(int layer, std::string name);
  // Layer names that name nothing are left out of the mask.
  static LayerMask mask(std::initializer_list<std::string_view> names);
  static void reset();
  // "Ground, Obstacles" (or a number) to a mask; nullopt names the first unknown layer in `why`.
  static std::optional<LayerMask> parseMask(std::string_view text, std::string& why);
  static std::string formatMask(LayerMask mask);

private:
  static std::array<std::string, kCount>& names();
};

}  // namespace engine
