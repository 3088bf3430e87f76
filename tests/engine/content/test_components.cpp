/*
 * Supplies the components the content tests put into scenes and templates, and ties the type and
 * field names written in JSON to their members. The hooks append to one log, while the spawner
 * draws on one budget. Log, budget and count are function-local statics shared by the whole
 * process, so what one test leaves in them is there for the next unless it is reset.
 */
#include "test_components.h"

#include "engine/core/scene.h"
#include "engine/core/type_builder.h"

namespace content_test {

using engine::TypeRegistry;

std::vector<std::string>& Probe::log() {
  static std::vector<std::string> entries;
  return entries;
}

// Copies what the fields hold at this moment, because looking at them after the build could not
// show whether they were set before or after waking. Without a gauge it records 0 and null.
void Probe::awake() {
  woke = true;
  sawTarget = target;
  sawGauge = gauge;
  sawAmount = gauge ? gauge->amount : 0;
  sawGaugeTarget = gauge ? gauge->target : nullptr;
  log().push_back("awake " + object().path());
}

void Probe::onEnable() { log().push_back("onEnable " + object().path()); }

void Probe::onDisable() { log().push_back("onDisable " + object().path()); }

void Probe::onDestroy() { log().push_back("onDestroy " + object().path()); }

int& Spawner::budget() {
  static int left = 0;
  return left;
}

int& Tally::made() {
  static int count = 0;
  return count;
}

// The budget drops before the copy is made because the copy's own spawner may wake inside
// instantiate. With a budget of 2, a self-copying template yields three objects, and the last
// one's made stays null.
void Spawner::awake() {
  if (!prefab || budget() <= 0) return;
  --budget();
  made = scene().instantiate(*prefab);
}

void registerTypes() {
  static const bool done = [] {
    TypeRegistry& r = TypeRegistry::global();
    r.addEnum<Lane>("Lane", {{"Left", Lane::Left}, {"Middle", Lane::Middle}, {"Right", Lane::Right}});
    r.add<Spawn>("Spawn")
        .field("count", &Spawn::count)
        .field("delay", &Spawn::delay)
        .field("offset", &Spawn::offset)
        .field("anchor", &Spawn::anchor);
    r.add<Gauge>("Gauge")
        .field("flag", &Gauge::flag)
        .field("amount", &Gauge::amount)
        .field("speed", &Gauge::speed)
        .field("label", &Gauge::label)
        .field("offset", &Gauge::offset)
        .field("lane", &Gauge::lane)
        .field("mask", &Gauge::mask)
        .field("steps", &Gauge::steps)
        .field("slots", &Gauge::slots)
        .field("spawn", &Gauge::spawn)
        .field("partner", &Gauge::partner)
        .field("target", &Gauge::target)
        .field("prefab", &Gauge::prefab);
    r.add<Probe>("Probe").field("gauge", &Probe::gauge).field("target", &Probe::target);
    // The getter returns a copy, so a change to it reaches kept only through the setter.
    r.add<Holder>("Holder").property(
        "spawn", [](Holder& h) { return h.kept; }, [](Holder& h, const Spawn& s) { h.kept = s; });
    r.add<Spawner>("Spawner").field("prefab", &Spawner::prefab);
    r.add<Tally>("Tally");
    return true;
  }();
  (void)done;
}

}  // namespace content_test
