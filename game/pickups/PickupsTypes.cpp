// The pickups and the power-ups: what the track's pickups are and what they do.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/GameController.h"
#include "game/pickups/FinishCoinMarker.h"
#include "game/pickups/PowerupScript.h"
#include "game/audio/SoundGameController.h"
#include "game/pickups/PowerupsMainController.h"
#include "game/player/PlayerControler.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/ui/PanelMainController.h"

using engine::TypeRegistry;

namespace {

void registerPickup(TypeRegistry& registry) {
  // The values have a gap: Gem is 3 and there is no 2. PowerupScript passes the value as a plain
  // int to collectedPowerup, so renumbering the enum would change what the controller receives.
  registry.addEnum<PowerUps>(
      "PowerUps", {{"Currency", PowerUps::Currency}, {"ItemBonus", PowerUps::ItemBonus}, {"Gem", PowerUps::Gem}});
  // Many pickups share this type, and instance is simply the one that woke last. Settings and
  // running state are registered side by side: PUState is 1 from the catch on, and start
  // overwrites the controller pointers. fCatchRadius is compared with a squared distance, so 25
  // catches within 5 units; for coins, watch replaces it every frame with the controller's
  // fMangetismRadius.
  registry.add<PowerupScript>("PowerupScript")
      .instance(&PowerupScript::instance)
      .field("powerupType", &PowerupScript::powerupType)
      .field("frequency", &PowerupScript::frequency)
      .field("_PosFinishCoin", &PowerupScript::_PosFinishCoin)
      .field("tPlayer", &PowerupScript::tPlayer)
      .field("PUState", &PowerupScript::PUState)
      .field("StartTime", &PowerupScript::StartTime)
      .field("_GameController", &PowerupScript::_GameController)
      .field("hPowerupsMainController", &PowerupScript::hPowerupsMainController)
      .field("v3DistanceVector", &PowerupScript::v3DistanceVector)
      .field("fCatchRadius", &PowerupScript::fCatchRadius)
      .field("_PlayerController", &PowerupScript::_PlayerController)
      .field("moveFinish", &PowerupScript::moveFinish)
      .field("currencyType", &PowerupScript::currencyType)
      .method("initPowerupScript", &PowerupScript::initPowerupScript);
  // Depth is the marker's only setting, as it looks up its camera and rectangle anew each frame.
  registry.add<FinishCoinMarker>("FinishCoinMarker").field("depth", &FinishCoinMarker::depth);
}

void registerController(TypeRegistry& registry) {
  // Some names are spelled oddly, such as fPowerupTotalDurationDefaul, and the strings follow the
  // members exactly. Two fields are shared with the coins: fMangetismRadius is read by each
  // watching coin every frame, so a change reaches them all at once, and _DoubleCoin is rewritten
  // by each coin as it watches. It therefore describes the coin looked at last, which at a catch
  // is the one caught, because collectedPowerup is called in the same pass.
  registry.add<PowerupsMainController>("PowerupsMainController")
      .instance(&PowerupsMainController::instance)
      .field("_lbTest", &PowerupsMainController::_lbTest)
      .field("_ImgShowPower", &PowerupsMainController::_ImgShowPower)
      .field("_TotalPowerCoin", &PowerupsMainController::_TotalPowerCoin)
      .field("_TotalPowerCoinCurrent", &PowerupsMainController::_TotalPowerCoinCurrent)
      .field("_DoubleCoin", &PowerupsMainController::_DoubleCoin)
      .field("fMangetismRadius", &PowerupsMainController::fMangetismRadius)
      .field("fMagnetismDefaultRadius", &PowerupsMainController::fMagnetismDefaultRadius)
      .field("bPowerupStatus", &PowerupsMainController::bPowerupStatus)
      .field("fPowerupStartTime", &PowerupsMainController::fPowerupStartTime)
      .field("fPowerupTotalDuration", &PowerupsMainController::fPowerupTotalDuration)
      .field("fPowerupTotalDurationDefaul", &PowerupsMainController::fPowerupTotalDurationDefaul)
      .field("_GameControler", &PowerupsMainController::_GameControler)
      .field("_PlayerController", &PowerupsMainController::_PlayerController)
      .field("_SoundGameController", &PowerupsMainController::_SoundGameController)
      .field("_PowerUpEnable", &PowerupsMainController::_PowerUpEnable)
      .field("_PanelMainController", &PowerupsMainController::_PanelMainController)
      .field("_GaugeReady", &PowerupsMainController::_GaugeReady)
      .field("_PickupPop", &PowerupsMainController::_PickupPop)
      .method("collectedPowerup", &PowerupsMainController::collectedPowerup)
      .method("UsePowerUp", &PowerupsMainController::UsePowerUp)
      .method("StopDefence", &PowerupsMainController::StopDefence)
      .method("ResetPower", &PowerupsMainController::ResetPower);
}

}  // namespace

// The one entry point here; both helpers are local to this source. The pickup part comes first and
// adds the PowerUps enum ahead of the powerupType field that uses it.
void registerPickupsTypes(TypeRegistry& registry) {
  registerPickup(registry);
  registerController(registry);
}
