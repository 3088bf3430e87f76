#pragma once
// What the autopilot's runs come to: one JSON line a finished run as it
// ends, and a last line with the totals (the run cut short by the end of
// the session counts there, with death "none").
#include <cstdint>
#include <map>
#include <ostream>
#include <string>

#include "autopilot.h"

class AutoplayReport {
public:
  explicit AutoplayReport(std::ostream& out) : out_(out) {}

  void runEnded(const Autopilot::Run& run);
  void printTotals(const Autopilot& autopilot);

  static std::string line(const Autopilot::Run& run);

private:
  void add(const Autopilot::Run& run);

  std::ostream& out_;
  int runs_ = 0;
  int64_t distance_ = 0, score_ = 0, coins_ = 0, gems_ = 0, bonuses_ = 0;
  std::map<std::string, int> deaths_;
};
