#pragma once
// One player action's saves, committed together. Every save of the game
// commits at once on its own; inside a transaction's scope the commits wait
// for its end, so an action that writes several records (the end of a run, a
// revival, a pre-run item, a purchase) is found after a kill either whole or
// not at all:
//
//   engine::StoreTransaction action;  // the end of a run
//   Data::Save1Run();
//   Data::SaveTotalRun();
//   Data::SaveMoney();
//   action.commit();                  // all three are committed here, once
//
// Without commit() the action ends with the scope. Scopes nest; the outermost
// end commits. With no store bound it does nothing.
namespace engine {

class KeyValueStore;

class StoreTransaction {
public:
  StoreTransaction();
  ~StoreTransaction();  // commit(), unless done already
  // Ends the action now; later calls do nothing.
  void commit();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
  KeyValueStore* store_;  // the store bound when the action began, null once it ended
};

}  // namespace engine
