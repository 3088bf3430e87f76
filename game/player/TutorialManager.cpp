#include "game/player/TutorialManager.h"

#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/debug.h"
#include "engine/core/scene_object.h"

namespace {

using TM = TutorialManager;
using Flag = bool TM::*;
// Up to five flags; the unused places stay null.
using Flags = std::array<Flag, 5>;

constexpr uint16_t piece(size_t index) { return static_cast<uint16_t>(1u << index); }
constexpr uint16_t kTiltPieces = piece(0) | piece(1) | piece(2);
constexpr uint16_t kAllPieces = (1u << TM::kPieceCount) - 1;

constexpr std::string_view kEmpty = "Empty";

// One lesson's parameters: jump, duck and the three turns differ only in these.
struct Lesson {
  Flags ignoredWhile;    // learnt already, or a prompt it must not cover is showing
  uint16_t shownPieces;  // bit i: _ListObj[i]
  uint16_t hiddenPieces;
  std::string_view state;
  Flag activeFlag;  // set when shown
  Flags clearedOnHide;
  int32_t TM::*counter;
  int32_t learntAt;
  Flags learns;        // set once the counter reaches learntAt
  Flags completeWith;  // the other lessons that must be learnt for _isTuto
};

// A turn prompt is answered by whichever corner comes, so the three turn
// lessons count on one counter, and a turn hides the left and right arrows
// too and teaches both sides at once.
constexpr Lesson kUp{
    {&TM::_isUp, &TM::_isTurnActive, &TM::_isDownActive, &TM::_isTurnRightActive, &TM::_isTurnLeftActive},
    piece(3),
    piece(3),
    "TutoUp",
    &TM::_isUpActive,
    {&TM::_isUpActive},
    &TM::_numUp,
    3,
    {&TM::_isUp},
    {&TM::_isDown, &TM::_isNghieng, &TM::_isTurn, &TM::_isTurnLeft, &TM::_isTurnRight}};
constexpr Lesson kDown{
    {&TM::_isDown, &TM::_isTurnActive, &TM::_isUpActive, &TM::_isTurnLeftActive, &TM::_isTurnRightActive},
    piece(6),
    piece(6),
    "TutoDown",
    &TM::_isDownActive,
    {&TM::_isDownActive},
    &TM::_numDown,
    3,
    {&TM::_isDown},
    {&TM::_isNghieng, &TM::_isTurn, &TM::_isUp, &TM::_isTurnLeft, &TM::_isTurnRight}};
constexpr Lesson kTurn{{&TM::_isTurn, &TM::_isUpActive, &TM::_isDownActive},
                       piece(4) | piece(5),
                       piece(4) | piece(5) | piece(7) | piece(8),
                       "TutoTurn",
                       &TM::_isTurnActive,
                       {&TM::_isTurnActive, &TM::_isTurnLeftActive, &TM::_isTurnRightActive},
                       &TM::_numTurn,
                       5,
                       {&TM::_isTurn, &TM::_isTurnLeft, &TM::_isTurnRight},
                       {&TM::_isDown, &TM::_isNghieng, &TM::_isUp}};
constexpr Lesson kLeft{
    {&TM::_isTurnLeft, &TM::_isTurnActive, &TM::_isUpActive, &TM::_isTurnRightActive, &TM::_isDownActive},
    piece(7),
    piece(7),
    "TutoLeft",
    &TM::_isTurnLeftActive,
    {&TM::_isTurnLeftActive},
    &TM::_numTurn,
    5,
    {&TM::_isTurnLeft},
    {&TM::_isDown, &TM::_isNghieng, &TM::_isTurn, &TM::_isUp, &TM::_isTurnRight}};
constexpr Lesson kRight{
    {&TM::_isTurnRight, &TM::_isTurnActive, &TM::_isUpActive, &TM::_isTurnLeftActive, &TM::_isDownActive},
    piece(8),
    piece(8),
    "TutoRight",
    &TM::_isTurnRightActive,
    {&TM::_isTurnRightActive},
    &TM::_numTurn,
    5,
    {&TM::_isTurnRight},
    {&TM::_isDown, &TM::_isNghieng, &TM::_isTurn, &TM::_isUp, &TM::_isTurnLeft}};

bool anySet(const TM& m, const Flags& flags) {
  for (Flag f : flags)
    if (f && m.*f) return true;
  return false;
}

bool allSet(const TM& m, const Flags& flags) {
  for (Flag f : flags)
    if (f && !(m.*f)) return false;
  return true;
}

void setAll(TM& m, const Flags& flags, bool value) {
  for (Flag f : flags)
    if (f) m.*f = value;
}

void showPieces(const TM& m, uint16_t pieces, bool shown) {
  for (size_t i = 0; i < TM::kPieceCount; ++i)
    if ((pieces & piece(i)) && m._ListObj[i]) m._ListObj[i]->setActive(shown);
}

void play(const TM& m, std::string_view state) {
  if (m._ani) m._ani->play(state);
}

void hide(TM& m, const Lesson& lesson) {
  m.TutoNghieng(false);  // any answer also retires the tilt prompt
  play(m, kEmpty);
  showPieces(m, lesson.hiddenPieces, false);
  setAll(m, lesson.clearedOnHide, false);
  if (++(m.*lesson.counter) < lesson.learntAt) return;
  setAll(m, lesson.learns, true);
  if (allSet(m, lesson.completeWith)) m._isTuto = true;
}

void answer(TM& m, const Lesson& lesson, bool show) {
  if (anySet(m, lesson.ignoredWhile)) return;
  if (!show) {
    hide(m, lesson);
    return;
  }
  m.*lesson.activeFlag = true;
  showPieces(m, lesson.shownPieces, true);
  play(m, lesson.state);
}

}  // namespace

void TutorialManager::awake() { instance = this; }

void TutorialManager::start() {
  _ani = _TutoObj ? _TutoObj->getComponent<engine::Animator>() : nullptr;
  // Without the holder's animator the lessons still count; only the prompt
  // animations are missing, which the log says.
  if (!_ani) engine::Debug::log("TutorialManager on \"" + object().path() + "\": the prompt holder has no Animator");
}

void TutorialManager::onDestroy() {
  if (instance == this) instance = nullptr;
}

void TutorialManager::TutoNghieng(bool _show) {
  if (_isNghieng) return;
  if (_show) {
    _isNghiengActive = true;
    showPieces(*this, kTiltPieces, true);
    play(*this, "TutoNghieng");
    return;
  }
  // One answered tilt prompt is enough: the tilt is learnt at its first hide.
  _isNghiengActive = false;
  _isNghieng = true;
  play(*this, kEmpty);
  showPieces(*this, kTiltPieces, false);
}

void TutorialManager::TutoUp(bool _show) { answer(*this, kUp, _show); }
void TutorialManager::TutoDown(bool _show) { answer(*this, kDown, _show); }
void TutorialManager::TutoTurn(bool _show) { answer(*this, kTurn, _show); }
void TutorialManager::TutoLeft(bool _show) { answer(*this, kLeft, _show); }
void TutorialManager::TutoRight(bool _show) { answer(*this, kRight, _show); }

void TutorialManager::GameOver() {
  play(*this, kEmpty);
  showPieces(*this, kAllPieces, false);
}
