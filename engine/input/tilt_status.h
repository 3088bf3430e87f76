#pragma once
// What steers the character sideways on this device, as the window found
// out: the tilt, or, where the device gives none (no motion sensor, the
// sensor refused, a page that may not read it), a drag across the screen.
// The game reads it to tell the player, who would otherwise tilt a phone
// that does nothing.
#include <cstdint>
#include <string>

namespace engine {

class TiltStatus {
public:
  enum class Steering : uint8_t { Tilt, Drag };

  // `why`: why there is no tilt, said to the player ("this browser has no
  // motion sensor"); empty with Steering::Tilt.
  static void set(Steering steering, std::string why);
  static Steering steering() { return steering_; }
  static const std::string& why() { return why_; }
  // Grows with every change, so a reader sees each one once.
  static uint64_t revision() { return revision_; }

private:
  static inline Steering steering_ = Steering::Tilt;
  static inline std::string why_;
  static inline uint64_t revision_ = 0;
};

}  // namespace engine
