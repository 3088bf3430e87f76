#pragma once
// The local leaderboard: the ten best runs on this device by score and the
// ten best by distance, each with its score, distance, coins and date. It is
// a record of its own in the key-value store, beside the progress records:
//
//   "Leaderboard.txt" = S:score:distance:coins:date * ... * D:score:distance:coins:date * ...
//
// the score board's entries (S) best first, then the distance board's (D)
// best first, dates as YYYY-MM-DD. A run enters a board only by beating an
// entry (or while the board has room): a run that ties the tenth stays out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Leaderboard {
public:
  static constexpr size_t kSize = 10;
  static inline std::string _linkLeaderboard = "Leaderboard.txt";

  struct Entry {
    int32_t score = 0;
    int32_t distance = 0;
    int32_t coins = 0;
    std::string date;  // YYYY-MM-DD
    bool operator==(const Entry&) const = default;
  };
  struct Boards {
    std::vector<Entry> byScore;
    std::vector<Entry> byDistance;
  };
  // Where a run went on each board, from 0 (the best); -1 where it stayed out.
  struct Places {
    int score = -1;
    int distance = -1;
  };

  // The boards as stored. A record that cannot be read is read up to its
  // first bad entry; its text is set aside (RecordAside) and named in the log.
  static Boards Load();
  static void Save(const Boards& boards);

  // Enters the run that just ended (the run counters of Data, dated today)
  // into both boards and saves them; remembers where it went.
  static Places AddRun();
  // Where the last run entered by AddRun went (none before the first).
  static Places LastPlaces();
  static void Forget();

  // Puts `run` into `board` after every entry at least as good by `key`,
  // keeps the best kSize, and answers its place (-1 when it stayed out).
  static int Insert(std::vector<Entry>& board, const Entry& run, int32_t Entry::*key);
  // The record's text for the boards, and back.
  static std::string Text(const Boards& boards);
  static std::string DateText(int year, int month, int day);

private:
  static Places last_;
};
