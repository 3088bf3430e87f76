#pragma once
// One connection to a store's database with its prepared statements: the part
// of the key-value store that speaks SQLite, and how it judges a file when it
// opens it. Only the storage module uses it; SQLite's names stay in the source.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDatabase {
public:
  // What opening a file found.
  enum class Outcome {
    Ready,       // the store is open and ours, ready to save in
    Unreadable,  // SQLite finds the file damaged, or it is not one of our stores: set it aside
    InUse,       // another program holds it: leave it alone
    Unwritable,  // it cannot be written now (full disk, read-only, no room for its files): keep it
  };
  struct Attempt {
    Outcome outcome;
    std::string reason;
  };
  // Own: read and write, the key table made if the database is empty.
  // Peek: read only, nothing made or changed, for a copy of the progress.
  enum class Access { Own, Peek };

  using Value = std::variant<int64_t, std::string>;

  StoreDatabase() = default;
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;
  ~StoreDatabase();  // rolls back whatever was not committed

  // `name` is an absolute file name or ":memory:".
  Attempt open(const std::string& name, Access access);
  // Makes this database (one in memory) a copy of `source`, which is read
  // as one consistent snapshot.
  Attempt copyFrom(StoreDatabase& source);

  // The value under `key`: found, absent (nullopt, result SQLITE_DONE) or a
  // failure (nullopt, the result code).
  std::optional<Value> get(std::string_view key, int& result);
  // Writes inside the pending transaction, which the first write opens. A
  // write that fails is undone by SQLite (the statement, or for the gravest
  // failures the whole transaction).
  int put(std::string_view key, const Value& value);
  int remove(std::string_view key);
  // Every key with its value, in key order; a failure's result code in `result`.
  std::map<std::string, Value> all(int& result);
  // Commits the pending transaction; SQLITE_DONE when nothing is pending.
  int commit();
  void rollback();

  std::string message() const;
  static bool isFailure(int result);

private:
  int prepare(const char* sql, sqlite3_stmt** statement);
  int queryFirst(const char* sql, std::string* first);
  Attempt failure(int result, const std::string& what) const;
  Attempt checkOwn();
  Attempt checkPeek(const std::string& name);
  int makeKeyTable();
  Attempt prepareStatements();
  Attempt setDurability();
  void useWriteAheadLog();
  int change(sqlite3_stmt* statement, int bound);

  sqlite3* handle_ = nullptr;
  // Prepared once, reused for every call.
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
};

}  // namespace engine
