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
  // Whether the sink hears the lines: the player's "show debug log" switch
  // (wanted, on unless switched off) or the command line's --verbose
  // (forced, whatever the switch says).
  void setEchoWanted(bool on) { echoWanted_ = on; }
  void setEchoForced(bool on) { echoForced_ = on; }
  bool echoing() const { return echo_ && (echoWanted_ || echoForced_); }

private:
  bool echoWanted_ = true;
  bool echoForced_ = false;
  bool capture_ = false;
  std::vector<std::string> lines_;
  Sink echo_;
};

}  // namespace engine
