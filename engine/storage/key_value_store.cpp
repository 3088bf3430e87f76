#include "engine/storage/key_value_store.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/storage/internal/store_database.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

using Outcome = StoreDatabase::Outcome;
using Access = StoreDatabase::Access;

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Only the whole text counts: "12 coins" is not 12.
std::optional<int64_t> parseInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string timeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

bool isThere(const fs::path& path) {
  std::error_code ignored;
  return fs::exists(fs::symlink_status(path, ignored));
}

bool takenWithCompanions(const fs::path& path) {
  if (isThere(path)) return true;
  for (const char* suffix : kCompanions)
    if (isThere(path.string() + suffix)) return true;
  return false;
}

// A log or journal with no database beside it: opening a new store there
// would replay it into, or throw it out of, a file it never belonged to.
bool orphanedCompanions(const fs::path& file) {
  return !isThere(file) && (isThere(file.string() + "-wal") || isThere(file.string() + "-journal"));
}

// Moves the file (and what SQLite keeps beside it) to a name no earlier
// set-aside holds. A write-ahead log left behind would otherwise be replayed
// into, or thrown away by, the fresh store that takes the file's place.
fs::path setAside(const fs::path& file, std::error_code& error) {
  const std::string base = file.string() + ".unreadable-" + timeStamp();
  fs::path aside = base;
  for (int counter = 2; takenWithCompanions(aside); ++counter) aside = base + "-" + std::to_string(counter);
  if (isThere(file)) fs::rename(file, aside, error);
  for (const char* suffix : kCompanions) {
    const fs::path companion = file.string() + suffix;
    if (!error && isThere(companion)) fs::rename(companion, aside.string() + suffix, error);
  }
  return aside;
}

// The notice is one line of the log whatever the paths and messages hold.
std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

// Makes the store's folder and gives the name to open it by: absolute, so that
// SQLite never reads ":memory:" or "file:" into a path.
std::optional<std::string> databaseName(const fs::path& file, std::string& problem) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) {
    problem = "cannot make the folder " + file.parent_path().string() + ": " + error.message();
    return std::nullopt;
  }
  fs::path name = fs::absolute(file, error);
  if (error) {
    problem = "cannot resolve " + file.string() + ": " + error.message();
    return std::nullopt;
  }
  return name.string();
}

std::unique_ptr<StoreDatabase> databaseInMemory() {
  auto database = std::make_unique<StoreDatabase>();
  if (database->open(":memory:", Access::Own).outcome != Outcome::Ready) return nullptr;
  return database;
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreDatabase> database, fs::path path, Mode mode)
    : database_(std::move(database)), path_(std::move(path)), mode_(mode) {}

KeyValueStore::~KeyValueStore() {
  actionDepth_ = 0;
  flush();
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const fs::path& file, std::string* notice) {
  std::string unused;
  std::string& say = notice ? *notice : unused;
  say.clear();
  std::string problem;
  const std::optional<std::string> name = databaseName(file, problem);
  if (!name) {
    say = oneLine("store: " + problem + "; playing on with the progress in memory, saved when it can be");
    return copyOf(file, file.string(), Mode::Waiting);
  }
  StoreLock lock = StoreLock::take(file);
  if (lock.state() == StoreLock::State::HeldByOther) {
    say = oneLine("store: " + file.string() +
                  " is in use by another running game; playing with a copy of its progress in memory, "
                  "not saved this time");
    return copyOf(file, *name, Mode::MemoryOnly);
  }
  auto store = openFile(file, *name, std::move(lock), say);
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::openFile(const fs::path& file, const std::string& name, StoreLock lock,
                                                       std::string& notice) {
  std::unique_ptr<KeyValueStore> store;
  if (orphanedCompanions(file)) {
    store = startAfresh(file, name, "a write-ahead log or journal was left without its database", notice);
  } else if (isThere(file) && !fs::is_regular_file(file)) {
    store = startAfresh(file, name, "not a file", notice);
  } else {
    const bool existed = isThere(file);
    auto database = std::make_unique<StoreDatabase>();
    const StoreDatabase::Attempt first = database->open(name, Access::Own);
    if (first.outcome == Outcome::Ready) {
      store.reset(new KeyValueStore(std::move(database), file, Mode::Saving));
    } else if (first.outcome == Outcome::Unreadable && existed) {
      database.reset();  // closed before its file moves
      store = startAfresh(file, name, first.reason, notice);
    } else if (first.outcome == Outcome::InUse) {
      notice = oneLine("store: " + file.string() + " is in use by another program (" + first.reason +
                       "); left it alone, playing with a copy of its progress in memory, not saved this time");
      database.reset();
      return copyOf(file, name, Mode::MemoryOnly);
    } else {
      database.reset();
      store = copyOf(file, name, Mode::Waiting);
      const bool copied = store && store->mode_ == Mode::Waiting;
      notice = oneLine("store: cannot save into " + file.string() + " (" + first.reason + "); " +
                       (copied ? "kept it as it is, playing on with the progress in memory, saved when it can be"
                               : "kept it as it is, but cannot read it either: playing with progress in memory "
                                 "that is not saved this time"));
    }
  }
  if (store) store->lock_ = std::move(lock);
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::startAfresh(const fs::path& file, const std::string& name,
                                                          const std::string& reason, std::string& notice) {
  std::error_code error;
  const fs::path aside = setAside(file, error);
  if (error) {
    notice = oneLine("store: " + file.string() + " could not be read (" + reason + ") nor moved aside to " +
                     aside.string() + ": " + error.message() + "; playing with progress in memory that is not saved");
    return copyOf(file, name, Mode::MemoryOnly);
  }
  auto database = std::make_unique<StoreDatabase>();
  const StoreDatabase::Attempt fresh = database->open(name, Access::Own);
  if (fresh.outcome != Outcome::Ready) {
    notice = oneLine("store: moved unreadable " + file.string() + " to " + aside.string() +
                     " but cannot create a fresh store (" + fresh.reason +
                     "); playing on with the progress in memory, saved when it can be");
    database.reset();
    return copyOf(file, name, Mode::Waiting);
  }
  notice = oneLine("store: " + file.string() + " could not be read (" + reason + "); moved it to " + aside.string() +
                   " and started a fresh store");
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database), file, Mode::Saving));
}

// A file that is absent or empty (a fresh store that could not be made)
// gives an empty copy. One that holds something but cannot be read gives an
// empty copy that never saves: saving it would replace the player's progress
// with a fresh start.
std::unique_ptr<KeyValueStore> KeyValueStore::copyOf(const fs::path& file, const std::string& name, Mode mode) {
  auto memory = databaseInMemory();
  if (!memory) return nullptr;
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (isThere(file) && (error || size > 0)) {
    StoreDatabase source;
    const bool copied =
        source.open(name, Access::Peek).outcome == Outcome::Ready && memory->copyFrom(source).outcome == Outcome::Ready;
    if (!copied) mode = Mode::MemoryOnly;
  }
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(memory), file, mode));
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
  auto database = databaseInMemory();
  if (!database) return nullptr;
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database), {}, Mode::MemoryOnly));
}

bool KeyValueStore::succeeded(int result) const {
  if (!StoreDatabase::isFailure(result)) return true;
  lastError_ = database_->message();
  return false;
}

void KeyValueStore::tell(const std::string& line) const {
  if (noticeSink_) noticeSink_(oneLine(line));
}

bool KeyValueStore::savesToFile() const { return mode_ == Mode::Saving && !failed_; }

std::optional<KeyValueStore::Value> KeyValueStore::read(std::string_view key) const {
  // After a failure the file's transaction lost what the game still holds.
  if (const auto kept = unsaved_.find(key); kept != unsaved_.end()) return kept->second;
  int result = 0;
  auto value = database_->get(key, result);
  succeeded(result);
  return value;
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::contents() const {
  int result = 0;
  std::map<std::string, Value> all = database_->all(result);
  succeeded(result);
  // What the file has not taken yet is what the game holds.
  for (const auto& [key, value] : unsaved_) {
    if (value) all.insert_or_assign(key, *value);
    else all.erase(key);
  }
  return all;
}

bool KeyValueStore::hasKey(std::string_view key) const { return read(key).has_value(); }

std::string KeyValueStore::getString(std::string_view key) const {
  const auto value = read(key);
  if (!value) return {};
  // An integer value comes out as its decimal text.
  if (const auto* number = std::get_if<int64_t>(&*value)) return std::to_string(*number);
  return std::get<std::string>(*value);
}

int64_t KeyValueStore::getInt(std::string_view key, int64_t fallback) const {
  const auto value = read(key);
  if (!value) return fallback;
  if (const auto* number = std::get_if<int64_t>(&*value)) return *number;
  return parseInteger(std::get<std::string>(*value)).value_or(fallback);
}

bool KeyValueStore::write(std::string_view key, std::optional<Value> value) {
  if (mode_ != Mode::MemoryOnly) unsaved_.insert_or_assign(std::string(key), value);
  // The file's transaction is rebuilt from unsaved_ by the next flush.
  if (mode_ == Mode::Saving && failed_) return false;
  const int result = value ? database_->put(key, *value) : database_->remove(key);
  if (succeeded(result)) return mode_ != Mode::Waiting;
  if (mode_ == Mode::Saving) failed_ = true;
  return false;
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) {
  return write(key, Value(std::string(value)));
}

bool KeyValueStore::setInt(std::string_view key, int64_t value) { return write(key, Value(value)); }

bool KeyValueStore::deleteKey(std::string_view key) { return write(key, std::nullopt); }

bool KeyValueStore::flush() {
  if (actionDepth_ > 0) {
    flushWanted_ = true;
    return true;
  }
  flushWanted_ = false;
  if (mode_ == Mode::MemoryOnly) return succeeded(database_->commit());
  // unsaved_ holds what the file has not taken yet.
  const bool newWrites = !unsaved_.empty();
  const bool saved = mode_ == Mode::Saving ? (failed_ ? saveUnsaved() : commitToFile())
                                           : succeeded(database_->commit()) && reopenFile();
  if (saved && newWrites && savedSink_) savedSink_();
  return saved;
}

bool KeyValueStore::commitToFile() {
  if (succeeded(database_->commit())) {
    unsaved_.clear();
    return true;
  }
  database_->rollback();
  failed_ = true;
  if (!toldFailed_)
    tell("store: cannot save into " + path_.string() + " (" + lastError_ +
         "); playing on with the progress in memory, saved as soon as it can be");
  toldFailed_ = true;
  return false;
}

// Writes everything the file has not taken yet in one transaction.
bool KeyValueStore::saveUnsaved() {
  database_->rollback();
  bool written = true;
  for (const auto& [key, value] : unsaved_)
    if (written) written = succeeded(value ? database_->put(key, *value) : database_->remove(key));
  if (!written || !succeeded(database_->commit())) {
    database_->rollback();
    return false;
  }
  unsaved_.clear();
  failed_ = false;
  if (toldFailed_) tell("store: saved into " + path_.string() + " again");
  toldFailed_ = false;
  return true;
}

// The file refused writes when the game started: try it again, and when it
// takes them, the progress made since goes into it.
bool KeyValueStore::reopenFile() {
  toldFailed_ = true;  // open() said so
  std::string problem;
  const std::optional<std::string> name = databaseName(path_, problem);
  if (!name) return false;
  auto file = std::make_unique<StoreDatabase>();
  if (file->open(*name, Access::Own).outcome != Outcome::Ready) return false;
  database_ = std::move(file);
  mode_ = Mode::Saving;
  failed_ = true;
  return saveUnsaved();
}

void KeyValueStore::beginAction() { ++actionDepth_; }

void KeyValueStore::endAction() {
  if (actionDepth_ > 0 && --actionDepth_ == 0 && flushWanted_) flush();
}

}  // namespace engine
