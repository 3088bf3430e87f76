// The sound controllers, the music and ambience, the menu's sound switches,
// the props that call out and the short-lived effects.
#include "engine/animation/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/ui/label.h"
#include "game/GameTypes.h"
#include "game/audio/AnimalSound.h"
#include "game/audio/BackgoundSoundControler.h"
#include "game/audio/EffectPool.h"
#include "game/audio/EffetcController.h"
#include "game/audio/EnemySound.h"
#include "game/audio/MonkeySound.h"
#include "game/audio/SnakeSound.h"
#include "game/audio/SoundControler.h"
#include "game/audio/SoundEffectPool.h"
#include "game/audio/SoundEnemy.h"
#include "game/audio/SoundEnemyController.h"
#include "game/audio/SoundGameController.h"
#include "game/audio/SoundObstructController.h"
#include "game/audio/SoundPlayerControler.h"
#include "game/audio/SoundSwitches.h"

using engine::TypeRegistry;

namespace {

// Registers the controllers that play the character's, enemies', pickups' and track's sounds. Each
// entry hands over the address of the static instance pointer, not its value, so it can be made
// while the pointer is still null, before awake() has set it. The quoted names are plain strings:
// the compiler does not tie them to the members, so renaming a member means changing its string by
// hand.
void registerEffectControllers(TypeRegistry& registry) {
  registry.add<SoundPlayerControler>("SoundPlayerControler")
      .instance(&SoundPlayerControler::instance)
      .field("EffectUrl", &SoundPlayerControler::EffectUrl)
      .field("audio", &SoundPlayerControler::audio)
      .field("audioOther", &SoundPlayerControler::audioOther)
      .method("PlayRun", &SoundPlayerControler::PlayRun)
      .method("PlayHurt", &SoundPlayerControler::PlayHurt)
      .method("PlayFall", &SoundPlayerControler::PlayFall)
      .method("PlayJump", &SoundPlayerControler::PlayJump)
      .method("PlayDuck", &SoundPlayerControler::PlayDuck)
      .method("playbutton", &SoundPlayerControler::playbutton)
      .method("StopSound", &SoundPlayerControler::StopSound)
      .method("Pause", &SoundPlayerControler::Pause);
  // The order of EffectUrl matters, as clips are picked by place: 1 is the chase loop, 2 the
  // flapping, 3 the pursuit and 4 the start, while this controller does not play place 0. The two
  // source fields may stay unset, because takeSources() fills a null one from the object's first
  // or second audio source.
  registry.add<SoundEnemyController>("SoundEnemyController")
      .instance(&SoundEnemyController::instance)
      .field("EffectUrl", &SoundEnemyController::EffectUrl)
      .field("audio", &SoundEnemyController::audio)
      .field("audioOther", &SoundEnemyController::audioOther)
      .method("PlayEvict", &SoundEnemyController::PlayEvict)
      .method("PlayFlapping", &SoundEnemyController::PlayFlapping)
      .method("PlayPersuit", &SoundEnemyController::PlayPersuit)
      .method("PlayStart", &SoundEnemyController::PlayStart)
      .method("Stop", &SoundEnemyController::Stop)
      .method("Pause", &SoundEnemyController::Pause);
  // EffectUrl needs six entries for all pickup sounds to be heard: a coin draws one of places 0 to
  // 4 and an item plays place 5. SoundControler keeps no pointer to this controller, so its
  // Pause() and OverGame() do not reach it.
  registry.add<SoundGameController>("SoundGameController")
      .instance(&SoundGameController::instance)
      .field("EffectUrl", &SoundGameController::EffectUrl)
      .field("audio", &SoundGameController::audio)
      .field("audioOther", &SoundGameController::audioOther)
      .method("PlayCollectCoin", &SoundGameController::PlayCollectCoin)
      .method("PlayCollectItem", &SoundGameController::PlayCollectItem)
      .method("Pause", &SoundGameController::Pause);
  // The props by the track end up here through their callOut(): AnimalSound calls Playanimal,
  // SnakeSound PlaySnake, SoundEnemy PlayEnemyJump and EnemySound PlayTreeJump. Those are direct
  // C++ calls, so renaming one of these methods touches the prop as well as the string.
  registry.add<SoundObstructController>("SoundObstructController")
      .instance(&SoundObstructController::instance)
      .field("EffectUrl", &SoundObstructController::EffectUrl)
      .field("audio", &SoundObstructController::audio)
      .method("Play_CarlivorousPlant", &SoundObstructController::Play_CarlivorousPlant)
      .method("PlayTreeJump", &SoundObstructController::PlayTreeJump)
      .method("PlayTream", &SoundObstructController::PlayTream)
      .method("PlayEnemyJump", &SoundObstructController::PlayEnemyJump)
      .method("PlayMonkey", &SoundObstructController::PlayMonkey)
      .method("Playanimal", &SoundObstructController::Playanimal)
      .method("PlaySnake", &SoundObstructController::PlaySnake)
      .method("EnemyCrash", &SoundObstructController::EnemyCrash)
      .method("PlayerAttack", &SoundObstructController::PlayerAttack)
      .method("CheckPlayTreeJump", &SoundObstructController::CheckPlayTreeJump)
      .method("CheckPlayTream", &SoundObstructController::CheckPlayTream)
      .method("Stop", &SoundObstructController::Stop)
      .method("Pause", &SoundObstructController::Pause);
}

void registerMusic(TypeRegistry& registry) {
  // Source numbers and clip places do not line up. The birds are audioOther1 but clip 0, the
  // background is audioMain but clip 2, and the snow is audioOther4 and clip 4. A scene that fills
  // these fields by hand has to follow both orders; a source left null is taken from the object's
  // own sources.
  registry.add<BackgoundSoundControler>("BackgoundSoundControler")
      .instance(&BackgoundSoundControler::instance)
      .field("EffectUrl", &BackgoundSoundControler::EffectUrl)
      .field("audioMain", &BackgoundSoundControler::audioMain)
      .field("audioOther1", &BackgoundSoundControler::audioOther1)
      .field("audioOther2", &BackgoundSoundControler::audioOther2)
      .field("audioOther3", &BackgoundSoundControler::audioOther3)
      .field("audioOther4", &BackgoundSoundControler::audioOther4)
      .method("PlayBird", &BackgoundSoundControler::PlayBird)
      .method("PlayStream", &BackgoundSoundControler::PlayStream)
      .method("PlayBackground", &BackgoundSoundControler::PlayBackground)
      .method("PlayCaveSound", &BackgoundSoundControler::PlayCaveSound)
      .method("PlaySnowSound", &BackgoundSoundControler::PlaySnowSound)
      .method("StopBackgroundMain", &BackgoundSoundControler::StopBackgroundMain)
      .method("StopBackgroundOther1", &BackgoundSoundControler::StopBackgroundOther1)
      .method("StopBackgroundOther2", &BackgoundSoundControler::StopBackgroundOther2)
      .method("StopBackgroundOther3", &BackgoundSoundControler::StopBackgroundOther3)
      .method("StopBackgroundOther4", &BackgoundSoundControler::StopBackgroundOther4)
      .method("Stop", &BackgoundSoundControler::Stop)
      .method("Pause", &BackgoundSoundControler::Pause);
  // SoundControler::start() overwrites these four pointers with the controllers' current
  // instances, so a value stored in them before that is lost.
  registry.add<SoundControler>("SoundControler")
      .instance(&SoundControler::instance)
      .field("_SoundPlayer", &SoundControler::_SoundPlayer)
      .field("_SoundBackground", &SoundControler::_SoundBackground)
      .field("_SoundEnemy", &SoundControler::_SoundEnemy)
      .field("_SoundObstruct", &SoundControler::_SoundObstruct)
      .method("OpenGame", &SoundControler::OpenGame)
      .method("StartGame", &SoundControler::StartGame)
      .method("OverGame", &SoundControler::OverGame)
      .method("Pause", &SoundControler::Pause)
      .method("SaveMe", &SoundControler::SaveMe);
  registry.add<SoundSwitches>("SoundSwitches")
      .instance(&SoundSwitches::instance)
      .field("_lbMusic", &SoundSwitches::_lbMusic)
      .field("_lbSound", &SoundSwitches::_lbSound)
      .method("ToggleMusic", &SoundSwitches::ToggleMusic)
      .method("ToggleSound", &SoundSwitches::ToggleSound)
      .method("ShowSwitches", &SoundSwitches::ShowSwitches);
}

// The five props share their fields (declared on ProximitySound).
template <class P>
engine::TypeBuilder<P> registerProximity(TypeRegistry& registry, const char* name) {
  // The casts are needed because a pointer to an inherited member has the base's type: for
  // SnakeSound, &P::_DistanceAni is a float ProximitySound::*, not a float SnakeSound::*.
  // Converting it to the derived type is always allowed and gives the builder a member of P
  // itself. The builder is returned so that a prop can chain on fields of its own.
  return registry.add<P>(name)
      .field("_DistanceAni", static_cast<float P::*>(&P::_DistanceAni))
      .field("_Player", static_cast<engine::Transform * P::*>(&P::_Player))
      .field("_isLoad", static_cast<bool P::*>(&P::_isLoad))
      .field("_SoundObstruct", static_cast<SoundObstructController * P::*>(&P::_SoundObstruct));
}

void registerProps(TypeRegistry& registry) {
  registerProximity<AnimalSound>(registry, "AnimalSound");
  registerProximity<SnakeSound>(registry, "SnakeSound");
  registerProximity<SoundEnemy>(registry, "SoundEnemy");
  registerProximity<EnemySound>(registry, "EnemySound");
  // The monkey alone adds to the shared fields: the player of its drop clip, and ResetAnim(),
  // which its rearm() also schedules under the same name.
  registerProximity<MonkeySound>(registry, "MonkeySound")
      .field("_Ani", &MonkeySound::_Ani)
      .method("ResetAnim", &MonkeySound::ResetAnim);
}

void registerEffects(TypeRegistry& registry) {
  // ResetEffect() is virtual, so a call through this member pointer runs the override of the
  // object's real type.
  registry.add<EffectPool>("EffectPool")
      .field("effectLength", &EffectPool::effectLength)
      .field("poolAfterComplete", &EffectPool::poolAfterComplete)
      .method("ResetEffect", &EffectPool::ResetEffect);
  // SoundEffectPool does not derive from EffectPool, so effectLength and poolAfterComplete are
  // listed again for it. StartEffect() is the entry point: it plays a clip and starts the wait
  // that ends in ResetEffect().
  registry.add<SoundEffectPool>("SoundEffectPool")
      .field("soundSource", &SoundEffectPool::soundSource)
      .field("soundClips", &SoundEffectPool::soundClips)
      .field("effectLength", &SoundEffectPool::effectLength)
      .field("poolAfterComplete", &SoundEffectPool::poolAfterComplete)
      .method("ResetEffect", &SoundEffectPool::ResetEffect)
      .method("StartEffect", &SoundEffectPool::StartEffect);
  // Only ID and customDestroyTime are settings here. effetcsRoot is looked up afresh each time the
  // effect is enabled, which replaces whatever was stored in it. A customDestroyTime of 2 gives
  // two seconds, and 0 gives the default of half a second.
  registry.add<EffetcController>("EffetcController")
      .field("ID", &EffetcController::ID)
      .field("customDestroyTime", &EffetcController::customDestroyTime)
      .field("effetcsRoot", &EffetcController::effetcsRoot);
}

}  // namespace

// The one function here with external linkage; the helpers above sit in an unnamed namespace, so a
// new audio type has to be added to one of them, or called from here, to be registered.
void registerAudioTypes(TypeRegistry& registry) {
  registerEffectControllers(registry);
  registerMusic(registry);
  registerProps(registry);
  registerEffects(registry);
}
