#pragma once
// The small values the advertising networks hand to the game: what kind of
// advertisement, where a banner sits, what happened to a load or a show, and
// the full-screen overlay a window draws while an advertisement is up.
#include <string>
#include <string_view>

namespace engine {

enum class AdKind { Banner, Interstitial, Rewarded };

enum class BannerPosition { Top, Bottom };

std::string_view adKindName(AdKind kind);

// Why a load or a show did not happen, as a network reports it: a short code
// the game prints ("NO_FILL") and a sentence for people.
struct AdError {
  std::string code;
  std::string message;
};

// One thing that happened to one advertisement.
struct AdEvent {
  enum class Type { Loaded, FailedToLoad, FailedToShow, Opened, Completed, Skipped, Closed };

  Type type = Type::Loaded;
  std::string network;  // "A", "B" or "C"
  AdKind kind = AdKind::Interstitial;
  std::string placement;  // the unit or location the game named
  AdError error;          // FailedToLoad, FailedToShow
  int reward = 0;         // Completed
};

// The full-screen advertisement that is up, if any. Headless it closes on the
// next frame; a window draws it with its countdown and a close control.
struct AdOverlay {
  bool up = false;
  std::string network;
  AdKind kind = AdKind::Interstitial;
  std::string placement;
  bool testMode = true;
  double secondsLeft = 0;  // of the countdown, unscaled time
  // The close control is drawn: at once for a rewarded video (closing early
  // skips it), after the countdown for an interstitial.
  bool closable = false;
};

}  // namespace engine
