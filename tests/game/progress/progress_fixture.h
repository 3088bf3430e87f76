#pragma once
// A fresh progress record on a fresh in-memory store for every test, with the
// debug log captured.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "game/progress/Data.h"

// One stored record: its key, its load and save, and its fields as numbers
// (flags as 0 and 1) in the order the record stores them.
struct RecordKind {
  std::string key;
  void (*load)();
  void (*save)();
  std::vector<int64_t> (*fields)();
};

// The nine records, in the order LoadAll reads them, settings last.
const std::vector<RecordKind>& allRecords();
const RecordKind& recordFor(std::string_view key);

// Every public field of Data by name, one "name=value" line each, so two
// states compare field by field in a failure message.
std::string dumpFields();

// dumpFields() as it was before the first test touched Data.
const std::string& processStartFields();

// Gives every field of every record a value that differs from its default.
void setEveryRecordAway();

class ProgressTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  static void put(std::string_view key, std::string_view text);
  static std::string stored(std::string_view key);
  static bool has(std::string_view key);
  static engine::Log& log();

  std::unique_ptr<engine::KeyValueStore> store_;
};
