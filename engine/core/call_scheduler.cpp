#include "engine/core/call_scheduler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_time.h"

namespace engine {

namespace {
// A due time as a lower bound: one that is not a number is due at once
// (it compares as not later than any time).
double boundOf(double due) { return std::isnan(due) ? -std::numeric_limits<double>::infinity() : due; }
}  // namespace

void CallScheduler::schedule(Component* owner, std::string name, double dueTime, double repeat,
                             std::function<void()> call) {
  const uint64_t order = nextOrder_++;
  if (calls_.empty() || !(dueTime >= earliest_)) earliest_ = boundOf(dueTime);
  calls_.push_back({owner, std::move(name), dueTime, repeat, order, order, std::move(call)});
}

void CallScheduler::cancel(const Component* owner, std::string_view name) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void CallScheduler::cancelAll(const Component* owner) {
  std::erase_if(calls_, [&](const Call& c) { return c.owner == owner; });
}

bool CallScheduler::isPending(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return c.owner == owner && c.name == name; });
}

void CallScheduler::advance(double now) {
  // A call made by a call waits for the next frame even with no delay: one
  // that schedules itself again at once would otherwise keep this loop, and
  // the game, inside one frame for ever. A repeating call keeps catching up.
  if (calls_.empty() || earliest_ > now + GameTime::kEpsilon) return;
  const uint64_t firstMadeDuringPass = nextOrder_;
  for (;;) {
    // The earliest due call; calls cancelled by a call are gone on the next
    // turn of this loop.
    auto due = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->due > now + GameTime::kEpsilon || it->made >= firstMadeDuringPass) continue;
      if (due == calls_.end() || it->due < due->due || (it->due == due->due && it->order < due->order)) due = it;
    }
    if (due == calls_.end()) {
      earliest_ = std::numeric_limits<double>::infinity();
      for (const Call& c : calls_) earliest_ = std::min(earliest_, boundOf(c.due));
      return;
    }
    std::function<void()> call;
    if (due->repeat > 0) {
      call = due->call;
      due->due += due->repeat;
      due->order = nextOrder_++;
    } else {
      call = std::move(due->call);
      // Which call goes first depends on the due times and the order alone,
      // not on where a call sits in the list: the last one fills the gap.
      if (due != calls_.end() - 1) *due = std::move(calls_.back());
      calls_.pop_back();
    }
    call();
  }
}

}  // namespace engine
