/*
 * Pairs beginAction() with one endAction() on the store bound at construction, even if another is
 * bound meanwhile.
 */
#include "engine/storage/store_transaction.h"

#include "engine/storage/key_value_store.h"
#include "engine/storage/store.h"

namespace engine {

StoreTransaction::StoreTransaction() : store_(Store::current()) {
  if (store_) store_->beginAction();
}

StoreTransaction::~StoreTransaction() { commit(); }

void StoreTransaction::commit() {
  if (store_) store_->endAction();
  // Makes the destructor's commit() do nothing after an explicit one.
  store_ = nullptr;
}

}  // namespace engine
