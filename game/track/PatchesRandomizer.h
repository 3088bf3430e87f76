#pragma once
// Which track piece comes next and where it stands. Every piece of both
// environments is made once when the scene starts; a run uses at most three
// of them at a time (previous, current, next), taken into use by activating
// and moving them to the end of the track and retired by deactivating them.
// After the start piece the numbers run through blocks of seven, each block
// played twice, then a new block is drawn with a new sky.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace engine {
class Label;
class SceneObject;
}  // namespace engine

class CheckPointsMain;
class ElementsGenerator;
class GameController;

class PatchesRandomizer : public engine::Component {
public:
  static inline PatchesRandomizer* instance = nullptr;

  std::vector<const engine::Template*> patchesTemplates;   // environment A
  std::vector<const engine::Template*> patchesTemplates2;  // environment B
  engine::SceneObject* _MapParent = nullptr;
  engine::SceneObject* _MapParent2 = nullptr;
  std::vector<engine::SceneObject*> _ListMapObj;
  std::vector<engine::SceneObject*> _ListMapObj2;
  bool ispatchtrue = true;  // environment A in use
  int32_t indexMap = 0;
  int32_t indexMap2 = 0;
  bool repeatPatch = true;                // the current block of seven is still to be played again
  std::vector<std::string> materialname;  // the skies drawn from
  engine::SceneObject* goPreviousPatch = nullptr;
  engine::SceneObject* goCurrentPatch = nullptr;
  engine::SceneObject* goNextPatch = nullptr;
  float fPatchDistanceRandomNext = 0.0f;    // world x where the path after the next piece begins
  float fPatchDistanceStartCurrent = 0.0f;  // world x where the current path begins
  float fPreviousTotalDistance = 0.0f;      // nominal lengths of this run's finished pieces
  engine::SceneObject* envHide = nullptr;
  engine::SceneObject* envPanel = nullptr;
  engine::SceneObject* insufficientCoinPanel = nullptr;
  engine::SceneObject* envChoose = nullptr;  // the trail-or-desert choice, once the desert is bought
  engine::Label* lbEnvInUse = nullptr;       // which of the two the next run takes
  GameController* _GameController = nullptr;
  CheckPointsMain* hCheckPointsMain = nullptr;
  ElementsGenerator* elementsGen = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  void InitMapStartGame();
  void createNewPatch();
  engine::SceneObject* getCurrentPatch() const { return goCurrentPatch; }
  engine::SceneObject* getNextPatch();
  float getCoveredDistance() const { return fPreviousTotalDistance; }
  void setPatchCurentWhenTurn(const std::string& CheckPointName);
  void changeEnv();
  void EnvPanel();
  void chooseEnv(int env);
  void envClose();
  static bool envBUnlocked();

  // The nominal length of the first path record in `patch` or below it.
  static float firstPathLength(engine::SceneObject* patch);

private:
  void clearPiece(engine::SceneObject* patch);
  void makeCopies(const std::vector<const engine::Template*>& templates, engine::SceneObject* parent,
                  std::vector<engine::SceneObject*>& list);
  void showEnvControls();
  int32_t& activeNumber();
  std::vector<engine::SceneObject*>& activeList();
  // The first inactive piece of the list in use numbered k, or null.
  engine::SceneObject* findFree(int32_t k);
  void instantiateStartPatch();
  void instantiateNextPatch(int32_t& k);

  void logPlaced(const engine::SceneObject& patch, std::string_view what);

  std::vector<engine::SceneObject*> retiring_;  // reused: no allocation a frame
  std::string logLine_;                         // reused likewise
};
