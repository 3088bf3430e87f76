#pragma once
// The persistent key-value store the game saves its progress in: one table of
// keys, each holding either a text or an integer value. The database behind it
// stays inside this module; nothing here needs its headers.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class KeyValueStore {
public:
  static constexpr const char* kFileName = "store.sqlite3";

  // Opens or creates the store file (its folder is made if needed). A file that
  // cannot be opened, or is not one of our stores, is renamed aside to
  // "<name>.unreadable-<YYYYMMDD-HHMMSS>" (never deleted), a fresh store takes
  // its place and `notice` gets one line naming both paths. Null only when no
  // store can be made at all, or the file is held by another running game; the
  // notice then says why. `notice` may be null; it is cleared when all is well.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file, std::string* notice);
  // A store that lives in memory only (tests, or a data folder that cannot be written).
  static std::unique_ptr<KeyValueStore> openInMemory();
  // $XDG_DATA_HOME/runner, else $HOME/.local/share/runner, else ./runner-data
  static std::filesystem::path defaultFolder();

  ~KeyValueStore();  // flushes
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool hasKey(std::string_view key) const;
  // "" when absent; an integer value reads as its decimal text.
  std::string getString(std::string_view key) const;
  // `fallback` when absent or when the text is not a whole decimal integer.
  int64_t getInt(std::string_view key, int64_t fallback = 0) const;

  // Writes go into a transaction that the first write opens and flush() commits;
  // reads see them at once. They return false when the database refused the
  // write; the store is then as it was before the call.
  bool setString(std::string_view key, std::string_view value);
  bool setInt(std::string_view key, int64_t value);
  bool deleteKey(std::string_view key);
  // Commits pending writes; once it returns true they survive a kill of the
  // process (and a power loss: full synchronous commits on a write-ahead log).
  bool flush();

  // Empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }
  // The database's message for the last failed call, for the console and logs.
  const std::string& lastError() const { return lastError_; }

private:
  struct Database;  // the connection and its prepared statements

  KeyValueStore(std::unique_ptr<Database> database, std::filesystem::path path);
  // Moves an unreadable file aside and makes a fresh store in its place.
  static std::unique_ptr<KeyValueStore> startAfresh(const std::filesystem::path& file, const std::string& name,
                                                    const std::string& reason, std::string& notice);
  // True for a database result that is not a failure; keeps the message of one that is.
  bool succeeded(int result) const;

  std::unique_ptr<Database> database_;
  std::filesystem::path path_;
  mutable std::string lastError_;
};

}  // namespace engine
