#include "engine/storage/key_value_store.h"

#include <sqlite3.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Another game running on the same store holds its write lock from a save's
// first write to its flush; waiting this long rides that out without freezing
// the game for good when the other never lets go.
constexpr int kBusyTimeoutMs = 1000;

// Keys and values are bound as parameters, never spliced into the text below.
constexpr const char* kCreateTable =
    "CREATE TABLE entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, value) VALUES (?1, ?2)"
    " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

enum class Outcome {
  Ready,       // the store is open and ours
  Unreadable,  // the file is not one of our stores: set it aside
  InUse,       // another process holds it: leave it alone
  Failed,      // no store can be made here
};

struct Attempt {
  Outcome outcome;
  std::string reason;
};

// An empty view may carry a null pointer, which SQLite would bind as NULL
// instead of as empty text.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

// Leaves a statement ready for its next use, with no view of the caller's text kept.
void finish(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

std::string columnText(sqlite3_stmt* statement) {
  // An integer value comes out as its decimal text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  return text ? std::string(text, sqlite3_column_bytes(statement, 0)) : std::string();
}

// Only the whole text counts: "12 coins" is not 12.
std::optional<int64_t> parseInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool isFailure(int result) { return result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE; }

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

// Moves the file (and what SQLite keeps beside it) to a name no earlier
// set-aside holds. A write-ahead log left behind would otherwise be replayed
// into, or thrown away by, the fresh store that takes the file's place.
fs::path setAside(const fs::path& file, std::error_code& error) {
  const std::string base = file.string() + ".unreadable-" + timeStamp();
  fs::path aside = base;
  for (int counter = 2; takenWithCompanions(aside); ++counter) aside = base + "-" + std::to_string(counter);
  fs::rename(file, aside, error);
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
std::optional<std::string> databaseName(const fs::path& file, std::string& notice) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) {
    notice = oneLine("store: cannot make the folder " + file.parent_path().string() + ": " + error.message());
    return std::nullopt;
  }
  fs::path name = fs::absolute(file, error);
  if (error) {
    notice = oneLine("store: cannot resolve " + file.string() + ": " + error.message());
    return std::nullopt;
  }
  return name.string();
}

}  // namespace

struct KeyValueStore::Database {
  sqlite3* handle = nullptr;
  // Prepared once, reused for every call.
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    for (sqlite3_stmt* statement : {select, upsert, remove, begin, commit}) sqlite3_finalize(statement);
    sqlite3_close_v2(handle);  // rolls back whatever was not committed
  }

  std::string message() const { return handle ? sqlite3_errmsg(handle) : "out of memory"; }

  Attempt failure(int result, const std::string& what) const {
    Outcome outcome = Outcome::Unreadable;
    switch (result & 0xff) {
      case SQLITE_BUSY:
      case SQLITE_LOCKED: outcome = Outcome::InUse; break;
      case SQLITE_NOMEM: outcome = Outcome::Failed; break;
      default: break;
    }
    return {outcome, what + message()};
  }

  int prepare(const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
  }

  // Runs a statement of the opening checks and keeps the first column of its first row.
  int queryFirst(const char* sql, std::string* first) {
    sqlite3_stmt* statement = nullptr;
    int result = sqlite3_prepare_v2(handle, sql, -1, &statement, nullptr);
    if (result == SQLITE_OK) result = sqlite3_step(statement);
    if (result == SQLITE_ROW) *first = columnText(statement);
    sqlite3_finalize(statement);
    return result;
  }

  Attempt open(const std::string& name) {
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int result = sqlite3_open_v2(name.c_str(), &handle, kFlags, nullptr);
    if (result != SQLITE_OK) return failure(result, "cannot open: ");
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    // Closing a connection would otherwise checkpoint its write-ahead log into
    // the file and delete it, even when the file turns out not to be ours.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // A store the game cannot save into would lose every run's progress unseen.
    if (sqlite3_db_readonly(handle, "main") == 1) return {Outcome::Unreadable, "the file cannot be written"};

    // Nothing is written to the file before it is known to be ours.
    std::string verdict;
    result = queryFirst("PRAGMA quick_check", &verdict);
    if (result != SQLITE_ROW) return failure(result, "");
    if (verdict != "ok") return {Outcome::Unreadable, "damaged: " + verdict};
    std::string objects;
    result = queryFirst("SELECT count(*) FROM sqlite_master", &objects);
    if (result != SQLITE_ROW) return failure(result, "");
    // A database with nothing in it (a new or zero-byte file) becomes a fresh
    // store, its table made under the write-ahead log like every later write.
    if (objects == "0") {
      useWriteAheadLog();
      if ((result = sqlite3_exec(handle, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failure(result, "cannot create the key table: ");
    }
    // Preparing against a table of some other shape fails here, which is how a
    // database that is not one of our stores is told apart.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kSelect, &select}, {kUpsert, &upsert}, {kDelete, &remove}, {"BEGIN IMMEDIATE", &begin}, {"COMMIT", &commit}};
    for (auto [sql, statement] : statements)
      if ((result = prepare(sql, statement)) != SQLITE_OK) return failure(result, "no readable key table: ");
    return setDurability();
  }

  // A file system without shared memory keeps the rollback journal, and a
  // store in memory has none; full synchronous commits are durable either way.
  void useWriteAheadLog() {
    std::string mode;
    queryFirst("PRAGMA journal_mode = WAL", &mode);
  }

  Attempt setDurability() {
    useWriteAheadLog();
    int result = sqlite3_exec(handle, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (result != SQLITE_OK) return failure(result, "cannot set full synchronous commits: ");
    // The store is ours: closing it may fold the log back into the file.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {Outcome::Ready, ""};
  }

  // Finds the value under `key` and hands the row to `read` while it is current.
  // Gives SQLITE_ROW when found, SQLITE_DONE when absent, else the failure.
  template <class Read>
  int lookUp(std::string_view key, Read&& read) {
    int result = bindText(select, 1, key);
    if (result == SQLITE_OK && (result = sqlite3_step(select)) == SQLITE_ROW) read(select);
    finish(select);
    return result;
  }

  // Runs a bound write inside the pending transaction, opening it if needed.
  // A write that fails is undone by SQLite (the statement, or the whole
  // transaction for the gravest failures), so the store stays consistent.
  int change(sqlite3_stmt* statement, int bound) {
    int result = bound;
    if (result == SQLITE_OK && sqlite3_get_autocommit(handle)) {
      result = sqlite3_step(begin);
      sqlite3_reset(begin);
    }
    if (result == SQLITE_OK || result == SQLITE_DONE) result = sqlite3_step(statement);
    finish(statement);
    return result;
  }

  int flush() {
    if (sqlite3_get_autocommit(handle)) return SQLITE_DONE;  // nothing pending
    // A commit that fails leaves the transaction open, or SQLite rolls it
    // back; either way the next flush sees the true state.
    int result = sqlite3_step(commit);
    sqlite3_reset(commit);
    return result;
  }
};

KeyValueStore::KeyValueStore(std::unique_ptr<Database> database, fs::path path)
    : database_(std::move(database)), path_(std::move(path)) {}

KeyValueStore::~KeyValueStore() { flush(); }

std::unique_ptr<KeyValueStore> KeyValueStore::open(const fs::path& file, std::string* notice) {
  std::string unused;
  std::string& say = notice ? *notice : unused;
  say.clear();
  const std::optional<std::string> name = databaseName(file, say);
  if (!name) return nullptr;
  const bool existed = isThere(file);

  auto database = std::make_unique<Database>();
  const Attempt first = database->open(*name);
  if (first.outcome == Outcome::Ready)
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database), file));
  if (first.outcome == Outcome::InUse) {
    say = oneLine("store: " + file.string() + " is in use by another process (" + first.reason + "); left it alone");
    return nullptr;
  }
  if (!existed || first.outcome == Outcome::Failed) {
    say = oneLine("store: cannot create " + file.string() + ": " + first.reason);
    return nullptr;
  }
  database.reset();  // closed before its file moves
  return startAfresh(file, *name, first.reason, say);
}

std::unique_ptr<KeyValueStore> KeyValueStore::startAfresh(const fs::path& file, const std::string& name,
                                                          const std::string& reason, std::string& notice) {
  std::error_code error;
  const fs::path aside = setAside(file, error);
  if (error) {
    notice = oneLine("store: " + file.string() + " could not be read (" + reason + ") nor moved aside to " +
                     aside.string() + ": " + error.message());
    return nullptr;
  }
  auto database = std::make_unique<Database>();
  const Attempt fresh = database->open(name);
  if (fresh.outcome != Outcome::Ready) {
    notice = oneLine("store: moved unreadable " + file.string() + " to " + aside.string() +
                     " but cannot create a fresh store: " + fresh.reason);
    return nullptr;
  }
  notice = oneLine("store: " + file.string() + " could not be read (" + reason + "); moved it to " +
                   aside.string() + " and started a fresh store");
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database), file));
}

std::unique_ptr<KeyValueStore> KeyValueStore::openInMemory() {
  auto database = std::make_unique<Database>();
  if (database->open(":memory:").outcome != Outcome::Ready) return nullptr;
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(database), {}));
}

fs::path KeyValueStore::defaultFolder() {
  // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "runner";
  const char* home = std::getenv("HOME");
  if (home && *home) return fs::path(home) / ".local" / "share" / "runner";
  return fs::path(".") / "runner-data";
}

bool KeyValueStore::succeeded(int result) const {
  if (!isFailure(result)) return true;
  lastError_ = database_->message();
  return false;
}

bool KeyValueStore::hasKey(std::string_view key) const {
  const int result = database_->lookUp(key, [](sqlite3_stmt*) {});
  return succeeded(result) && result == SQLITE_ROW;
}

std::string KeyValueStore::getString(std::string_view key) const {
  std::string text;
  succeeded(database_->lookUp(key, [&](sqlite3_stmt* row) { text = columnText(row); }));
  return text;
}

int64_t KeyValueStore::getInt(std::string_view key, int64_t fallback) const {
  int64_t value = fallback;
  succeeded(database_->lookUp(key, [&](sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) == SQLITE_INTEGER)
      value = sqlite3_column_int64(row, 0);
    else if (sqlite3_column_type(row, 0) == SQLITE_TEXT)
      value = parseInteger(columnText(row)).value_or(fallback);
  }));
  return value;
}

bool KeyValueStore::setString(std::string_view key, std::string_view value) {
  sqlite3_stmt* upsert = database_->upsert;
  int bound = bindText(upsert, 1, key);
  if (bound == SQLITE_OK) bound = bindText(upsert, 2, value);
  return succeeded(database_->change(upsert, bound));
}

bool KeyValueStore::setInt(std::string_view key, int64_t value) {
  sqlite3_stmt* upsert = database_->upsert;
  int bound = bindText(upsert, 1, key);
  if (bound == SQLITE_OK) bound = sqlite3_bind_int64(upsert, 2, value);
  return succeeded(database_->change(upsert, bound));
}

bool KeyValueStore::deleteKey(std::string_view key) {
  sqlite3_stmt* remove = database_->remove;
  return succeeded(database_->change(remove, bindText(remove, 1, key)));
}

bool KeyValueStore::flush() { return succeeded(database_->flush()); }

}  // namespace engine
