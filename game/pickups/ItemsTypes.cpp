// The pre-run item panel.
#include "game/GameTypes.h"

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"
#include "game/pickups/PanelItemScipts.h"
#include "game/player/PlayerControler.h"

using engine::TypeRegistry;

// Ties the panel's members to the names the registry knows them by. Each string equals the C++
// name, but the compiler does not check that: after a rename in C++ the old string still builds,
// and anything that looks the member up by name depends on the string alone.
void registerItemsTypes(TypeRegistry& registry) {
  // The instance entry takes the address of the static pointer, not its value, so it can be
  // registered while no panel exists yet; awake fills the pointer later and onDestroy empties it.
  // The private helpers are not listed, so a boost used by name still enters through its Use
  // method and passes mayUse before a gem is paid.
  registry.add<PanelItemScipts>("PanelItemScipts")
      .instance(&PanelItemScipts::instance)
      .field("_lbNumGem", &PanelItemScipts::_lbNumGem)
      .field("_2bNumGem", &PanelItemScipts::_2bNumGem)
      .field("_ShowUseItem", &PanelItemScipts::_ShowUseItem)
      .field("_ImgUseItem", &PanelItemScipts::_ImgUseItem)
      .field("_ImgItem", &PanelItemScipts::_ImgItem)
      .field("_ListLbNumItem", &PanelItemScipts::_ListLbNumItem)
      .field("_ListItemAbilities", &PanelItemScipts::_ListItemAbilities)
      .field("_ListItemUtilities", &PanelItemScipts::_ListItemUtilities)
      .field("_GameController", &PanelItemScipts::_GameController)
      .field("_PlayerController", &PanelItemScipts::_PlayerController)
      .field("_Board", &PanelItemScipts::_Board)
      .method("ItemSort", &PanelItemScipts::ItemSort)
      .method("ShowNumGem", &PanelItemScipts::ShowNumGem)
      .method("ShowUseItem", &PanelItemScipts::ShowUseItem)
      .method("UseItemMultiplier", &PanelItemScipts::UseItemMultiplier)
      .method("UseItemCoinMeter", &PanelItemScipts::UseItemCoinMeter)
      .method("UseDoubleCoin", &PanelItemScipts::UseDoubleCoin)
      .method("UsePowerUp", &PanelItemScipts::UsePowerUp)
      .method("UseMegaHeadStart", &PanelItemScipts::UseMegaHeadStart)
      .method("UseHeadStart", &PanelItemScipts::UseHeadStart)
      .method("UseStubleProof", &PanelItemScipts::UseStubleProof)
      .method("UseShowPickups", &PanelItemScipts::UseShowPickups)
      .method("UseRunMultiplier", &PanelItemScipts::UseRunMultiplier);
}
