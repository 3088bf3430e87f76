/*
 * Reads sprite definitions from JSON into a library looked up by name, and refuses malformed ones.
 * loadContent hands the files of the sprites directory, in path order, to loadText, which parses
 * one document and has a Reader check and convert it sprite by sprite and layer by layer. Every
 * step of the reading passes down its place in the document, longer by a key or an index
 * (".../layers/0/color"), so that the ContentError thrown at a fault points to the value that
 * caused it.
 */
#include "engine/ui/sprite_library.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/json_reading.h"
#include "engine/core/value_text.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// One kind of layer: its name in the content, the kind it becomes and the keys it may carry. It
// says only what is allowed; which keys are required and what they must hold is decided in
// readShapeKeys, so a new kind needs both a row in the table and a case there.
struct ShapeKeys {
  const char* name;
  SpriteShapeKind kind;
  std::initializer_list<const char*> keys;  // besides "shape" and "color"
};

// An initializer_list does not own its elements. The arrays behind these lists live as long as the
// table because the braces initialise its members directly; a list assigned later would be left
// dangling.
const ShapeKeys kShapes[] = {
    {"rect", SpriteShapeKind::Rect, {"min", "max", "radius", "width"}},
    {"circle", SpriteShapeKind::Circle, {"center", "radius", "width"}},
    {"ring", SpriteShapeKind::Ring, {"center", "radius", "width"}},
    {"star", SpriteShapeKind::Star, {"center", "radius", "inner", "tips", "rotation", "width"}},
    {"triangle", SpriteShapeKind::Triangle, {"points", "width"}},
    {"polygon", SpriteShapeKind::Polygon, {"points", "width"}},
    {"line", SpriteShapeKind::Line, {"from", "to", "width"}},
    {"text", SpriteShapeKind::Text, {"text", "center", "size", "bold"}},
};

std::string shapeNames() {
  std::string out;
  for (const ShapeKeys& s : kShapes) out += std::string(out.empty() ? "" : ", ") + s.name;
  return out;
}

// Reads one document, keeping the file name for every message.
class Reader {
public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Does not return, so the code after a failed check may rely on what was checked.
  [[noreturn]] void fail(const std::string& place, const std::string& expected) const {
    throw ContentError(file_, place, expected);
  }

  // The reference points into the document, which has to outlive it.
  const Json& member(const Json& object, const char* key, const std::string& place) const {
    auto it = object.find(key);
    if (it == object.end()) fail(place, std::string("expected a \"") + key + "\"");
    return *it;
  }

  float number(const Json& v, const std::string& place) const {
    if (!v.is_number()) fail(place, "expected a number, found " + v.dump());
    const double d = v.get<double>();
    // Tested as a double, before the narrowing to float: 1e6 still passes, anything further from
    // zero is refused.
    if (!std::isfinite(d) || std::abs(d) > 1e6) fail(place, "expected a number of sensible size, found " + v.dump());
    return static_cast<float>(d);
  }

  // With `inclusive` the bound itself is accepted: an optional width may be 0, a circle's radius
  // may not. The comparison is made on the float, so a positive number too small for one, such as
  // 1e-50, counts as 0 and fails a "greater than 0".
  float numberAtLeast(const Json& v, float lo, bool inclusive, const std::string& place) const {
    const float x = number(v, place);
    if (inclusive ? x < lo : x <= lo)
      fail(place, std::string("expected a number ") + (inclusive ? "of at least " : "greater than ") +
                      ValueText::formatFloat(lo) + ", found " + v.dump());
    return x;
  }

  Vec2 point(const Json& v, const std::string& place) const {
    if (!v.is_array() || v.size() != 2) fail(place, "expected a point [x, y], found " + v.dump());
    return {number(v[0], place + "/0"), number(v[1], place + "/1")};
  }

  Color color(const Json& v, const std::string& place) const {
    // A value that is not a string becomes an empty one here, which fails the length test below
    // and gets the same message as a badly written colour.
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    const bool shaped =
        (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!shaped) fail(place, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", found " + v.dump());
    // Cannot throw: the test above left six or eight hexadecimal digits, which fit 32 bits.
    uint32_t rgba = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
    // Six digits carry no opacity, so an opaque one is appended: "#FFCC00" becomes 0xFFCC00FF,
    // that is red 1, green 0.8, blue 0, opacity 1.
    if (s.size() == 7) rgba = rgba << 8 | 0xffu;
    return Color::hex(rgba);
  }

  SpriteShape shape(const Json& v, const std::string& place) const {
    if (!v.is_object()) fail(place, "expected a layer object, found " + v.dump());
    const Json& kindValue = member(v, "shape", place);
    const ShapeKeys* keys = nullptr;
    for (const ShapeKeys& s : kShapes)
      if (kindValue.is_string() && kindValue.get<std::string>() == s.name) keys = &s;
    if (!keys) fail(place + "/shape", "expected one of " + shapeNames() + ", found " + kindValue.dump());
    // Unknown keys are refused before any value is read. A misspelt optional key would otherwise
    // go unnoticed and leave its default in place.
    for (const auto& item : v.items()) {
      const std::string& key = item.key();  // a plain name: lambdas cannot capture a structured binding here
      const bool known = key == "shape" || key == "color" ||
                         std::any_of(keys->keys.begin(), keys->keys.end(), [&](const char* k) { return key == k; });
      if (!known) fail(place + ContentError::step(key), std::string("a ") + keys->name + " has no \"" + key + "\"");
    }
    SpriteShape out;
    out.kind = keys->kind;
    out.color = color(member(v, "color", place), place + "/color");
    readShapeKeys(v, out, place);
    return out;
  }

  Sprite sprite(const std::string& name, const Json& v, const std::string& place) const {
    if (!v.is_object()) fail(place, "expected a sprite object with \"layers\", found " + v.dump());
    for (const auto& [key, value] : v.items())
      if (key != "layers" && key != "aspect") fail(place + ContentError::step(key), "a sprite has no \"" + key + "\"");
    Sprite out;
    out.name = name;
    // Without the key the aspect stays at Sprite's default of 1.
    if (v.contains("aspect")) out.aspect = numberAtLeast(v["aspect"], 0.0f, false, place + "/aspect");
    const Json& layers = member(v, "layers", place);
    if (!layers.is_array() || layers.empty()) fail(place + "/layers", "expected a non-empty array of layers");
    // The order of the array is kept, as layers are drawn first to last.
    for (size_t i = 0; i < layers.size(); ++i)
      out.layers.push_back(shape(layers[i], place + "/layers/" + std::to_string(i)));
    return out;
  }

private:
  // The fallback is returned as it is, without being held to `lo`. The key is looked for first
  // because operator[] on a const Json must not be given a key that is absent.
  float optional(const Json& v, const char* key, float fallback, float lo, bool inclusive,
                 const std::string& place) const {
    return v.contains(key) ? numberAtLeast(v[key], lo, inclusive, place + "/" + key) : fallback;
  }

  std::vector<Vec2> points(const Json& v, size_t atLeast, const std::string& place) const {
    if (!v.is_array() || v.size() < atLeast)
      fail(place, "expected an array of at least " + std::to_string(atLeast) + " points, found " + v.dump());
    std::vector<Vec2> out;
    for (size_t i = 0; i < v.size(); ++i) out.push_back(point(v[i], place + "/" + std::to_string(i)));
    return out;
  }

  // Either winding is accepted: the first real turn sets the sign and the others have to agree
  // with it. Corners on a straight edge give a cross product near 0 and are passed over; if all of
  // them do, the outline has no area and is refused.
  void requireConvex(const std::vector<Vec2>& p, const std::string& place) const {
    // Every turn the same way (and some turn at all): a convex outline.
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      // The modulo closes the outline: with four corners, i = 2 tests the turn at the last corner
      // and i = 3 the turn at the first.
      const float c = cross(p[(i + 1) % p.size()] - p[i], p[(i + 2) % p.size()] - p[(i + 1) % p.size()]);
      const int s = c > 1e-9f ? 1 : c < -1e-9f ? -1 : 0;
      if (s != 0 && sign != 0 && s != sign) fail(place, "expected the corners of a convex polygon, in order");
      if (s != 0) sign = s;
    }
    if (sign == 0) fail(place, "expected corners that enclose an area");
  }

  void readShapeKeys(const Json& v, SpriteShape& out, const std::string& place) const {
    // Read for every kind, 0 when absent. Ring and Line read it again below, where it is required
    // and must be above 0.
    out.width = optional(v, "width", 0.0f, 0.0f, true, place);
    switch (out.kind) {
      case SpriteShapeKind::Rect:
        out.points = {point(member(v, "min", place), place + "/min"), point(member(v, "max", place), place + "/max")};
        // Equal coordinates fail too, so the rect has both a width and a height.
        if (out.points[1].x <= out.points[0].x || out.points[1].y <= out.points[0].y)
          fail(place + "/max", "expected a corner to the right of and below \"min\"");
        out.radius = optional(v, "radius", 0.0f, 0.0f, true, place);
        break;
      case SpriteShapeKind::Circle:
      case SpriteShapeKind::Ring:
      case SpriteShapeKind::Star:
        out.center = point(member(v, "center", place), place + "/center");
        out.radius = numberAtLeast(member(v, "radius", place), 0.0f, false, place + "/radius");
        if (out.kind == SpriteShapeKind::Ring)
          out.width = numberAtLeast(member(v, "width", place), 0.0f, false, place + "/width");
        if (out.kind == SpriteShapeKind::Star) readStar(v, out, place);
        break;
      case SpriteShapeKind::Triangle:
        out.points = points(member(v, "points", place), 3, place + "/points");
        // points() checks only the minimum, so a fourth corner is caught here.
        if (out.points.size() != 3) fail(place + "/points", "expected exactly three points");
        // Three corners turn the same way in either order, so what this catches is three points on
        // one line.
        requireConvex(out.points, place + "/points");
        break;
      case SpriteShapeKind::Polygon:
        out.points = points(member(v, "points", place), 3, place + "/points");
        requireConvex(out.points, place + "/points");
        break;
      case SpriteShapeKind::Line:
        out.points = {point(member(v, "from", place), place + "/from"), point(member(v, "to", place), place + "/to")};
        out.width = numberAtLeast(member(v, "width", place), 0.0f, false, place + "/width");
        break;
      case SpriteShapeKind::Text: {
        const Json& text = member(v, "text", place);
        if (!text.is_string() || text.get<std::string>().empty())
          fail(place + "/text", "expected a non-empty string, found " + text.dump());
        out.text = text.get<std::string>();
        out.center = point(member(v, "center", place), place + "/center");
        out.size = optional(v, "size", 0.5f, 0.0f, false, place);
        if (v.contains("bold")) {
          if (!v["bold"].is_boolean()) fail(place + "/bold", "expected true or false, found " + v["bold"].dump());
          out.bold = v["bold"].get<bool>();
        }
        break;
      }
    }
  }

  void readStar(const Json& v, SpriteShape& out, const std::string& place) const {
    out.inner = optional(v, "inner", 0.5f, 0.0f, false, place);
    // Only a value from the document can exceed 1, the fallback being 0.5, so the message may look
    // up "inner" without checking that it is there.
    if (out.inner > 1.0f)
      fail(place + "/inner", "expected a fraction of the outer radius, up to 1, found " + v["inner"].dump());
    if (v.contains("tips")) {
      const Json& tips = v["tips"];
      // 5.0 is refused, since it is stored as a floating-point number. The range is tested on 64
      // bits, before the narrowing to int, so a huge number cannot wrap round into 3..64.
      if (!tips.is_number_integer() || tips.get<int64_t>() < 3 || tips.get<int64_t>() > 64)
        fail(place + "/tips", "expected a whole number from 3 to 64, found " + tips.dump());
      out.count = tips.get<int>();
    }
    if (v.contains("rotation")) out.rotation = number(v["rotation"], place + "/rotation");
  }

  std::string file_;
};

}  // namespace

void SpriteLibrary::loadContent(const std::filesystem::path& contentDir) {
  namespace fs = std::filesystem;
  const fs::path dir = contentDir / "sprites";
  // A content directory without sprites is not an error; the library just gains nothing.
  if (!fs::is_directory(dir)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // The directory is listed in no particular order. Sorting makes two files that claim the same
  // name report the fault in the same one each time.
  std::sort(files.begin(), files.end());
  // Each file is taken whole before the next is read, so a fault in the third leaves the sprites
  // of the first two in the library.
  for (const fs::path& file : files) {
    // Messages name the file relative to the content directory, not by its full path on the disk.
    const std::string name = "sprites/" + file.filename().string();
    loadText(JsonReading::readText(file, name), name);
  }
}

void SpriteLibrary::loadText(std::string_view text, const std::string& file) {
  Reader reader(file);
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {  // a syntax error, or a number out of range
    reader.fail("", std::string("expected JSON: ") + e.what());
  }
  if (!doc.is_object()) reader.fail("", "expected an object with \"sprites\"");
  for (const auto& [key, value] : doc.items())
    if (key != "sprites") reader.fail(ContentError::step(key), "a sprite file has only \"sprites\"");
  const Json& sprites = reader.member(doc, "sprites", "");
  if (!sprites.is_object()) reader.fail("/sprites", "expected an object of sprites by name");
  // Read the whole file before taking any of it, so a fault leaves the library as it was.
  std::vector<Sprite> read;
  for (const auto& [name, value] : sprites.items()) {
    const std::string place = "/sprites" + ContentError::step(name);
    // Checked against what earlier loads put in the library, so loading the same text twice fails
    // here as well.
    if (sprites_.count(name)) reader.fail(place, "a sprite name used only once (\"" + name + "\" is taken)");
    read.push_back(reader.sprite(name, value, place));
  }
  // Nothing is refused from here on: the names were found free above.
  for (Sprite& s : read) sprites_.emplace(s.name, std::move(s));
}

// Null when there is no such sprite. Otherwise the pointer leads to the library's own entry, not
// to a copy, and must not be used after the library is gone.
const Sprite* SpriteLibrary::find(std::string_view name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, sprite] : sprites_) out.push_back(name);
  return out;
}

}  // namespace engine
