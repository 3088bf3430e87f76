#include "engine/content/content_library.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>

#include "engine/content/content_error.h"
#include "engine/content/json_reading.h"
#include "engine/content/json_template.h"
#include "engine/content/work_sharing.h"
#include "engine/content/internal/content_check_record.h"
#include "engine/content/internal/object_builder.h"
#include "engine/core/game_time.h"
#include "engine/core/layers.h"
#include "engine/core/scene.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}

ContentLibrary::~ContentLibrary() = default;

std::shared_ptr<const ContentLibrary::Document> ContentLibrary::readDocument(const fs::path& relative) const {
  return readChecked(relative, nullptr);
}

std::shared_ptr<const ContentLibrary::Document> ContentLibrary::readChecked(const fs::path& relative,
                                                                            ContentCheckRecord* record) const {
  std::string text;
  auto doc = readWhole(relative, text);
  if (record) record->add(relative.generic_string(), text);
  return doc;
}

std::shared_ptr<ContentLibrary::Document> ContentLibrary::readWhole(const fs::path& relative, std::string& text) const {
  auto doc = std::make_shared<Document>();
  doc->file = (root_ / relative).string();
  text = JsonReading::readText(root_ / relative, doc->file);
  doc->json = JsonReading::parseText(text, doc->file);
  return doc;
}

void ContentLibrary::keepCheckRecord(fs::path file, std::string build) {
  checkRecordFile_ = std::move(file);
  build_ = std::move(build);
}

void ContentLibrary::loadAll() {
  if (!fs::is_directory(root_)) throw ContentError(root_.string(), "", "expected the content folder");
  std::optional<ContentCheckRecord> record;
  if (!checkRecordFile_.empty()) record.emplace(checkRecordFile_, build_);
  ContentCheckRecord* const recording = record ? &*record : nullptr;
  loadLayers(recording);
  std::vector<fs::path> files;
  if (fs::is_directory(root_ / "templates"))
    for (const auto& entry : fs::recursive_directory_iterator(root_ / "templates"))
      if (entry.is_regular_file() && entry.path().extension() == ".json")
        files.push_back(fs::relative(entry.path(), root_));
  std::sort(files.begin(), files.end());  // a fixed order, whatever the file system's
  loadTemplateFiles(files, recording);
  if (record && record->matches()) return;  // these very files passed this very build's check
  checkTemplates();
  if (record) record->save();
}

void ContentLibrary::checkTemplates() const {
  // Check every template by building it once, unwoken, in a scratch scene:
  // a fault shows now, not in the middle of a run. One already built whole
  // inside an earlier one's check (a roadside enemy in a track piece) has
  // shown it has none.
  GameTime scratchClock;
  for (const auto& [name, t] : templates_) {
    if (t->hasBeenBuilt()) continue;
    Scene scratch(scratchClock, "check");
    // The build is never closed, so the copy is left unwoken: no game code
    // runs while checking.
    scratch.beginBuild();
    t->buildCopy(scratch, nullptr);
  }
}

void ContentLibrary::loadLayers(ContentCheckRecord* record) {
  if (!fs::exists(root_ / "layers.json")) return;
  auto doc = readChecked("layers.json", record);
  const json* layers = doc->json.is_object() && doc->json.contains("layers") ? &doc->json["layers"] : nullptr;
  if (!layers || !layers->is_object())
    throw ContentError(doc->file, "/layers", "expected an object of layer numbers and names");
  for (const auto& [key, value] : layers->items()) {
    int n = -1;
    try {
      size_t used = 0;
      n = std::stoi(key, &used);
      if (used != key.size()) n = -1;
    } catch (const std::exception&) {
      n = -1;
    }
    const std::string place = "/layers" + ContentError::step(key);
    if (n < 0 || n >= Layers::kCount) throw ContentError(doc->file, place, "expected a layer number 0 to 31");
    if (!value.is_string() || value.get<std::string>().empty())
      throw ContentError(doc->file, place, "expected the layer's name");
    Layers::define(n, value.get<std::string>());
  }
}

void ContentLibrary::loadTemplateFiles(const std::vector<fs::path>& files, ContentCheckRecord* record) {
  // The files are read and parsed several at once, each on its own, which
  // is most of the start's reading; then taken in their order, so that the
  // first fault in that order is the one reported, as it would be one by one.
  struct Read {
    std::string text;
    std::shared_ptr<const Document> doc;
    std::exception_ptr fault;
  };
  std::vector<Read> read(files.size());
  // The largest first, so that no thread is left with a large one at the end.
  std::vector<std::pair<uintmax_t, size_t>> bySize;
  for (size_t i = 0; i < files.size(); ++i) {
    std::error_code unknown;  // a file that cannot be sized is read as the others are, and fails there
    const uintmax_t size = fs::file_size(root_ / files[i], unknown);
    bySize.emplace_back(unknown ? 0 : size, i);
  }
  std::stable_sort(bySize.begin(), bySize.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  WorkSharing::run(files.size(), WorkSharing::threadsToUse(), [&](size_t job) {
    const size_t i = bySize[job].second;
    try {
      read[i].doc = readWhole(files[i], read[i].text);
    } catch (...) {
      read[i].fault = std::current_exception();
    }
  });
  for (size_t i = 0; i < files.size(); ++i) {
    if (read[i].fault) std::rethrow_exception(read[i].fault);
    if (record) record->add(files[i].generic_string(), read[i].text);
    addTemplates(read[i].doc);
  }
}

void ContentLibrary::addTemplates(const std::shared_ptr<const Document>& doc) {
  if (!doc->json.is_object() || !doc->json.contains("templates") || !doc->json["templates"].is_object())
    throw ContentError(doc->file, "/templates", "expected {\"templates\": {NAME: OBJECT, ...}}");
  for (const auto& [name, node] : doc->json["templates"].items()) {
    const std::string place = "/templates" + ContentError::step(name);
    if (templates_.count(name))
      throw ContentError(doc->file, place,
                         "the template name \"" + name + "\" is already used in " + templates_.at(name)->file());
    if (!node.is_object()) throw ContentError(doc->file, place, "expected an object");
    templates_.emplace(name, std::make_unique<JsonTemplate>(*this, doc, name, place));
  }
}

const Template* ContentLibrary::findTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ContentLibrary::templateNames() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : templates_) out.push_back(name);
  return out;
}

bool ContentLibrary::isSceneName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

bool ContentLibrary::hasScene(std::string_view name) const {
  // A name too long for the file system is a scene that is not there.
  std::error_code ignored;
  return isSceneName(name) && fs::is_regular_file(root_ / "scenes" / (std::string(name) + ".json"), ignored);
}

void ContentLibrary::buildScene(std::string_view name, Scene& scene) const {
  // A name picks one of the files in scenes/; "../x" would reach outside the content.
  if (!isSceneName(name))
    throw ContentError("scenes", "",
                       "a scene name (no folders, no \"/\" or \"..\"), not \"" + std::string(name) + "\"");
  const fs::path relative = fs::path("scenes") / (std::string(name) + ".json");
  if (!hasScene(name)) throw ContentError((root_ / relative).string(), "", "no such scene file");
  auto doc = readDocument(relative);
  const json& root = doc->json;
  if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array())
    throw ContentError(doc->file, "/objects", "expected {\"objects\": [OBJECT, ...]}");
  scene.beginBuild();
  ObjectBuilder builder(*this, scene, doc->file);
  const json& objects = root["objects"];
  for (size_t i = 0; i < objects.size(); ++i) builder.build(objects[i], "/objects/" + std::to_string(i), nullptr);
  builder.resolve(nullptr);
  scene.endBuild();
}

}  // namespace engine
