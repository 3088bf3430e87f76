// The track: paths, the piece sequence, the pool, placement and spawn points.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/ui/label.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/player/PlayerControler.h"
#include "game/player/TutorialManager.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/track/DestroyByTime.h"
#include "game/track/DestroyModelCoin.h"
#include "game/track/DestroyObstacle.h"
#include "game/track/ElementsGenerator.h"
#include "game/track/InitStructControler.h"
#include "game/track/MapScripts.h"
#include "game/track/MapType.h"
#include "game/track/ObjectPool.h"
#include "game/track/ObstacleScript.h"
#include "game/track/PatchesRandomizer.h"
#include "game/track/PathLineDrawer.h"

using engine::TypeRegistry;

namespace {

// Fills the registry by chained calls: add opens a type under a string name, and each field or
// method call ties another string to a member pointer. The strings are separate from the C++
// names, so renaming a member leaves its registered name as it was, and a member with no line here
// is not registered by this function.
void registerPaths(TypeRegistry& registry) {
  // Shares its table with mapTypeName(), so the registered names and the printed ones cannot drift
  // apart. A kind added to the enum but not to that table would be printed as "None".
  registry.addEnum<MapType>("MapType", kMapTypeNames);
  // Index is what the piece sequence searches by; a piece without this component counts as -1. The
  // height of _Finish becomes the y at which the piece is laid as the next one, or 0 when it is
  // not set.
  registry.add<MapScripts>("MapScripts")
      .field("_CheckTurnCollider", &MapScripts::_CheckTurnCollider)
      .field("_CenterObj", &MapScripts::_CenterObj)
      .field("_Finish", &MapScripts::_Finish)
      .field("_MapType", &MapScripts::_MapType)
      .field("Index", &MapScripts::Index);
  // SetCPValues rewrites the control points and fPathLengthReality but leaves fPathLength alone,
  // so a new bake does not change the length PatchesRandomizer places pieces by. With fewer than
  // two checkpoints it returns before writing anything. It also flattens every checkpoint to y =
  // 0.
  registry.add<PathLineDrawer>("PathLineDrawer")
      .field("Parameterized_CPPositions", &PathLineDrawer::Parameterized_CPPositions)
      .field("fPathLength", &PathLineDrawer::fPathLength)
      .field("fPathLengthReality", &PathLineDrawer::fPathLengthReality)
      .method("SetCPValues", &PathLineDrawer::SetCPValues);
  // setChildGroups is overloaded: PatchesRandomizer also calls it with a checkpoint name. The cast
  // picks the form without arguments, since the bare address would be ambiguous. A new run calls
  // setChildGroups, SetCurrentPatchCPs and SetNextPatchCPs in that order. fPathLength is static,
  // so its address is a plain float pointer and not a member pointer.
  registry.add<CheckPointsMain>("CheckPointsMain")
      .instance(&CheckPointsMain::instance)
      .field("fPathLength", &CheckPointsMain::fPathLength)
      .field("fNextPathLength", &CheckPointsMain::fNextPathLength)
      .field("CurrentAngle", &CheckPointsMain::CurrentAngle)
      .field("CurrentDir", &CheckPointsMain::CurrentDir)
      .field("Current_MidPoint", &CheckPointsMain::Current_MidPoint)
      .field("CPPositions", &CheckPointsMain::CPPositions)
      .field("NextCPPositions", &CheckPointsMain::NextCPPositions)
      .field("WaypointAngle", &CheckPointsMain::WaypointAngle)
      .field("CurrentPercent", &CheckPointsMain::CurrentPercent)
      .field("goCPsGroup", &CheckPointsMain::goCPsGroup)
      .field("goNextCPsGroup", &CheckPointsMain::goNextCPsGroup)
      .field("tCPsGroup", &CheckPointsMain::tCPsGroup)
      .field("tNextCPsGroup", &CheckPointsMain::tNextCPsGroup)
      .field("hPatchesRandomizer", &CheckPointsMain::hPatchesRandomizer)
      .method("getCurrentAngle", &CheckPointsMain::getCurrentAngle)
      .method("getCurrentDirection", &CheckPointsMain::getCurrentDirection)
      .method("getCurrentMidPoint", &CheckPointsMain::getCurrentMidPoint)
      .method("getWaypointAngle", &CheckPointsMain::getWaypointAngle)
      .method("getCurrentWSPointBasedOnPercent", &CheckPointsMain::getCurrentWSPointBasedOnPercent)
      .method("getNextWSPointBasedOnPercent", &CheckPointsMain::getNextWSPointBasedOnPercent)
      .method("setChildGroups", static_cast<void (CheckPointsMain::*)()>(&CheckPointsMain::setChildGroups))
      .method("SetCurrentPatchCPs", static_cast<void (CheckPointsMain::*)()>(&CheckPointsMain::SetCurrentPatchCPs))
      .method("SetNextPatchCPs", &CheckPointsMain::SetNextPatchCPs);
}

// The sequence and the pool are registered together; a new run leans on both, handing coins and
// obstacles back to the pool before it lays its first pieces.
void registerSequence(TypeRegistry& registry) {
  // ispatchtrue decides which counter and list are live: indexMap with _ListMapObj, or indexMap2
  // with _ListMapObj2. The live counter holds the number of the piece laid last. At 7 with
  // repeatPatch set, createNewPatch takes it back to 0 and lays piece 1 again; at the next 7 it
  // draws a block, and a draw of 2 gives 14 and then piece 15. setPatchCurentWhenTurn adds the
  // length of whichever piece is current at the call, so its order against createNewPatch matters.
  // chooseEnv ignores values other than 0 and 1, and 1 until the desert is bought.
  registry.add<PatchesRandomizer>("PatchesRandomizer")
      .instance(&PatchesRandomizer::instance)
      .field("patchesTemplates", &PatchesRandomizer::patchesTemplates)
      .field("patchesTemplates2", &PatchesRandomizer::patchesTemplates2)
      .field("_MapParent", &PatchesRandomizer::_MapParent)
      .field("_MapParent2", &PatchesRandomizer::_MapParent2)
      .field("_ListMapObj", &PatchesRandomizer::_ListMapObj)
      .field("_ListMapObj2", &PatchesRandomizer::_ListMapObj2)
      .field("ispatchtrue", &PatchesRandomizer::ispatchtrue)
      .field("indexMap", &PatchesRandomizer::indexMap)
      .field("indexMap2", &PatchesRandomizer::indexMap2)
      .field("repeatPatch", &PatchesRandomizer::repeatPatch)
      .field("materialname", &PatchesRandomizer::materialname)
      .field("goPreviousPatch", &PatchesRandomizer::goPreviousPatch)
      .field("goCurrentPatch", &PatchesRandomizer::goCurrentPatch)
      .field("goNextPatch", &PatchesRandomizer::goNextPatch)
      .field("fPatchDistanceRandomNext", &PatchesRandomizer::fPatchDistanceRandomNext)
      .field("fPatchDistanceStartCurrent", &PatchesRandomizer::fPatchDistanceStartCurrent)
      .field("fPreviousTotalDistance", &PatchesRandomizer::fPreviousTotalDistance)
      .field("envHide", &PatchesRandomizer::envHide)
      .field("envPanel", &PatchesRandomizer::envPanel)
      .field("envChoose", &PatchesRandomizer::envChoose)
      .field("lbEnvInUse", &PatchesRandomizer::lbEnvInUse)
      .field("insufficientCoinPanel", &PatchesRandomizer::insufficientCoinPanel)
      .field("_GameController", &PatchesRandomizer::_GameController)
      .field("hCheckPointsMain", &PatchesRandomizer::hCheckPointsMain)
      .field("elementsGen", &PatchesRandomizer::elementsGen)
      .method("InitMapStartGame", &PatchesRandomizer::InitMapStartGame)
      .method("createNewPatch", &PatchesRandomizer::createNewPatch)
      .method("getCurrentPatch", &PatchesRandomizer::getCurrentPatch)
      .method("getNextPatch", &PatchesRandomizer::getNextPatch)
      .method("getCoveredDistance", &PatchesRandomizer::getCoveredDistance)
      .method("setPatchCurentWhenTurn", &PatchesRandomizer::setPatchCurentWhenTurn)
      .method("changeEnv", &PatchesRandomizer::changeEnv)
      .method("chooseEnv", &PatchesRandomizer::chooseEnv)
      .method("envClose", &PatchesRandomizer::envClose)
      .method("EnvPanel", &PatchesRandomizer::EnvPanel);
  // objectTemplates, amountToBuffer and pooledObjects run parallel by kind. With four templates,
  // amounts of 10 and 5 and the default of 3, the stock is 10 + 5 + 3 + 3 = 21. The templates must
  // be complete before start(), which sizes pooledObjects to match them; a kind added later would
  // have no list. Lending and taking back are not registered here.
  registry.add<ObjectPool>("ObjectPool")
      .instance(&ObjectPool::instance)
      .field("objectTemplates", &ObjectPool::objectTemplates)
      .field("pooledObjects", &ObjectPool::pooledObjects)
      .field("amountToBuffer", &ObjectPool::amountToBuffer)
      .field("defaultBufferAmount", &ObjectPool::defaultBufferAmount)
      .field("containerObject", &ObjectPool::containerObject);
}

// The enums are registered ahead of the components; ObstacleScript, for one, has a field of type
// ElementType and one of type Action.
void registerPlacement(TypeRegistry& registry) {
  // These names are written out by hand, with no shared table as MapType has, so a new enumerator
  // needs its own entry here.
  registry.addEnum<ElementType>("ElementType", {{"SingleLaneObstacle", ElementType::SingleLaneObstacle},
                                                {"MultiLaneObstacle", ElementType::MultiLaneObstacle},
                                                {"Currency", ElementType::Currency},
                                                {"Powerup", ElementType::Powerup},
                                                {"Null", ElementType::Null}});
  // Each name is paired with its enumerator, so the order of this list does not set the numbers:
  // "Down" stands for 2 wherever it is listed.
  registry.addEnum<Action>("Action", {{"Jump", Action::Jump}, {"Turn", Action::Turn}, {"Down", Action::Down}});
  registry.addEnum<CurrencyType>(
      "CurrencyType",
      {{"Ordinary", CurrencyType::Ordinary}, {"Double", CurrencyType::Double}, {"ModelCoin", CurrencyType::ModelCoin}});
  // A component whose fields are left unset is a SingleLaneObstacle answered by a Jump, from the
  // initialisers in the class.
  registry.add<ObstacleScript>("ObstacleScript")
      .field("obstacleAreaType", &ObstacleScript::obstacleAreaType)
      .field("_Action", &ObstacleScript::_Action)
      .field("frequency", &ObstacleScript::frequency);
  registry.add<CurrencyTypeScript>("CurrencyTypeScript")
      .field("_CurrencyType", &CurrencyTypeScript::_CurrencyType)
      .field("_ListMaterial", &CurrencyTypeScript::_ListMaterial)
      .field("_MeshRenderer", &CurrencyTypeScript::_MeshRenderer);
  registry.add<DestroyObstacle>("DestroyObstacle")
      .field("_Distance", &DestroyObstacle::_Distance)
      .field("_PlayerController", &DestroyObstacle::_PlayerController);
  registry.add<DestroyModelCoin>("DestroyModelCoin")
      .field("_Distance", &DestroyModelCoin::_Distance)
      .field("_PlayerController", &DestroyModelCoin::_PlayerController);
  registry.add<DestroyByTime>("DestroyByTime")
      .field("_TimeOut", &DestroyByTime::_TimeOut)
      .field("_timeStart", &DestroyByTime::_timeStart);
  // _IsInstance is state of the run rather than a setting: InitMapStartGame sets it to false on
  // the spawn points of every piece in both lists, inactive ones included. A value written to one
  // of them by name lasts no longer than the next new run.
  registry.add<InitStructControler>("InitStructControler")
      .field("_StrucEnable", &InitStructControler::_StrucEnable)
      .field("_MinDistanceInit", &InitStructControler::_MinDistanceInit)
      .field("_InitEnable", &InitStructControler::_InitEnable)
      .field("_Player", &InitStructControler::_Player)
      .field("_IsInstance", &InitStructControler::_IsInstance)
      .field("_Tuto", &InitStructControler::_Tuto)
      .method("InitStruct", &InitStructControler::InitStruct);
  // PatchesRandomizer copies this instance pointer once, in its start(), and does not look it up
  // again as it does for CheckPointsMain. If the pointer is still null then, its elementsGen field
  // stays null.
  registry.add<ElementsGenerator>("ElementsGenerator")
      .instance(&ElementsGenerator::instance)
      .field("_ListCoinModel", &ElementsGenerator::_ListCoinModel)
      .field("layerMask", &ElementsGenerator::layerMask)
      .field("_ObstructLayerMask", &ElementsGenerator::_ObstructLayerMask)
      .field("_NodeDieLayerMask", &ElementsGenerator::_NodeDieLayerMask)
      .field("_NumPowerUp", &ElementsGenerator::_NumPowerUp)
      .field("_CoinDistanceInit", &ElementsGenerator::_CoinDistanceInit)
      .field("_CoinDisBetween", &ElementsGenerator::_CoinDisBetween)
      .field("_DistanceInitCoinWithPlayer", &ElementsGenerator::_DistanceInitCoinWithPlayer)
      .field("_PosInitCoin", &ElementsGenerator::_PosInitCoin)
      .field("_PosPlayerCurrentPatch", &ElementsGenerator::_PosPlayerCurrentPatch)
      .field("isStart", &ElementsGenerator::isStart)
      .field("hCheckPointsMain", &ElementsGenerator::hCheckPointsMain)
      .field("_PatchsRandomizer", &ElementsGenerator::_PatchsRandomizer)
      .field("_ObjectPool", &ElementsGenerator::_ObjectPool)
      .field("_PlayerController", &ElementsGenerator::_PlayerController)
      .field("_GameController", &ElementsGenerator::_GameController)
      .method("StartGame", &ElementsGenerator::StartGame)
      .method("getRandomElement", &ElementsGenerator::getRandomElement);
}

}  // namespace

// The one function here visible outside the file. The three helpers sit in the unnamed namespace,
// so a further group of types has to be called from here to be registered at all.
void registerTrackTypes(TypeRegistry& registry) {
  registerPaths(registry);
  registerSequence(registry);
  registerPlacement(registry);
}
