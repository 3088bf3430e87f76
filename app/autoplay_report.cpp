/*
 * Prints each run as one JSON line while adding it to running sums, which printTotals closes with
 * a totals object. That call belongs at the end: it also prints and counts the run still going.
 */
#include "autoplay_report.h"

#include <sstream>

std::string AutoplayReport::line(const Autopilot::Run& run) {
  std::ostringstream s;
  s << "{\"run\":" << run.number << ",\"distance\":" << run.distance << ",\"score\":" << run.score
    << ",\"coins\":" << run.coins << ",\"gems\":" << run.gems << ",\"bonuses\":" << run.bonuses << ",\"death\":\""
    << run.death << "\",\"slip\":" << (run.slip ? "true" : "false") << ",\"corners\":" << run.corners;
  // The key is left out when nothing was near, so a reader must treat it as optional.
  if (!run.killer.empty()) s << ",\"killer\":\"" << run.killer << "\"";
  s << "}";
  return s.str();
}

void AutoplayReport::add(const Autopilot::Run& run) {
  ++runs_;
  distance_ += run.distance;
  score_ += run.score;
  coins_ += run.coins;
  gems_ += run.gems;
  bonuses_ += run.bonuses;
  ++deaths_[run.death];
}

void AutoplayReport::runEnded(const Autopilot::Run& run) {
  add(run);
  out_ << line(run) << "\n" << std::flush;
}

void AutoplayReport::printTotals(const Autopilot& autopilot) {
  Autopilot::Run unfinished;
  if (autopilot.runInProgress(&unfinished)) runEnded(unfinished);
  out_ << "{\"totals\":{\"runs\":" << runs_ << ",\"distance\":" << distance_ << ",\"score\":" << score_
       << ",\"coins\":" << coins_ << ",\"gems\":" << gems_ << ",\"bonuses\":" << bonuses_ << ",\"deaths\":{";
  bool first = true;
  // The fixed list gives these causes their keys in a steady order; operator[] supplies 0 for one
  // that never happened.
  for (const char* cause : {"crash", "capture", "corner", "none"}) {
    out_ << (first ? "" : ",") << "\"" << cause << "\":" << deaths_[cause];
    first = false;
  }
  out_ << "}}}\n";
}
