#pragma once
// The character selection screen, a scene of its own: the player steps left
// and right through the characters, the camera glides to each, five stat
// bars climb to its values; a locked character is unlocked for coins, a
// rewarded video earns coins, and select goes back to the game scene with the
// chosen index stored under "v".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec3.h"

namespace engine {
class AudioSource;
class Image;
class Label;
class SceneObject;
}  // namespace engine

class VehicleSelection1 : public engine::Component {
public:
  static inline VehicleSelection1* inst = nullptr;
  static constexpr const char* kGameScene = "Scene1";
  static constexpr const char* kVolumeKey = "volume";

  engine::SceneObject* AdPanel = nullptr;
  engine::SceneObject* CoinSelection1 = nullptr;
  engine::SceneObject* CoinSelection2 = nullptr;
  engine::SceneObject* CoinSelection3 = nullptr;
  engine::SceneObject* CoinSelection4 = nullptr;
  engine::SceneObject* CoinSelection5 = nullptr;
  engine::SceneObject* loadingScreen = nullptr;
  engine::SceneObject* leftButton = nullptr;
  engine::SceneObject* rightButton = nullptr;
  engine::SceneObject* selectButton = nullptr;
  engine::SceneObject* buyBtn = nullptr;
  engine::Label* totalEarningTxt = nullptr;
  engine::SceneObject* unlockDialog = nullptr;
  engine::SceneObject* insuficientCash = nullptr;
  bool isLocked = false;
  std::vector<engine::SceneObject*> List;
  int32_t Vehicle2Price = 0;
  int32_t Vehicle3Price = 0;
  int32_t Vehicle4Price = 0;
  int32_t Vehicle5Price = 0;
  int32_t Vehicle6Price = 0;
  int32_t selectedVehicle = 0;
  int32_t BikeCount = 1;
  std::vector<engine::SceneObject*> Car_Specs;
  engine::Image* Bar1 = nullptr;
  engine::Image* bar2 = nullptr;
  engine::Image* bar3 = nullptr;
  engine::Image* bar4 = nullptr;
  engine::Image* bar5 = nullptr;
  engine::AudioSource* click = nullptr;
  engine::AudioSource* background = nullptr;
  // What the player reads about the selected character: its name, and for
  // a locked one its price on the buy button and in the unlock dialog.
  std::vector<std::string> characterNames;
  engine::Label* nameTxt = nullptr;
  engine::Label* priceTxt = nullptr;
  engine::Label* unlockTxt = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void LeftButton();
  void RightButton();
  void BuyButton();
  void yesButton();
  void noButton();
  void OKButton();
  void unlockFunction();
  void NextButton();
  void HomeButton();
  void VideoAd();
  void setlbCoin(int32_t numCoin);

  // "Vehicle" and k + 1: 1 once character k is unlocked.
  static std::string unlockKey(int32_t k);
  static bool isUnlocked(int32_t k);
  // The coin price of character k (1 to 5); character 0 costs nothing.
  int32_t priceOf(int32_t k) const;

  // How the screen presents one stat position (1 to 5): where the camera
  // glides and turns to, how fast the bars climb, and at what fill each bar
  // is set to its value.
  struct Presentation {
    engine::Vec3 cameraTarget;
    float yaw;
    float step;
    std::array<float, 5> threshold;
    std::array<float, 5> value;
  };
  static const Presentation* presentationOf(int32_t position);
  // One frame of a bar: it climbs by the step, and once at its threshold it
  // is its value (a fill is held within 0 and 1).
  static float nextFill(float fill, float step, float threshold, float value);

private:
  engine::Routine Delay();
  void showArrows();
  void showLock();
  void describe();
  void present();
  void highlight(int32_t position);
  void glideCamera(const Presentation& p);
  void step(int32_t by);
  void playClick();
  std::array<engine::Image*, 5> bars() const;

  bool silenced_ = false;  // the listener is held at 0 by Delay
};
