#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/GameController.h"
#include "game/pickups/PowerupScript.h"
#include "game/player/CheckTurnControler.h"
#include "game/player/CheckTurnFrontControler.h"
#include "game/player/PlayerControler.h"
#include "game/player/TutorialManager.h"
#include "game/progress/Data.h"
#include "game/progress/ReadWriteFileText.h"
#include "game/track/CheckPointsMain.h"
#include "game/track/CurrencyTypeScript.h"
#include "game/track/DestroyByTime.h"
#include "game/track/DestroyModelCoin.h"
#include "game/track/DestroyObstacle.h"
#include "game/track/ElementsGenerator.h"
#include "game/track/InitStructControler.h"
#include "game/track/MapScripts.h"
#include "game/track/ObjectPool.h"
#include "game/track/ObstacleScript.h"
#include "game/track/PathLineDrawer.h"
#include "game/track/PatchesRandomizer.h"

using engine::TypeRegistry;

namespace {

void registerProgress(TypeRegistry& registry) {
  registry.add<Data>("Data")
      .field("_linkMoney", &Data::_linkMoney)
      .field("_link1Run", &Data::_link1Run)
      .field("_linkTotal", &Data::_linkTotal)
      .field("_linkPowerUpActive", &Data::_linkPowerUpActive)
      .field("_linkAbititi", &Data::_linkAbititi)
      .field("_linkUniliti", &Data::_linkUniliti)
      .field("_linkLegendary", &Data::_linkLegendary)
      .field("_linkLegendaryCollect", &Data::_linkLegendaryCollect)
      .field("_linkMapActive", &Data::_linkMapActive)
      .field("_linkSetting", &Data::_linkSetting)
      .field("_CoinAll", &Data::_CoinAll)
      .field("_CoinCurrent", &Data::_CoinCurrent)
      .field("_GemAll", &Data::_GemAll)
      .field("_GemCurrent", &Data::_GemCurrent)
      .field("_Multiplier", &Data::_Multiplier)
      .field("_ItemBonusCurrent", &Data::_ItemBonusCurrent)
      .field("_ItemBonusScoreCurrent", &Data::_ItemBonusScoreCurrent)
      .field("_ScoreMax1Run", &Data::_ScoreMax1Run)
      .field("_Score1RunCurrent", &Data::_Score1RunCurrent)
      .field("_DistanceMax1Run", &Data::_DistanceMax1Run)
      .field("_Distance1RunCurrent", &Data::_Distance1RunCurrent)
      .field("_CoinMax1Run", &Data::_CoinMax1Run)
      .field("_GemMax1Run", &Data::_GemMax1Run)
      .field("_LoginTotal", &Data::_LoginTotal)
      .field("_DistanceTotal", &Data::_DistanceTotal)
      .field("_CoinTotal", &Data::_CoinTotal)
      .field("_GemTotal", &Data::_GemTotal)
      .field("_PricePowerUp", &Data::_PricePowerUp)
      .field("_ActivePowerUp", &Data::_ActivePowerUp)
      .field("_ChoosePowerUp", &Data::_ChoosePowerUp)
      .field("_PriceAbilities", &Data::_PriceAbilities)
      .field("_ValueAbilities", &Data::_ValueAbilities)
      .field("_PriceUtilities", &Data::_PriceUtilities)
      .field("_NumUtilities", &Data::_NumUtilities)
      .field("_LegendaryActive", &Data::_LegendaryActive)
      .field("_LegendaryCollect", &Data::_LegendaryCollect)
      .field("_SumLegendary", &Data::_SumLegendary)
      .field("_SumPower", &Data::_SumPower)
      .field("_SumAbititi", &Data::_SumAbititi)
      .field("_SumUniliti", &Data::_SumUniliti)
      .field("_IndexCurrentPageStore", &Data::_IndexCurrentPageStore)
      .field("_Music", &Data::_Music)
      .field("_Sound", &Data::_Sound)
      .method("LoadAll", &Data::LoadAll)
      .method("Reset", &Data::Reset)
      .method("LoadNumNew", &Data::LoadNumNew)
      .method("LoadMoney", &Data::LoadMoney)
      .method("SaveMoney", &Data::SaveMoney)
      .method("Load1Run", &Data::Load1Run)
      .method("Save1Run", &Data::Save1Run)
      .method("LoadTotalRun", &Data::LoadTotalRun)
      .method("SaveTotalRun", &Data::SaveTotalRun)
      .method("LoadPowerUpActive", &Data::LoadPowerUpActive)
      .method("SavePowerUpActive", &Data::SavePowerUpActive)
      .method("LoadAbilities", &Data::LoadAbilities)
      .method("SaveAbilities", &Data::SaveAbilities)
      .method("LoadUtilities", &Data::LoadUtilities)
      .method("SaveUtilities", &Data::SaveUtilities)
      .method("LoadLegendary", &Data::LoadLegendary)
      .method("SaveLegendary", &Data::SaveLegendary)
      .method("LoadLegendaryCollect", &Data::LoadLegendaryCollect)
      .method("SaveLegendaryCollect", &Data::SaveLegendaryCollect)
      .method("LoadSetting", &Data::LoadSetting)
      .method("SaveSetting", &Data::SaveSetting);

  registry.add<ReadWriteFileText>("ReadWriteFileText")
      .method("GetStringFromStore", &ReadWriteFileText::GetStringFromStore)
      .method("DisplayValues", &ReadWriteFileText::DisplayValues);
}

void registerCore(TypeRegistry& registry) {
  registry.add<GameState>("GameState")
      .field("_GameActive", &GameState::_GameActive)
      .field("_IsDie", &GameState::_IsDie)
      .field("_GamePause", &GameState::_GamePause);
  registry.add<UseItem>("UseItem")
      .field("_Multiplier", &UseItem::_Multiplier)
      .field("_CoinMeter", &UseItem::_CoinMeter)
      .field("_DoubleCoin", &UseItem::_DoubleCoin)
      .field("_PowerUp", &UseItem::_PowerUp)
      .field("_MegaHeadStart", &UseItem::_MegaHeadStart)
      .field("_HeadStart", &UseItem::_HeadStart)
      .field("_StubleProof", &UseItem::_StubleProof)
      .field("_ShowPickups", &UseItem::_ShowPickups)
      .field("_RunMultiplier", &UseItem::_RunMultiplier)
      .field("_PowerUpIndex", &UseItem::_PowerUpIndex);
  registry.add<GameController>("GameController")
      .instance(&GameController::instance)
      .field("_GameState", &GameController::_GameState)
      .field("_UseItem", &GameController::_UseItem)
      .field("_distanceNoti", &GameController::_distanceNoti)
      .method("isGamePaused", &GameController::isGamePaused);
}

void registerPlayer(TypeRegistry& registry) {
  registry.addEnum<StrafeDirection>(
      "StrafeDirection",
      {{"left", StrafeDirection::left}, {"right", StrafeDirection::right}, {"straight", StrafeDirection::straight}});
  registry.add<PlayerControler>("PlayerControler")
      .instance(&PlayerControler::instance)
      .field("tPlayer", &PlayerControler::tPlayer)
      .field("_DistanceForwardMax", &PlayerControler::_DistanceForwardMax)
      .field("fStartingWalkSpeed", &PlayerControler::fStartingWalkSpeed)
      .field("fCurrentWalkSpeed", &PlayerControler::fCurrentWalkSpeed);
  registry.add<TutorialManager>("TutorialManager")
      .instance(&TutorialManager::instance)
      .field("_isTuto", &TutorialManager::_isTuto);
  registry.add<CheckTurnFrontControler>("CheckTurnFrontControler")
      .instance(&CheckTurnFrontControler::instance)
      .field("player", &CheckTurnFrontControler::player)
      .field("_PatchRandom", &CheckTurnFrontControler::_PatchRandom);
  registry.add<CheckTurnControler>("CheckTurnControler")
      .instance(&CheckTurnControler::instance)
      .field("_PatchRandom", &CheckTurnControler::_PatchRandom)
      .field("player", &CheckTurnControler::player)
      .field("_IsRotation", &CheckTurnControler::_IsRotation)
      .field("_angleChange", &CheckTurnControler::_angleChange)
      .field("_angleCount", &CheckTurnControler::_angleCount)
      .field("_GameController", &CheckTurnControler::_GameController)
      .field("_Tuto", &CheckTurnControler::_Tuto);
}

void registerPaths(TypeRegistry& registry) {
  registry.addEnum<MapType>("MapType", {{"None", MapType::None},
                                        {"Simple", MapType::Simple},
                                        {"Mutil", MapType::Mutil},
                                        {"Ro_TT", MapType::Ro_TT},
                                        {"Ro_TL", MapType::Ro_TL},
                                        {"Ro_TR", MapType::Ro_TR}});
  registry.add<MapScripts>("MapScripts")
      .field("_CheckTurnCollider", &MapScripts::_CheckTurnCollider)
      .field("_CenterObj", &MapScripts::_CenterObj)
      .field("_Finish", &MapScripts::_Finish)
      .field("_MapType", &MapScripts::_MapType)
      .field("Index", &MapScripts::Index);
  registry.add<PathLineDrawer>("PathLineDrawer")
      .field("Parameterized_CPPositions", &PathLineDrawer::Parameterized_CPPositions)
      .field("fPathLength", &PathLineDrawer::fPathLength)
      .field("fPathLengthReality", &PathLineDrawer::fPathLengthReality)
      .method("SetCPValues", &PathLineDrawer::SetCPValues);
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

void registerSequence(TypeRegistry& registry) {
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
      .method("EnvPanel", &PatchesRandomizer::EnvPanel);
  registry.add<ObjectPool>("ObjectPool")
      .instance(&ObjectPool::instance)
      .field("objectTemplates", &ObjectPool::objectTemplates)
      .field("pooledObjects", &ObjectPool::pooledObjects)
      .field("amountToBuffer", &ObjectPool::amountToBuffer)
      .field("defaultBufferAmount", &ObjectPool::defaultBufferAmount)
      .field("containerObject", &ObjectPool::containerObject);
}

void registerPlacement(TypeRegistry& registry) {
  registry.addEnum<ElementType>("ElementType", {{"SingleLaneObstacle", ElementType::SingleLaneObstacle},
                                                {"MultiLaneObstacle", ElementType::MultiLaneObstacle},
                                                {"Currency", ElementType::Currency},
                                                {"Powerup", ElementType::Powerup},
                                                {"Null", ElementType::Null}});
  registry.addEnum<Action>("Action", {{"Jump", Action::Jump}, {"Turn", Action::Turn}, {"Down", Action::Down}});
  registry.addEnum<CurrencyType>("CurrencyType", {{"Ordinary", CurrencyType::Ordinary},
                                                  {"Double", CurrencyType::Double},
                                                  {"ModelCoin", CurrencyType::ModelCoin}});
  registry.addEnum<PowerUps>("PowerUps",
                             {{"Currency", PowerUps::Currency}, {"ItemBonus", PowerUps::ItemBonus}, {"Gem", PowerUps::Gem}});
  registry.add<ObstacleScript>("ObstacleScript")
      .field("obstacleAreaType", &ObstacleScript::obstacleAreaType)
      .field("_Action", &ObstacleScript::_Action)
      .field("frequency", &ObstacleScript::frequency);
  registry.add<CurrencyTypeScript>("CurrencyTypeScript")
      .field("_CurrencyType", &CurrencyTypeScript::_CurrencyType)
      .field("_ListMaterial", &CurrencyTypeScript::_ListMaterial)
      .field("_MeshRenderer", &CurrencyTypeScript::_MeshRenderer);
  registry.add<PowerupScript>("PowerupScript")
      .instance(&PowerupScript::instance)
      .field("powerupType", &PowerupScript::powerupType)
      .field("frequency", &PowerupScript::frequency)
      .field("PUState", &PowerupScript::PUState)
      .field("StartTime", &PowerupScript::StartTime)
      .field("v3DistanceVector", &PowerupScript::v3DistanceVector)
      .field("fCatchRadius", &PowerupScript::fCatchRadius)
      .field("moveFinish", &PowerupScript::moveFinish)
      .method("initPowerupScript", &PowerupScript::initPowerupScript);
  registry.add<DestroyObstacle>("DestroyObstacle")
      .field("_Distance", &DestroyObstacle::_Distance)
      .field("_PlayerController", &DestroyObstacle::_PlayerController);
  registry.add<DestroyModelCoin>("DestroyModelCoin")
      .field("_Distance", &DestroyModelCoin::_Distance)
      .field("_PlayerController", &DestroyModelCoin::_PlayerController);
  registry.add<DestroyByTime>("DestroyByTime")
      .field("_TimeOut", &DestroyByTime::_TimeOut)
      .field("_timeStart", &DestroyByTime::_timeStart);
  registry.add<InitStructControler>("InitStructControler")
      .field("_StrucEnable", &InitStructControler::_StrucEnable)
      .field("_MinDistanceInit", &InitStructControler::_MinDistanceInit)
      .field("_InitEnable", &InitStructControler::_InitEnable)
      .field("_Player", &InitStructControler::_Player)
      .field("_IsInstance", &InitStructControler::_IsInstance)
      .field("_Tuto", &InitStructControler::_Tuto)
      .method("InitStruct", &InitStructControler::InitStruct);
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

void registerGameTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerProgress(TypeRegistry::global());
  registerCore(TypeRegistry::global());
  registerPlayer(TypeRegistry::global());
  registerPaths(TypeRegistry::global());
  registerSequence(TypeRegistry::global());
  registerPlacement(TypeRegistry::global());
}
