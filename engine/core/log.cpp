/*
 * Stores lines while capture is on and echoes them while echoing is on, each independently; ending
 * capture discards stored lines.
 */
#include "engine/core/log.h"

namespace engine {

void Log::write(std::string_view line) {
  if (capture_) lines_.emplace_back(line);
  if (echoing()) echo_(line);
}

void Log::setCapture(bool on) {
  capture_ = on;
  if (!on) lines_.clear();
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace engine
