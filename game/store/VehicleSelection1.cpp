#include "game/store/VehicleSelection1.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_time.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/vector_ops.h"
#include "engine/platform/engine.h"
#include "engine/render/camera.h"
#include "engine/storage/store.h"
#include "engine/storage/store_transaction.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ads/AdmobAds.h"
#include "game/progress/Data.h"
#include "game/store/Levels.h"

namespace {

// The camera glides and turns by this many times the frame time.
constexpr float kGlide = 3.0f;
// At the last position the fifth bar never shows more than this.
constexpr float kLastBarCap = 0.9f;
constexpr float kSilentSeconds = 2.0f;
constexpr int32_t kSixthPosition = 6;

// Positions 1 to 5; the sixth character is shown from the fifth position.
constexpr std::array<VehicleSelection1::Presentation, 5> kPresentations = {{
    {{0, 0, -6}, 0, 0.01f, {0.3f, 0.1f, 0.6f, 0.6f, 0.6f}, {0.3f, 0.3f, 0.6f, 0.6f, 0.6f}},
    {{150, -6, 0}, 25, 0.1f, {0.4f, 0.3f, 0.5f, 0.5f, 0.5f}, {1.0f, 0.9f, 1.2f, 1.3f, 1.3f}},
    {{300, 0, -6}, 0, 0.01f, {0.6f, 0.5f, 0.8f, 0.8f, 0.8f}, {0.6f, 0.5f, 0.8f, 0.8f, 0.8f}},
    {{450, 0, -6}, 0, 0.01f, {0.7f, 0.8f, 0.9f, 0.9f, 0.9f}, {0.7f, 0.8f, 0.9f, 0.9f, 0.9f}},
    {{600, 0, -6}, 0, 0.01f, {0.7f, 0.8f, 0.9f, 0.9f, 0.9f}, {0.7f, 0.8f, 0.9f, 0.9f, 0.9f}},
}};

void show(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

// ---------------------------------------------------------------- life

void VehicleSelection1::awake() {
  if (background && Data::_Music) background->play();
}

void VehicleSelection1::start() {
  show(AdPanel, false);
  show(loadingScreen, false);
  inst = this;
  Data::LoadMoney();
  engine::Store::setInt(unlockKey(0), 1);
  engine::Store::flush();
  isLocked = false;
  setlbCoin(Data::_CoinAll);
  if (engine::Store::getInt(kVolumeKey, 0) == 0) startRoutine("Delay", Delay());
}

void VehicleSelection1::onDestroy() {
  // Leaving within the silent seconds must not take the silence along into
  // the game scene.
  if (silenced_) engine::AudioListener::setVolume(1);
  if (inst == this) inst = nullptr;
}

engine::Routine VehicleSelection1::Delay() {
  engine::AudioListener::setVolume(0);
  silenced_ = true;
  co_await engine::WaitSeconds{kSilentSeconds};
  engine::AudioListener::setVolume(1);
  silenced_ = false;
}

void VehicleSelection1::update() {
  showArrows();
  showLock();
  describe();
  setlbCoin(Data::_CoinAll);
  present();
}

// ---------------------------------------------------------------- every frame

void VehicleSelection1::showArrows() {
  const int32_t min = 0;
  const int32_t max = static_cast<int32_t>(List.size()) - 1;
  if (selectedVehicle > min && selectedVehicle < max) {
    show(leftButton, true);
    show(rightButton, true);
  }
  if (selectedVehicle == min) {
    show(leftButton, false);
    show(rightButton, true);
  }
  if (selectedVehicle == max) {
    show(rightButton, false);
    show(leftButton, true);
  }
}

void VehicleSelection1::showLock() {
  // Each button is switched once a frame: switching the buy button off and
  // on again in the same frame would drop a finger's press on it.
  isLocked = !isUnlocked(selectedVehicle);
  show(buyBtn, isLocked);
  show(selectButton, !isLocked);
}

void VehicleSelection1::describe() {
  const size_t k = static_cast<size_t>(selectedVehicle);
  const std::string name = k < characterNames.size() ? characterNames[k] : "Character " + std::to_string(k + 1);
  const std::string price = std::to_string(priceOf(selectedVehicle));
  if (nameTxt) nameTxt->text = name;
  if (priceTxt) priceTxt->text = price;
  if (unlockTxt) unlockTxt->text = "Unlock " + name + " for " + price + " coins?";
}

void VehicleSelection1::present() {
  const Presentation* p = presentationOf(BikeCount);
  if (!p) {
    // The sixth character stands at the fifth position: the camera still
    // goes there (a quick run of presses would otherwise leave it halfway,
    // looking at nobody), and the highlights and bars stay as they are.
    if (BikeCount == kSixthPosition) glideCamera(kPresentations.back());
    return;
  }
  highlight(BikeCount);
  glideCamera(*p);
  const std::array<engine::Image*, 5> all = bars();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i]) all[i]->fillAmount = nextFill(all[i]->fillAmount, p->step, p->threshold[i], p->value[i]);
  if (BikeCount == 5 && bar5) bar5->fillAmount = std::min(bar5->fillAmount, kLastBarCap);
}

void VehicleSelection1::highlight(int32_t position) {
  const std::array<engine::SceneObject*, 5> all = {CoinSelection1, CoinSelection2, CoinSelection3, CoinSelection4,
                                                   CoinSelection5};
  for (int32_t i = 0; i < 5; ++i) show(all[i], i + 1 == position);
}

void VehicleSelection1::glideCamera(const Presentation& p) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Transform& t = camera->transform();
  const float factor = engine::Time::deltaTime() * kGlide;
  t.setPosition(engine::lerp(t.position(), p.cameraTarget, factor));
  t.setRotation(engine::slerp(t.rotation(), engine::Quat::fromEuler({0, p.yaw, 0}), factor));
}

const VehicleSelection1::Presentation* VehicleSelection1::presentationOf(int32_t position) {
  if (position < 1 || position > static_cast<int32_t>(kPresentations.size())) return nullptr;
  return &kPresentations[static_cast<size_t>(position - 1)];
}

float VehicleSelection1::nextFill(float fill, float step, float threshold, float value) {
  const float grown = std::clamp(fill + step, 0.0f, 1.0f);
  return grown >= threshold ? std::clamp(value, 0.0f, 1.0f) : grown;
}

std::array<engine::Image*, 5> VehicleSelection1::bars() const { return {Bar1, bar2, bar3, bar4, bar5}; }

// ---------------------------------------------------------------- buttons

void VehicleSelection1::LeftButton() { step(-1); }

void VehicleSelection1::RightButton() { step(+1); }

void VehicleSelection1::step(int32_t by) {
  // The arrow at an end is hidden; a press that reaches it all the same
  // (the console) must not carry the index past the characters.
  const int32_t next = selectedVehicle + by;
  if (next < 0 || next >= static_cast<int32_t>(List.size())) return;
  selectedVehicle = next;
  BikeCount = selectedVehicle + 1;
  for (engine::SceneObject* card : Car_Specs) show(card, false);
  if (static_cast<size_t>(selectedVehicle) < Car_Specs.size())
    show(Car_Specs[static_cast<size_t>(selectedVehicle)], true);
  playClick();
}

void VehicleSelection1::BuyButton() {
  playClick();
  show(unlockDialog, true);
}

void VehicleSelection1::yesButton() {
  playClick();
  unlockFunction();
  setlbCoin(Data::_CoinAll);
  show(unlockDialog, false);
}

void VehicleSelection1::noButton() {
  playClick();
  show(unlockDialog, false);
}

void VehicleSelection1::OKButton() {
  playClick();
  show(insuficientCash, false);
}

void VehicleSelection1::unlockFunction() {
  const int32_t k = selectedVehicle;
  if (k < 1 || k > 5) return;
  // The dialog is only offered for a locked character; a second unlock
  // would take the price again for nothing.
  if (isUnlocked(k)) return;
  const int32_t price = priceOf(k);
  if (Data::_CoinAll < price) {
    show(insuficientCash, true);
    return;
  }
  engine::StoreTransaction unlock;  // the character and the coins it cost are one purchase
  Data::_CoinAll -= price;
  engine::Store::setInt(unlockKey(k), 1);
  Data::SaveMoney();
  unlock.commit();
}

void VehicleSelection1::NextButton() {
  playClick();
  if (!isUnlocked(selectedVehicle)) return;
  show(loadingScreen, true);
  if (background) background->stop();
  // The game scene is built at the start of the next frame, with "v" stored by then.
  engine::SceneManager::loadScene(kGameScene);
  engine::Store::setInt(Levels::kChosenKey, selectedVehicle);
  engine::Store::flush();
}

void VehicleSelection1::HomeButton() {
  playClick();
  show(loadingScreen, true);
  engine::SceneManager::loadScene(kGameScene);
  if (background) background->stop();
}

void VehicleSelection1::VideoAd() {
  playClick();
  if (AdmobAds::instance) AdmobAds::instance->ShowVideoAd();
}

void VehicleSelection1::setlbCoin(int32_t numCoin) {
  if (totalEarningTxt) totalEarningTxt->text = std::to_string(numCoin);
}

void VehicleSelection1::playClick() {
  if (click && Data::_Sound) click->play();
}

// ---------------------------------------------------------------- records

std::string VehicleSelection1::unlockKey(int32_t k) { return "Vehicle" + std::to_string(k + 1); }

bool VehicleSelection1::isUnlocked(int32_t k) { return engine::Store::getInt(unlockKey(k), 0) == 1; }

int32_t VehicleSelection1::priceOf(int32_t k) const {
  const std::array<int32_t, 5> prices = {Vehicle2Price, Vehicle3Price, Vehicle4Price, Vehicle5Price, Vehicle6Price};
  return k >= 1 && k <= 5 ? prices[static_cast<size_t>(k - 1)] : 0;
}
