#pragma once
// The persistent key-value store the game saves its progress in: one table of
// keys, each holding either a text or an integer value. The database behind it
// stays inside this module; nothing here needs its headers.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/store_lock.h"

namespace engine {

class StoreDatabase;

class KeyValueStore {
public:
  static constexpr const char* kFileName = "store.sqlite3";

  // Opens or creates the store file (its folder is made if needed) and holds
  // its advisory lock ("<name>.lock") while it is open. `notice` gets one
  // line whenever the store is not simply opened (it may be null; it is
  // cleared when all is well):
  // - a file SQLite finds damaged, or that is not one of our stores, and a
  //   write-ahead log left without its database, are renamed aside to
  //   "<name>.unreadable-<YYYYMMDD-HHMMSS>" (never deleted), and a fresh store
  //   takes their place;
  // - a file that cannot be written now (full disk, read-only file or folder,
  //   no room for its companions) stays as it is: the store plays on with a
  //   copy of its progress in memory and saves into it as soon as it can;
  // - a store that another running game holds is left to it: this store is
  //   a copy in memory that never saves.
  // Null only when not even a store in memory can be made.
  static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& file, std::string* notice);
  // A store that lives in memory only (tests, or a data folder that cannot be written).
  static std::unique_ptr<KeyValueStore> openInMemory();

  ~KeyValueStore();  // flushes
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool hasKey(std::string_view key) const;
  // "" when absent; an integer value reads as its decimal text.
  std::string getString(std::string_view key) const;
  // `fallback` when absent or when the text is not a whole decimal integer.
  int64_t getInt(std::string_view key, int64_t fallback = 0) const;

  // Writes go into a transaction that the first write opens and flush()
  // commits; reads see them at once. A write the file cannot take now is
  // kept in memory and saved by a later flush: they return false then.
  bool setString(std::string_view key, std::string_view value);
  bool setInt(std::string_view key, int64_t value);
  bool deleteKey(std::string_view key);
  // Everything the store holds, in key order (what a recorded session starts from).
  using Value = std::variant<int64_t, std::string>;
  std::map<std::string, Value> contents() const;
  // Commits pending writes, and any earlier ones that could not be saved;
  // once it returns true they survive a kill of the process (and a power
  // loss: full synchronous commits on a write-ahead log). False while they
  // are kept in memory only; the store says so once through its notices.
  bool flush();

  // One player action: flushes inside it wait for the outermost end, so the
  // action's writes are committed together or not at all. Use StoreTransaction.
  void beginAction();
  void endAction();

  // Whether writes reach the file now (false for a store in memory, one that
  // waits for its file to take writes again, and a copy of another game's).
  bool savesToFile() const;
  // Where the lines about saving that come after open() go (a failed save,
  // saves that work again); by default nowhere.
  void setNoticeSink(std::function<void(const std::string&)> sink) { noticeSink_ = std::move(sink); }
  // Called after each flush that put new writes into the file: where files
  // live in memory (a browser page) the platform copies them to lasting
  // storage then.
  void setSavedSink(std::function<void()> sink) { savedSink_ = std::move(sink); }

  // Empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }
  // The database's message for the last failed call, for the console and logs.
  const std::string& lastError() const { return lastError_; }

private:
  enum class Mode {
    Saving,      // writes go into the file
    Waiting,     // the file cannot take writes now: a copy in memory, saved into it when it can
    MemoryOnly,  // a store in memory, or a copy of one that is not ours to write
  };

  KeyValueStore(std::unique_ptr<StoreDatabase> database, std::filesystem::path path, Mode mode);
  static std::unique_ptr<KeyValueStore> openFile(const std::filesystem::path& file, const std::string& name,
                                                 StoreLock lock, std::string& notice);
  // Moves an unreadable file aside and makes a fresh store in its place.
  static std::unique_ptr<KeyValueStore> startAfresh(const std::filesystem::path& file, const std::string& name,
                                                    const std::string& reason, std::string& notice);
  // A store in memory holding what can be read of the file.
  static std::unique_ptr<KeyValueStore> copyOf(const std::filesystem::path& file, const std::string& name, Mode mode);

  // True for a database result that is not a failure; keeps the message of one that is.
  bool succeeded(int result) const;
  bool write(std::string_view key, std::optional<Value> value);
  std::optional<Value> read(std::string_view key) const;
  bool commitToFile();
  bool saveUnsaved();
  bool reopenFile();
  void tell(const std::string& line) const;

  std::unique_ptr<StoreDatabase> database_;
  std::filesystem::path path_;
  Mode mode_;
  StoreLock lock_;
  // Writes since the file last took a commit, newest value per key (nullopt:
  // deleted). While the file refuses them they are the progress in memory.
  std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
  bool failed_ = false;      // a write or commit failed: the file's transaction holds no pending writes
  bool toldFailed_ = false;  // the failure has been told once
  int actionDepth_ = 0;
  bool flushWanted_ = false;
  std::function<void(const std::string&)> noticeSink_;
  std::function<void()> savedSink_;
  mutable std::string lastError_;
};

}  // namespace engine
