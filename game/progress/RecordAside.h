#pragma once
// Where a stored record that cannot be read goes: its text is copied aside,
// never deleted, before a save can replace it, so nothing the player had is
// lost to a bad byte. The first bad text of a key is kept under
// "<key>.unreadable", later ones under "<key>.unreadable-2", "-3"...
#include <string>

class RecordAside {
public:
  // Keeps `text`, the stored text of `key`, aside and returns the key it is
  // kept under. A text kept already (the record is read again before it is
  // saved) is not kept twice.
  static std::string keep(const std::string& key, const std::string& text);
};
