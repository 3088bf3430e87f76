/*
 * Keeps one process-wide table of layer names, indexed by layer number, and converts between
 * names, numbers and bit masks. An empty string marks a layer without a name. Lookups search that
 * table each time, so names given by define count from then on, and masks already built keep their
 * bits.
 */
#include "engine/core/layers.h"

#include "engine/core/value_text.h"

namespace engine {

std::array<std::string, Layers::kCount>& Layers::names() {
  static std::array<std::string, kCount> table = [] {
    std::array<std::string, kCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}

void Layers::reset() {
  auto& t = names();
  // Clears all the slots first, so names added through define are dropped as well.
  t = {};
  t[0] = "Default";
  t[1] = "TransparentFX";
  t[2] = "Ignore Raycast";
  t[4] = "Water";
  t[5] = "UI";
}

int Layers::nameToLayer(std::string_view name) {
  const auto& t = names();
  // The lowest layer wins when two share a name, and empty slots are skipped so that an empty name
  // finds nothing.
  for (int i = 0; i < kCount; ++i)
    if (!t[i].empty() && t[i] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string none;
  return layer >= 0 && layer < kCount ? names()[layer] : none;
}

bool Layers::define(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return false;
  names()[layer] = std::move(name);
  return true;
}

LayerMask Layers::mask(std::initializer_list<std::string_view> list) {
  LayerMask m;
  for (std::string_view n : list)
    if (int l = nameToLayer(n); l >= 0) m.value |= 1u << l;
  return m;
}

std::optional<LayerMask> Layers::parseMask(std::string_view text, std::string& why) {
  text = ValueText::trim(text);
  // A number is taken as the whole mask, not as a layer index, and is tried before any names.
  if (auto n = ValueText::parseInt(text, 0, UINT32_MAX)) return LayerMask{static_cast<uint32_t>(*n)};
  LayerMask mask;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    // With the default names "Water, UI" sets bits 4 and 5, giving 48. Blank entries, as in
    // "Water,,UI", are passed over.
    const std::string_view name = ValueText::trim(text.substr(0, comma));
    if (!name.empty()) {
      const int layer = nameToLayer(name);
      if (layer < 0) {
        why = "no layer named \"" + std::string(name) + "\"";
        return std::nullopt;
      }
      mask.value |= 1u << layer;
    }
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return mask;
}

std::string Layers::formatMask(LayerMask mask) {
  std::string out;
  for (int i = 0; i < kCount; ++i) {
    if (!mask.contains(i)) continue;
    // A layer without a name cannot be written by name, and its number would
    // read back as a whole mask ("3" is layers 0 and 1): print the mask's
    // value instead, which parseMask reads back as it was.
    if (names()[i].empty()) return std::to_string(mask.value);
    if (!out.empty()) out += ", ";
    out += names()[i];
  }
  // An empty mask prints as "0", since parseMask reads that back as a number.
  return out.empty() ? "0" : out;
}

}  // namespace engine
