// The progress record and its save records, for the console and the content.
#include "game/GameTypes.h"

#include "engine/core/type_builder.h"
#include "game/progress/Data.h"
#include "game/progress/ReadWriteFileText.h"

using engine::TypeRegistry;

namespace {

// Lists by hand what can be reached by name. The strings repeat the members' spelling, odd ones
// such as _linkAbititi included, and the compiler does not compare the two: after renaming a
// member, its string has to be changed here as well. A member added to Data is not registered
// until it gets a line of its own.
void registerProgress(TypeRegistry& registry) {
  // Data's members are static, so these are plain pointers to the one live set and no instance is
  // involved. Writing through a field pointer changes memory only: a new _CoinAll reaches the
  // store when SaveMoney runs, which is why the load and save methods are registered beside the
  // fields. The private bookkeeping of banked coins and gems is left out, since its addresses
  // cannot be taken from here. AddSaturated and RestoreDefaults are not registered either.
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

  // Only the two calls that take a name and answer with text are registered, not those that write
  // or touch files. GetStringFromStore shows a record as it is stored, before any parsing;
  // DisplayValues answers "" for every name.
  registry.add<ReadWriteFileText>("ReadWriteFileText")
      .method("GetStringFromStore", &ReadWriteFileText::GetStringFromStore)
      .method("DisplayValues", &ReadWriteFileText::DisplayValues);
}

}  // namespace

// Gives other files a way in, since registerProgress has internal linkage and cannot be called
// from outside.
void registerProgressTypes(TypeRegistry& registry) { registerProgress(registry); }
