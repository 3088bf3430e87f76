#pragma once
// The progress records' access to storage: text under a key of the key-value
// store, saved durably at once, plus whole-file helpers for tools.
#include <filesystem>
#include <string>
#include <string_view>

class ReadWriteFileText {
public:
  // Stores the text and commits the store at once, so the save survives the
  // game being killed right after it.
  static void SaveStringToStore(std::string_view key, std::string_view content);
  // The stored text, or "" when the key holds none.
  static std::string GetStringFromStore(std::string_view key);

  // Replaces the whole file with the text (written beside it, then renamed
  // over it, so a crash leaves the old file or the new one, never half).
  // A failure is logged and leaves the old file in place.
  static void WriteFile(std::string_view content, const std::filesystem::path& path);
  // The whole file, or "" (and a log line) when it cannot be read.
  static std::string ReadFile(const std::filesystem::path& path);

  // Left from the file-based saves: the records now live in the store, so
  // there is nothing to seed and nothing to show.
  static void WriteDefaultValues(std::string_view fileName, std::string_view Content);
  static std::string DisplayValues(std::string_view fileName);
};
