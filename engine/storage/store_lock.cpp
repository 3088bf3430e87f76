#include "engine/storage/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace engine {

StoreLock StoreLock::take(const std::filesystem::path& store) {
  StoreLock lock;
  lock.file_ = store.string() + ".lock";
  lock.descriptor_ = ::open(lock.file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock.descriptor_ < 0) return lock;
  // flock, not fcntl: its locks belong to the open file, so two stores opened
  // by one process exclude each other as two games do.
  if (::flock(lock.descriptor_, LOCK_EX | LOCK_NB) == 0) {
    lock.state_ = State::Held;
    return lock;
  }
  lock.state_ = errno == EWOULDBLOCK ? State::HeldByOther : State::Unavailable;
  lock.release();
  return lock;
}

StoreLock::StoreLock(StoreLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      state_(std::exchange(other.state_, State::Unavailable)),
      file_(std::move(other.file_)) {}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    state_ = std::exchange(other.state_, State::Unavailable);
    file_ = std::move(other.file_);
  }
  return *this;
}

StoreLock::~StoreLock() { release(); }

// Closing the file lets the lock go.
void StoreLock::release() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
}

}  // namespace engine
