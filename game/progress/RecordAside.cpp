/*
 * Finds a key for an unreadable text and stores it there once; the loop ends at a free key or at
 * one already holding the same text.
 */
#include "game/progress/RecordAside.h"

#include "engine/storage/store.h"
#include "game/progress/ReadWriteFileText.h"

std::string RecordAside::keep(const std::string& key, const std::string& text) {
  std::string aside = key + ".unreadable";
  for (int n = 2; engine::Store::hasKey(aside); ++n) {
    if (ReadWriteFileText::GetStringFromStore(aside) == text) break;
    aside = key + ".unreadable-" + std::to_string(n);
  }
  if (!engine::Store::hasKey(aside)) ReadWriteFileText::SaveStringToStore(aside, text);
  return aside;
}
