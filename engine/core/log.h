#pragma once
// The debug log: plain lines that have no effect on the game. Tests capture
// them, the console echoes them ("log on"), a window build may print them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
  using Sink = std::function<void(std::string_view line)>;

  void write(std::string_view line);

  // Keeps every line from now on in lines(); tests read them back.
  void setCapture(bool on);
  const std::vector<std::string>& lines() const { return lines_; }
  void clear() { lines_.clear(); }
  bool contains(std::string_view text) const;

  // At most one echo sink (console or terminal); empty to switch it off.
  void setEcho(Sink sink) { echo_ = std::move(sink); }

private:
  bool capture_ = false;
  std::vector<std::string> lines_;
  Sink echo_;
};

}  // namespace engine
