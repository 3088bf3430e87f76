/*
 * Passes record text straight to the engine's store and flushes after each save. The file helpers
 * work apart from the store: WriteFile fills a temporary file and renames it over the target, and
 * both report failures to the log instead of throwing them to the caller.
 */
#include "game/progress/ReadWriteFileText.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/debug.h"
#include "engine/storage/store.h"

void ReadWriteFileText::SaveStringToStore(std::string_view key, std::string_view content) {
  engine::Store::setString(key, content);
  engine::Store::flush();
}

std::string ReadWriteFileText::GetStringFromStore(std::string_view key) { return engine::Store::getString(key); }

void ReadWriteFileText::WriteFile(std::string_view content, const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  // Appends to the name itself, so "a.txt" becomes "a.txt.writing" in the same directory and the
  // rename stays within one file system.
  temporary += ".writing";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Closing writes out what is still buffered, so a full disk may show only now; the test has to
    // follow it.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      engine::Debug::log("WriteFile: cannot write " + path.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    engine::Debug::log("WriteFile: cannot replace " + path.string() + ": " + error.message());
  }
}

std::string ReadWriteFileText::ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Debug::log("ReadFile: cannot open " + path.string());
    return {};
  }
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    engine::Debug::log("ReadFile: cannot read " + path.string());
    return {};
  }
  return text;
}

void ReadWriteFileText::WriteDefaultValues(std::string_view, std::string_view) {}

std::string ReadWriteFileText::DisplayValues(std::string_view) { return {}; }
