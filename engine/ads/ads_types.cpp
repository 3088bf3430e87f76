#include "engine/ads/ads_types.h"

#include "engine/ads/ads.h"
#include "engine/core/type_builder.h"

namespace engine {

void registerAdsTypes(TypeRegistry& registry) {
  if (registry.find(typeid(Ads))) return;  // once, however many engines a process makes
  registry.add<Ads>("Ads").method("isOverlayUp", &Ads::isOverlayUp).method("closeOverlay", &Ads::closeOverlay);
}

}  // namespace engine
