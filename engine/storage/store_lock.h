#pragma once
// The advisory lock a running game holds on its data folder's store: a lock
// file beside the store, locked for as long as the game runs. A second game
// started on the same folder finds it taken and leaves the store alone. The
// lock goes with the process, however it ends; the file itself stays.
#include <filesystem>

namespace engine {

class StoreLock {
public:
  enum class State {
    Held,         // this game holds it
    HeldByOther,  // another running game holds it
    Unavailable,  // no lock can be taken here (the file cannot be made, or locks are not supported)
  };

  // Takes the lock on "<store>.lock" without waiting.
  static StoreLock take(const std::filesystem::path& store);

  StoreLock() = default;
  StoreLock(StoreLock&& other) noexcept;
  StoreLock& operator=(StoreLock&& other) noexcept;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock();

  State state() const { return state_; }
  const std::filesystem::path& file() const { return file_; }

private:
  void release();

  int descriptor_ = -1;
  State state_ = State::Unavailable;
  std::filesystem::path file_;
};

}  // namespace engine
