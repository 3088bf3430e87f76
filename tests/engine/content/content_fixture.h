#pragma once
// A content folder of its own for each test, written from raw JSON text, and
// the library and scene built from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"

namespace content_test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Writes `text` as it is to the file at `relative`, making its folders.
  void write(const std::filesystem::path& relative, std::string_view text) const;

private:
  std::filesystem::path path_;
};

class ContentTest : public ::testing::Test {
protected:
  ContentTest();
  ~ContentTest() override;

  void write(const std::filesystem::path& relative, std::string_view text) const { folder_.write(relative, text); }
  // A new library over the folder, with every file read and checked.
  engine::ContentLibrary& load();
  // A fresh scene built from scenes/NAME.json by the loaded library.
  engine::Scene& build(std::string_view name = "Main");
  // A fresh empty scene, for instantiating templates by hand.
  engine::Scene& emptyScene();
  const engine::Template& templateNamed(std::string_view name) const;

  engine::GameTime clock_;
  TempFolder folder_;
  std::unique_ptr<engine::ContentLibrary> library_;
  std::unique_ptr<engine::Scene> scene_;  // declared after the library: it goes first
};

}  // namespace content_test
