// The record of a passed template check: the same files read by the same
// build are not checked again, and anything else (an edited, added or
// removed file, another build, a damaged record) is checked as if there had
// been no record, with the same faults shown.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "content_fixture.h"
#include "engine/content/content_error.h"
#include "engine/content/internal/content_check_record.h"
#include "engine/core/layers.h"
#include "test_components.h"

namespace content_test {
namespace {

namespace fs = std::filesystem;
using engine::ContentError;

constexpr const char* kPieces = R"({"templates": {
  "Piece": {"components": [{"type": "Tally"}, {"type": "Gauge", "target": "Spawn"}], "children": [{"name": "Spawn"}]}
}})";
constexpr const char* kLayers = R"({"layers": {"8": "Ground"}})";
constexpr const char* kBuild = "runner 100 7";

class CheckRecord : public ContentTest {
protected:
  void SetUp() override {
    write("layers.json", kLayers);
    write("templates/pieces.json", kPieces);
  }
  fs::path recordFile() const { return data_.path() / "content.check"; }
  // Loads with the record, as the game does, and says how many copies of
  // Piece the check built.
  int loadCounting(const std::string& build = kBuild) {
    scene_.reset();
    library_ = std::make_unique<engine::ContentLibrary>(folder_.path());
    library_->keepCheckRecord(recordFile(), build);
    Tally::made() = 0;
    engine::Layers::reset();  // process-wide: each load defines them afresh
    library_->loadAll();
    return Tally::made();
  }
  TempFolder data_;
};

TEST_F(CheckRecord, TheSameFilesByTheSameBuildAreCheckedOnce) {
  EXPECT_EQ(loadCounting(), 1);
  EXPECT_TRUE(fs::exists(recordFile()));
  EXPECT_FALSE(fs::exists(recordFile().string() + ".new")) << "the temporary file is renamed over the record";
  EXPECT_EQ(loadCounting(), 0);
  // Unchecked, the templates are whole all the same.
  engine::SceneObject* piece = templateNamed("Piece").instantiate(emptyScene(), nullptr);
  EXPECT_EQ(piece->getComponent<Gauge>()->target, piece->findChild("Spawn"));
}

// Writes `text` over the file.
void put(const fs::path& file, std::string_view text) { std::ofstream(file, std::ios::binary) << text; }

TEST_F(CheckRecord, AnythingElseIsCheckedAgain) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& content, const fs::path& record)> change;
    std::string build = kBuild;
  };
  const Case cases[] = {
      {"a template file edited",
       [](const fs::path& content, const fs::path&) {
         put(content / "templates/pieces.json", std::string(kPieces) + " ");
       }},
      {"a template file added",
       [](const fs::path& content, const fs::path&) { put(content / "templates/more.json", R"({"templates": {}})"); }},
      {"a template file renamed",
       [](const fs::path& content, const fs::path&) {
         fs::rename(content / "templates/pieces.json", content / "templates/parts.json");
       }},
      {"the layers edited", [](const fs::path& content,
                               const fs::path&) { put(content / "layers.json", R"({"layers": {"9": "Ground"}})"); }},
      {"the layers removed", [](const fs::path& content, const fs::path&) { fs::remove(content / "layers.json"); }},
      {"the record damaged",
       [](const fs::path&, const fs::path& record) { std::ofstream(record, std::ios::app) << "x"; }},
      {"the record cut short", [](const fs::path&, const fs::path& record) { fs::resize_file(record, 10); }},
      {"the record gone", [](const fs::path&, const fs::path& record) { fs::remove(record); }},
      {"another build", [](const fs::path&, const fs::path&) {}, "runner 100 8"},
      {"a build that cannot tell", [](const fs::path&, const fs::path&) {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_.path());
    SetUp();
    fs::remove(recordFile());
    ASSERT_EQ(loadCounting(), 1);
    c.change(folder_.path(), recordFile());
    EXPECT_EQ(loadCounting(c.build), 1);
  }
}

// The record never hides a fault: content edited after a passed check shows
// the very message it shows without a record.
TEST_F(CheckRecord, AFaultMadeAfterAPassedCheckStillStopsTheLoad) {
  ASSERT_EQ(loadCounting(), 1);
  write("templates/pieces.json", R"({"templates": {
  "Piece": {"components": [{"type": "Tally"}, {"type": "Gauge", "target": "Spwan"}], "children": [{"name": "Spawn"}]}
}})");
  std::string withRecord, without;
  try {
    loadCounting();
  } catch (const ContentError& e) {
    withRecord = e.what();
  }
  try {
    load();
  } catch (const ContentError& e) {
    without = e.what();
  }
  EXPECT_NE(without.find("no object at \"Spwan\""), std::string::npos) << without;
  EXPECT_EQ(withRecord, without);
  // Nor is a faulty check recorded: the next start finds the fault again.
  EXPECT_THROW(loadCounting(), ContentError);
}

// A record that cannot be written costs the next start a check, nothing more.
TEST_F(CheckRecord, AFolderThatCannotHoldTheRecordOnlyMeansAnotherCheck) {
  engine::ContentCheckRecord record(data_.path() / "missing-folder" / "content.check", kBuild);
  record.add("templates/pieces.json", kPieces);
  EXPECT_FALSE(record.save());
  EXPECT_FALSE(record.matches());
  EXPECT_FALSE(fs::exists(data_.path() / "missing-folder"));
}

// Bytes are not free to move between a name and a file, or from one file to
// the next: each such split is another record.
TEST(ContentCheckRecordHash, TellsApartTheSameBytesSplitOtherwise) {
  content_test::TempFolder data;
  const fs::path file = data.path() / "content.check";
  const auto saved = [&file](std::initializer_list<std::pair<const char*, const char*>> files) {
    engine::ContentCheckRecord r(file, kBuild);
    for (const auto& [name, bytes] : files) r.add(name, bytes);
    EXPECT_TRUE(r.save());
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string base = saved({{"a.json", "{\"x\": 1}"}, {"b.json", "{}"}});
  EXPECT_EQ(saved({{"a.json", "{\"x\": 1}"}, {"b.json", "{}"}}), base);
  EXPECT_NE(saved({{"a.json", "{\"x\": 2}"}, {"b.json", "{}"}}), base);
  EXPECT_NE(saved({{"a.json", "{\"x\": 1}{"}, {"b.json", "}"}}), base);
  EXPECT_NE(saved({{"a.jso", "n{\"x\": 1}"}, {"b.json", "{}"}}), base);
  EXPECT_NE(saved({{"b.json", "{}"}, {"a.json", "{\"x\": 1}"}}), base);
  EXPECT_NE(saved({{"a.json", "{\"x\": 1}"}}), base);
  // Eight bytes and more: whole words and a tail.
  EXPECT_NE(saved({{"a.json", "0123456789abcdefX"}}), saved({{"a.json", "0123456789abcdefY"}}));
}

}  // namespace
}  // namespace content_test
