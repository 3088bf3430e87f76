#pragma once
// The game's data under content/: layer names, templates and scenes, read
// and checked at start so that a fault is reported before the game runs.
//
//   content/layers.json          {"layers": {"8": "Ground", ...}}
//   content/templates/**.json    {"templates": {"Coin": OBJECT, ...}}
//   content/scenes/NAME.json     {"objects": [OBJECT, ...]}
//
// An OBJECT is {"name", "tag", "layer" (name or number), "active",
// "position", "rotation" (Euler degrees), "scale" (local, as [x, y, z]),
// "components": [{"type": "Class", "enabled": true, "field": value, ...}],
// (a field that is itself named "type" or "enabled" goes in "fields":
// {"type": value}),
// "children": [OBJECT, ...]} or {"template": "Coin", ...} to place a copy of a
// template, whose own name, tag, layer, active flag and pose may be given.
// Object references are paths: from the scene root in a scene, from the
// template's root in a template ("." is the root itself).
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"

namespace engine {

class Scene;
class JsonTemplate;
class ContentCheckRecord;

class ContentLibrary {
public:
  explicit ContentLibrary(std::filesystem::path root);
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  // Reads the layers and every template and checks each template by building
  // it once, unwoken, in a scratch scene. Throws ContentError.
  void loadAll();
  // Keeps a record in `file` of a check that passed, for the build named
  // `build`: a later loadAll() of the same files by the same build skips the
  // check (content_check_record.h). None is kept by default.
  void keepCheckRecord(std::filesystem::path file, std::string build);

  const std::filesystem::path& root() const { return root_; }
  const Template* findTemplate(std::string_view name) const;
  std::vector<std::string> templateNames() const;
  // A scene is named, never reached by a path: no folders, no "..".
  static bool isSceneName(std::string_view name);
  bool hasScene(std::string_view name) const;
  // Builds scenes/NAME.json into the (empty) scene; its components wake when
  // it is complete. Throws ContentError.
  void buildScene(std::string_view name, Scene& scene) const;

  // Reads and parses one JSON file under the root, with a message that names
  // the line and column of a syntax error. Throws ContentError.
  struct Document;
  std::shared_ptr<const Document> readDocument(const std::filesystem::path& relative) const;

private:
  void loadLayers(ContentCheckRecord* record);
  void loadTemplateFiles(const std::vector<std::filesystem::path>& files, ContentCheckRecord* record);
  void addTemplates(const std::shared_ptr<const Document>& doc);
  // readDocument, adding the file's bytes to the record when there is one.
  std::shared_ptr<const Document> readChecked(const std::filesystem::path& relative, ContentCheckRecord* record) const;
  // The file's document, and its bytes in `text`; touches nothing else, so
  // files may be read on several threads at once.
  std::shared_ptr<Document> readWhole(const std::filesystem::path& relative, std::string& text) const;
  void checkTemplates() const;

  std::filesystem::path root_;
  std::map<std::string, std::unique_ptr<JsonTemplate>, std::less<>> templates_;
  std::filesystem::path checkRecordFile_;
  std::string build_;
};

}  // namespace engine
