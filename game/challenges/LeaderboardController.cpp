/*
 * Copies the stored boards into the rows of the panel. Load reads both boards and the last run's
 * places once, then hands each board to fill, which shows as many rows as there are entries.
 * Nothing is kept between calls, so a new run appears only after the next Load.
 */
#include "game/challenges/LeaderboardController.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/label.h"

namespace {

// A row without this child or without a label on it is passed over, so a layout may leave a column
// out.
void setText(engine::SceneObject& row, const char* child, const std::string& text) {
  if (engine::SceneObject* o = row.findChild(child))
    if (auto* label = o->getComponent<engine::Label>()) label->text = text;
}

}  // namespace

void LeaderboardController::awake() { instance = this; }

void LeaderboardController::onDestroy() {
  if (instance == this) instance = nullptr;
}

void LeaderboardController::Load() {
  const Leaderboard::Boards boards = Leaderboard::Load();
  const Leaderboard::Places last = Leaderboard::LastPlaces();
  fill(_RowsScore, boards.byScore, last.score, _objEmpty[0]);
  fill(_RowsDistance, boards.byDistance, last.distance, _objEmpty[1]);
}

void LeaderboardController::fill(const std::array<engine::SceneObject*, Leaderboard::kSize>& rows,
                                 const std::vector<Leaderboard::Entry>& board, int newPlace,
                                 engine::SceneObject* empty) {
  if (empty) empty->setActive(board.empty());
  for (size_t i = 0; i < rows.size(); ++i) {
    engine::SceneObject* row = rows[i];
    if (!row) continue;
    // With three runs on the board, rows 0 to 2 are shown and the rest hidden; hidden rows keep
    // their old text.
    row->setActive(i < board.size());
    if (i >= board.size()) continue;
    const Leaderboard::Entry& e = board[i];
    setText(*row, "Rank", std::to_string(i + 1));
    setText(*row, "Score", std::to_string(e.score));
    setText(*row, "Distance", std::to_string(e.distance) + "m");
    setText(*row, "Coins", std::to_string(e.coins));
    setText(*row, "Date", e.date);
    // Set on every shown row, so the mark from an earlier Load goes away. A place that matches no
    // row marks none.
    if (engine::SceneObject* mark = row->findChild("New")) mark->setActive(static_cast<int>(i) == newPlace);
  }
}
