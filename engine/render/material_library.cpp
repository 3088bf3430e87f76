/*
 * Turns the JSON text of material files into Material values and keeps them in one list, searched
 * from the front by name. A folder load passes each file's text on in sorted order; a reader made
 * for that one file checks the text and returns a finished batch, which joins the list once its
 * names are compared with those already there. Faults in the content leave as ContentError, and a
 * faulty file adds nothing, though files loaded before it stay.
 */
#include "engine/render/material_library.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/json_reading.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Reads one file's materials, naming the place of every fault.
class MaterialReader {
public:
  explicit MaterialReader(std::string file) : file_(std::move(file)) {}

  std::vector<Material> read(std::string_view text) {
    // The extra arguments mean no callback and no exceptions: broken JSON comes back as a
    // discarded value, so it can be reported as a ContentError like the other faults.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) fail("", "valid JSON");
    if (!root.is_object()) fail("", "an object with \"materials\"");
    for (const auto& [key, value] : root.items())
      if (key != "materials") fail(ContentError::step(key), "only the key \"materials\"");
    // contains() must come first, since indexing a non-const object by a missing key would insert
    // a null there.
    if (!root.contains("materials") || !root["materials"].is_object())
      fail("/materials", "an object of materials by name");
    std::vector<Material> out;
    // The JSON library keeps object keys sorted, so a file's materials get their places by name,
    // not by where they stand in the file.
    for (const auto& [name, value] : root["materials"].items())
      out.push_back(material(name, value, "/materials" + ContentError::step(name)));
    return out;
  }

private:
  // Being noreturn lets the checks below carry on as if their condition held, and lets pattern()
  // end without a return.
  [[noreturn]] void fail(const std::string& place, const std::string& expected) const {
    throw ContentError(file_, place, expected);
  }

  Material material(const std::string& name, const Json& j, const std::string& place) const {
    if (name.empty()) fail(place, "a material name that is not empty");
    if (!j.is_object()) fail(place, "an object describing the material");
    Material m;
    m.name = name;
    // The "sky" key decides the kind of material; the surface fields then keep their defaults.
    if (j.contains("sky")) {
      for (const auto& [key, v] : j.items())
        if (key != "sky") fail(place + ContentError::step(key), "nothing beside \"sky\" in a sky material");
      m.isSky = true;
      m.sky = sky(j["sky"], place + "/sky");
      return m;
    }
    for (const auto& [key, v] : j.items()) {
      const std::string at = place + ContentError::step(key);
      if (key == "color") m.color = color(v, at);
      else if (key == "emissive") m.emissive = color(v, at);
      else if (key == "patternColor") m.patternColor = color(v, at);
      else if (key == "pattern") m.pattern = pattern(v, at);
      else if (key == "patternScale") m.patternScale = positive(v, at);
      else fail(at, "one of color, emissive, pattern, patternColor, patternScale or sky");
    }
    return m;
  }

  SkyGradient sky(const Json& j, const std::string& place) const {
    if (!j.is_object()) fail(place, "an object with top, horizon and bottom colours");
    for (const auto& [key, v] : j.items())
      if (key != "top" && key != "horizon" && key != "bottom")
        fail(place + ContentError::step(key), "one of top, horizon or bottom");
    SkyGradient g;
    const auto need = [&](const char* key) {
      if (!j.contains(key)) fail(place, std::string("a \"") + key + "\" colour");
      return color(j[key], place + "/" + key);
    };
    g.top = need("top");
    g.horizon = need("horizon");
    g.bottom = need("bottom");
    return g;
  }

  Vec3 color(const Json& j, const std::string& place) const {
    if (!j.is_array() || j.size() != 3) fail(place, "a colour [r, g, b] of three numbers from 0 to 1");
    float c[3];
    for (size_t i = 0; i < 3; ++i) {
      if (!j[i].is_number()) fail(place + "/" + std::to_string(i), "a number from 0 to 1");
      c[i] = j[i].get<float>();
      // The range is tested after narrowing to float, so 1.00000001 becomes 1.0f and passes. An
      // index is added to the place, as in ".../color/2" for blue.
      if (!(c[i] >= 0.0f && c[i] <= 1.0f)) fail(place + "/" + std::to_string(i), "a number from 0 to 1");
    }
    return {c[0], c[1], c[2]};
  }

  MaterialPattern pattern(const Json& j, const std::string& place) const {
    // Comparing with a JSON value of another type is simply false, so a number or null also falls
    // through to the fail() below.
    if (j == "none") return MaterialPattern::None;
    if (j == "stripes") return MaterialPattern::Stripes;
    if (j == "checker") return MaterialPattern::Checker;
    fail(place, "\"none\", \"stripes\" or \"checker\"");
  }

  float positive(const Json& j, const std::string& place) const {
    // is_number() guards get<float>(), which throws the library's own error on other types. A
    // value too small for a float, such as 1e-60, becomes 0 and is refused.
    if (!j.is_number() || !(j.get<float>() > 0.0f)) fail(place, "a number greater than 0");
    return j.get<float>();
  }

  std::string file_;
};

}  // namespace

void MaterialLibrary::loadFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no set order; sorting keeps material indices the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    loadText(JsonReading::readText(file, file.string(), "a readable file"), file.string());
  }
}

void MaterialLibrary::loadText(std::string_view text, const std::string& file) {
  std::vector<Material> read = MaterialReader(file).read(text);
  // Every name is checked before the first is added, so a clash leaves the library as it was.
  for (const Material& m : read)
    if (indexOf(m.name) >= 0)
      throw ContentError(file, "/materials" + ContentError::step(m.name),
                         "a material name not used before (\"" + m.name + "\" is taken)");
  for (Material& m : read) add(std::move(m));
}

// Growing the vector can move its elements, so pointers from find() and findMutable() must not be
// kept across this call. Indices stay good, as nothing is removed.
void MaterialLibrary::add(Material material) { materials_.push_back(std::move(material)); }

int MaterialLibrary::indexOf(std::string_view name) const {
  for (size_t i = 0; i < materials_.size(); ++i)
    if (materials_[i].name == name) return static_cast<int>(i);
  return -1;
}

const Material* MaterialLibrary::find(std::string_view name) const {
  const int i = indexOf(name);
  return i < 0 ? nullptr : &materials_[static_cast<size_t>(i)];
}

Material* MaterialLibrary::findMutable(std::string_view name) {
  const int i = indexOf(name);
  return i < 0 ? nullptr : &materials_[static_cast<size_t>(i)];
}

}  // namespace engine
