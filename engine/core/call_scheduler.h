#pragma once
// Calls scheduled by name after a delay of game time, cancellable by name.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class CallScheduler {
public:
  // Room for the calls a busy scene keeps pending at once, so scheduling in
  // play does not grow the list a call at a time from the heap.
  static constexpr size_t kReserved = 256;
  CallScheduler() { calls_.reserve(kReserved); }

  // `repeat` > 0 calls again every `repeat` seconds until cancelled.
  void schedule(Component* owner, std::string name, double dueTime, double repeat, std::function<void()> call);
  void cancel(const Component* owner, std::string_view name);
  void cancelAll(const Component* owner);
  bool isPending(const Component* owner, std::string_view name) const;
  size_t count() const { return calls_.size(); }

  // Makes every call that is due by `now`, earliest first (ties in the order
  // they were scheduled). Calls scheduled during the pass wait for the next
  // one, whatever their delay.
  void advance(double now);

private:
  struct Call {
    Component* owner;
    std::string name;
    double due;
    double repeat;
    uint64_t order;  // ties between calls due at once; a repeat goes behind on each turn
    uint64_t made;   // when it was scheduled, in the same count
    std::function<void()> call;
  };
  std::vector<Call> calls_;
  uint64_t nextOrder_ = 0;
  // No call is due before this: most frames make no call, and need not look
  // through the pending ones to find that out.
  double earliest_ = 0.0;
};

}  // namespace engine
