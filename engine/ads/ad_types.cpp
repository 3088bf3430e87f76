/*
 * Gives the words for an advertisement kind; a value outside the enum falls through to
 * "advertisement".
 */
#include "engine/ads/ad_types.h"

namespace engine {

std::string_view adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded video";
  }
  return "advertisement";
}

}  // namespace engine
