/*
 * Keeps both boards as one text record and enters finished runs into them. AddRun builds an entry
 * from Data's run counters, loads the boards, offers the entry to each through Insert and saves
 * only when one of them took it. Load holds the stored entries to the order and size that Insert
 * keeps, and stops at the first one that breaks them, after the whole text has been copied aside.
 * AddRun has to come before Data::Reset, which zeroes the counters it reads.
 */
#include "game/progress/Leaderboard.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/core/debug.h"
#include "engine/core/game_time.h"
#include "engine/core/value_text.h"
#include "game/progress/Data.h"
#include "game/progress/ReadWriteFileText.h"
#include "game/progress/RecordAside.h"
#include "game/progress/RecordFields.h"

namespace {

constexpr char kEntrySeparator = '*';
constexpr char kPartSeparator = ':';
constexpr std::string_view kScoreBoard = "S";
constexpr std::string_view kDistanceBoard = "D";

// Plain decimal digits that fit 32 bits: the record holds no sign, since no
// score, distance or coin count of a run is ever below 0.
bool readCount(std::string_view piece, int32_t& out) {
  // from_chars would accept a leading minus, so signs are refused first. The stop test below
  // refuses trailing characters: "12a" parses as 12 but stops short of the end. 2147483648 comes
  // back as an out-of-range error.
  if (piece.empty() || piece.front() == '-' || piece.front() == '+') return false;
  const auto [stop, error] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
  return error == std::errc{} && stop == piece.data() + piece.size();
}

// Checks the shape only, four, two and two digits with dashes between, not the calendar. The size
// test comes first so that the fixed indexes below stay in range.
bool isDate(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (date[i] < '0' || date[i] > '9') return false;
  return true;
}

// On success `board` points into the record's text, so that text must outlive it. On failure
// `entry` may be partly filled and must not be used.
bool readEntry(std::string_view piece, std::string_view& board, Leaderboard::Entry& entry) {
  const auto parts = RecordFields::split(piece, kPartSeparator);
  if (parts.size() != 5 || (parts[0] != kScoreBoard && parts[0] != kDistanceBoard)) return false;
  board = parts[0];
  if (!isDate(parts[4])) return false;
  entry.date = std::string(parts[4]);
  return readCount(parts[1], entry.score) && readCount(parts[2], entry.distance) && readCount(parts[3], entry.coins);
}

// An entry belongs after the board's last one: no better than it, and the
// board not full. Anything else was not written by the game.
bool fits(const std::vector<Leaderboard::Entry>& board, const Leaderboard::Entry& entry,
          int32_t Leaderboard::Entry::*key) {
  // Ties are allowed because Insert puts an equal run behind the older one: after 500 another 500
  // fits, 501 does not.
  return board.size() < Leaderboard::kSize && (board.empty() || board.back().*key >= entry.*key);
}

void appendEntry(std::string& text, std::string_view board, const Leaderboard::Entry& e) {
  // The separator goes before every entry but the first. A trailing '*' would come back from split
  // as an empty last piece, which Load would take for a bad entry.
  if (!text.empty()) text += kEntrySeparator;
  text += board;
  for (const int32_t n : {e.score, e.distance, e.coins}) {
    text += kPartSeparator;
    text += std::to_string(n);
  }
  text += kPartSeparator;
  text += e.date;
}

void setAside(const std::string& text, size_t badIndex, std::string_view piece) {
  const std::string aside = RecordAside::keep(Leaderboard::_linkLeaderboard, text);
  engine::Debug::log(engine::ValueText::printable(
      Leaderboard::_linkLeaderboard + ": entry " + std::to_string(badIndex) + " (counting from 0) \"" +
      std::string(piece) + "\" is not a run of the boards; read up to it, the stored text is kept under " + aside));
}

}  // namespace

Leaderboard::Places Leaderboard::last_;

Leaderboard::Places Leaderboard::LastPlaces() { return last_; }

void Leaderboard::Forget() { last_ = Places{}; }

Leaderboard::Boards Leaderboard::Load() {
  Boards boards;
  const std::string text = ReadWriteFileText::GetStringFromStore(_linkLeaderboard);
  // Splitting "" gives one empty piece, which would be set aside as unreadable, so a missing
  // record returns empty boards here.
  if (text.empty()) return boards;
  const auto pieces = RecordFields::split(text, kEntrySeparator);
  for (size_t i = 0; i < pieces.size(); ++i) {
    std::string_view board;
    Entry entry;
    const bool read = readEntry(pieces[i], board, entry);
    // The distance board follows the score board whole.
    const bool inOrder =
        read && (board == kScoreBoard ? boards.byDistance.empty() && fits(boards.byScore, entry, &Entry::score)
                                      : fits(boards.byDistance, entry, &Entry::distance));
    if (!inOrder) {
      setAside(text, i, pieces[i]);
      // Entries after the bad one are not loaded, so the next Save writes a record without them;
      // they remain only in the copy set aside.
      break;
    }
    (board == kScoreBoard ? boards.byScore : boards.byDistance).push_back(entry);
  }
  return boards;
}

std::string Leaderboard::Text(const Boards& boards) {
  std::string text;
  for (const Entry& e : boards.byScore) appendEntry(text, kScoreBoard, e);
  for (const Entry& e : boards.byDistance) appendEntry(text, kDistanceBoard, e);
  return text;
}

void Leaderboard::Save(const Boards& boards) { ReadWriteFileText::SaveStringToStore(_linkLeaderboard, Text(boards)); }

int Leaderboard::Insert(std::vector<Entry>& board, const Entry& run, int32_t Entry::*key) {
  // Equal entries are stepped over, so the older run keeps the better place: 700 offered to 900,
  // 700, 400 lands at index 2.
  size_t place = 0;
  while (place < board.size() && board[place].*key >= run.*key) ++place;
  // Ten entries at least as good fill the board, so the run stays out and the board is unchanged.
  if (place >= kSize) return -1;
  board.insert(board.begin() + static_cast<std::ptrdiff_t>(place), run);
  if (board.size() > kSize) board.resize(kSize);
  return static_cast<int>(place);
}

std::string Leaderboard::DateText(int year, int month, int day) {
  char text[16];
  // The remainders cap the number of digits, which keeps an ordinary date at the ten characters
  // isDate demands.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year % 10000, month % 100, day % 100);
  return text;
}

Leaderboard::Places Leaderboard::AddRun() {
  const engine::Time::Date today = engine::Time::localDate();
  // A run's counters never go below 0; the record could not hold one that did.
  const Entry run{std::max(0, Data::_Score1RunCurrent), std::max(0, Data::_Distance1RunCurrent),
                  std::max(0, Data::_CoinCurrent), DateText(today.year, today.month, today.day)};
  Boards boards = Load();
  last_.score = Insert(boards.byScore, run, &Entry::score);
  last_.distance = Insert(boards.byDistance, run, &Entry::distance);
  // A run that entered neither board leaves the record as it was, so no write is needed.
  if (last_.score >= 0 || last_.distance >= 0) Save(boards);
  return last_;
}
