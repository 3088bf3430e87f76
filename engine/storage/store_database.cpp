#include "engine/storage/internal/store_database.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {

// Another program on the same file holds its write lock from a save's first
// write to its commit; waiting this long rides that out without freezing the
// game for good when the other never lets go.
constexpr int kBusyTimeoutMs = 1000;

// Keys and values are bound as parameters, never spliced into the text below.
// IF NOT EXISTS: two games that find the same new file empty both create the
// table, and the second must find it made, not take the file for damaged.
constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS entries ("
                                     " key TEXT PRIMARY KEY NOT NULL,"
                                     " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
                                     ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM entries WHERE key = ?1";
constexpr const char* kUpsert = "INSERT INTO entries (key, value) VALUES (?1, ?2)"
                                " ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM entries WHERE key = ?1";

// An empty view may carry a null pointer, which SQLite would bind as NULL
// instead of as empty text.
int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
  return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Leaves a statement ready for its next use, with no view of the caller's text kept.
void finish(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

std::string columnText(sqlite3_stmt* statement) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  return text ? std::string(text, sqlite3_column_bytes(statement, 0)) : std::string();
}

// A file name as the path of a "file:" address: what would end or bend the
// path is written as %HH.
std::string uriPath(const std::string& name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '%' || c == '?' || c == '#' || byte < 0x21 || byte >= 0x7f) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

StoreDatabase::~StoreDatabase() {
  for (sqlite3_stmt* statement : {select_, upsert_, remove_, begin_, commit_}) sqlite3_finalize(statement);
  sqlite3_close_v2(handle_);
}

bool StoreDatabase::isFailure(int result) {
  return result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE;
}

std::string StoreDatabase::message() const { return handle_ ? sqlite3_errmsg(handle_) : "out of memory"; }

// Only SQLite's own verdict that the file is damaged, or not a database,
// makes it unreadable. A full disk, a read-only file or folder, an I/O error
// or a file that cannot be opened says nothing about the progress inside.
StoreDatabase::Attempt StoreDatabase::failure(int result, const std::string& what) const {
  switch (result & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return {Outcome::Unreadable, what + message()};
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {Outcome::InUse, what + message()};
    default: return {Outcome::Unwritable, what + message()};
  }
}

int StoreDatabase::prepare(const char* sql, sqlite3_stmt** statement) {
  return sqlite3_prepare_v3(handle_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
}

// Runs a statement of the opening checks and keeps the first column of its first row.
int StoreDatabase::queryFirst(const char* sql, std::string* first) {
  sqlite3_stmt* statement = nullptr;
  int result = sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr);
  if (result == SQLITE_OK) result = sqlite3_step(statement);
  if (result == SQLITE_ROW && first) *first = columnText(statement);
  sqlite3_finalize(statement);
  return result;
}

StoreDatabase::Attempt StoreDatabase::open(const std::string& name, Access access) {
  const int flags =
      (access == Access::Own ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX;
  const int result = sqlite3_open_v2(name.c_str(), &handle_, flags, nullptr);
  if (result != SQLITE_OK) return failure(result, "cannot open: ");
  sqlite3_busy_timeout(handle_, kBusyTimeoutMs);
  // Closing a connection would otherwise checkpoint its write-ahead log into
  // the file and delete it, even when the file turns out not to be ours.
  sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return access == Access::Own ? checkOwn() : checkPeek(name);
}

StoreDatabase::Attempt StoreDatabase::checkOwn() {
  // A store the game cannot save into would lose every run's progress unseen.
  if (sqlite3_db_readonly(handle_, "main") == 1) return {Outcome::Unwritable, "the file cannot be written"};
  // Nothing is written to the file before it is known to be ours.
  std::string verdict;
  int result = queryFirst("PRAGMA quick_check", &verdict);
  if (result != SQLITE_ROW) return failure(result, "");
  if (verdict != "ok") return {Outcome::Unreadable, "damaged: " + verdict};
  std::string objects;
  result = queryFirst("SELECT count(*) FROM sqlite_master", &objects);
  if (result != SQLITE_ROW) return failure(result, "");
  // A database with nothing in it (a new or zero-byte file) becomes a fresh
  // store, its table made under the write-ahead log like every later write.
  if (objects == "0" && (result = makeKeyTable()) != SQLITE_OK) return failure(result, "cannot create the key table: ");
  const Attempt prepared = prepareStatements();
  return prepared.outcome == Outcome::Ready ? setDurability() : prepared;
}

// A copy is read as it stands: no check writes, nothing is made.
StoreDatabase::Attempt StoreDatabase::checkPeek(const std::string& name) {
  int result = queryFirst("SELECT count(*) FROM entries", nullptr);
  if (result == SQLITE_ROW) return {Outcome::Ready, ""};
  // SQLite reads a database under a write-ahead log only with the log's
  // shared index beside it, which a full disk or a read-only folder may not
  // hold. With no log to read (none, or an empty one) the file alone is the
  // whole store, and SQLite can read it as a file that never changes.
  std::error_code ignored;
  const auto logSize = std::filesystem::file_size(name + "-wal", ignored);
  if (logSize != 0 && logSize != static_cast<std::uintmax_t>(-1)) return failure(result, "cannot read: ");
  sqlite3_close_v2(handle_);
  handle_ = nullptr;
  result = sqlite3_open_v2(("file:" + uriPath(name) + "?immutable=1").c_str(), &handle_,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (result == SQLITE_OK) result = queryFirst("SELECT count(*) FROM entries", nullptr);
  return result == SQLITE_ROW ? Attempt{Outcome::Ready, ""} : failure(result, "cannot read: ");
}

int StoreDatabase::makeKeyTable() {
  useWriteAheadLog();
  // In a transaction of its own, so that of two games making the table at
  // once, one waits for the other and then finds it there.
  int result = sqlite3_exec(handle_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (result == SQLITE_OK) result = sqlite3_exec(handle_, kCreateTable, nullptr, nullptr, nullptr);
  if (result == SQLITE_OK) result = sqlite3_exec(handle_, "COMMIT", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) rollback();
  return result;
}

// Preparing against a table of some other shape fails here, which is how a
// database that is not one of our stores is told apart.
StoreDatabase::Attempt StoreDatabase::prepareStatements() {
  const std::pair<const char*, sqlite3_stmt**> statements[] = {{kSelect, &select_},
                                                               {kUpsert, &upsert_},
                                                               {kDelete, &remove_},
                                                               {"BEGIN IMMEDIATE", &begin_},
                                                               {"COMMIT", &commit_}};
  for (auto [sql, statement] : statements) {
    const int result = prepare(sql, statement);
    if ((result & 0xff) == SQLITE_ERROR) return {Outcome::Unreadable, "no readable key table: " + message()};
    if (result != SQLITE_OK) return failure(result, "cannot read the key table: ");
  }
  return {Outcome::Ready, ""};
}

// A file system without shared memory keeps the rollback journal, and a
// store in memory has none; full synchronous commits are durable either way.
void StoreDatabase::useWriteAheadLog() { queryFirst("PRAGMA journal_mode = WAL", nullptr); }

StoreDatabase::Attempt StoreDatabase::setDurability() {
  useWriteAheadLog();
  const int result = sqlite3_exec(handle_, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (result != SQLITE_OK) return failure(result, "cannot set full synchronous commits: ");
  // The store is ours: closing it may fold the log back into the file.
  sqlite3_db_config(handle_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {Outcome::Ready, ""};
}

StoreDatabase::Attempt StoreDatabase::copyFrom(StoreDatabase& source) {
  sqlite3_backup* backup = sqlite3_backup_init(handle_, "main", source.handle_, "main");
  if (!backup) return failure(sqlite3_errcode(handle_), "cannot copy: ");
  const int stepped = sqlite3_backup_step(backup, -1);
  const int result = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) return source.failure(stepped, "cannot copy: ");
  return result == SQLITE_OK ? Attempt{Outcome::Ready, ""} : failure(result, "cannot copy: ");
}

std::optional<StoreDatabase::Value> StoreDatabase::get(std::string_view key, int& result) {
  std::optional<Value> value;
  result = bindText(select_, 1, key);
  if (result == SQLITE_OK && (result = sqlite3_step(select_)) == SQLITE_ROW) {
    // Only integers and texts are ever stored (the table's check says so).
    if (sqlite3_column_type(select_, 0) == SQLITE_INTEGER) value = sqlite3_column_int64(select_, 0);
    else value = columnText(select_);
  }
  finish(select_);
  return value;
}

std::map<std::string, StoreDatabase::Value> StoreDatabase::all(int& result) {
  std::map<std::string, Value> values;
  sqlite3_stmt* statement = nullptr;
  result = sqlite3_prepare_v2(handle_, "SELECT key, value FROM entries ORDER BY key", -1, &statement, nullptr);
  while (result == SQLITE_OK || result == SQLITE_ROW) {
    if ((result = sqlite3_step(statement)) != SQLITE_ROW) break;
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    std::string k = key ? std::string(key, sqlite3_column_bytes(statement, 0)) : std::string();
    if (sqlite3_column_type(statement, 1) == SQLITE_INTEGER) {
      values[std::move(k)] = sqlite3_column_int64(statement, 1);
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
      values[std::move(k)] = text ? std::string(text, sqlite3_column_bytes(statement, 1)) : std::string();
    }
  }
  sqlite3_finalize(statement);
  return values;
}

int StoreDatabase::change(sqlite3_stmt* statement, int bound) {
  int result = bound;
  if (result == SQLITE_OK && sqlite3_get_autocommit(handle_)) {
    result = sqlite3_step(begin_);
    sqlite3_reset(begin_);
  }
  if (result == SQLITE_OK || result == SQLITE_DONE) result = sqlite3_step(statement);
  finish(statement);
  return result;
}

int StoreDatabase::put(std::string_view key, const Value& value) {
  int bound = bindText(upsert_, 1, key);
  if (bound == SQLITE_OK)
    bound = std::holds_alternative<int64_t>(value) ? sqlite3_bind_int64(upsert_, 2, std::get<int64_t>(value))
                                                   : bindText(upsert_, 2, std::get<std::string>(value));
  return change(upsert_, bound);
}

int StoreDatabase::remove(std::string_view key) { return change(remove_, bindText(remove_, 1, key)); }

int StoreDatabase::commit() {
  if (sqlite3_get_autocommit(handle_)) return SQLITE_DONE;  // nothing pending
  const int result = sqlite3_step(commit_);
  sqlite3_reset(commit_);
  return result;
}

void StoreDatabase::rollback() {
  if (!sqlite3_get_autocommit(handle_)) sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
