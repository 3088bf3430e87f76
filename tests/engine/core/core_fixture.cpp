/*
 * Builds the engine and scene that the core tests share and picks lines out of the journal by hook
 * or by label. Both searches rely on the "label.hook" form that Recorder writes.
 */
#include "core_fixture.h"

namespace core_test {

std::vector<std::string> whoGot(const Journal& journal, std::string_view hook) {
  std::vector<std::string> out;
  // The dot makes the whole hook name match: "Enable" does not find "A.onEnable", while "onEnable"
  // gives "A".
  const std::string suffix = "." + std::string(hook);
  for (const std::string& line : journal)
    if (line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(line.substr(0, line.size() - suffix.size()));
  return out;
}

std::vector<std::string> hooksOf(const Journal& journal, std::string_view label) {
  std::vector<std::string> out;
  const std::string prefix = std::string(label) + ".";
  for (const std::string& line : journal)
    if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line.substr(prefix.size()));
  return out;
}

engine::EngineOptions memoryOnly(std::optional<uint64_t> seed) {
  engine::EngineOptions options;
  options.memoryStore = true;
  options.seed = seed;
  return options;
}

CoreTest::CoreTest() : engine_(memoryOnly()), scene_(engine_.newScene("Test")) {}

void CoreTest::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine_.frame(dt);
}

engine::SceneObject* CoreTest::recorded(const std::string& name, engine::SceneObject* parent, bool active) {
  engine::SceneObject* o = scene_.createObject(name, parent);
  // The flag is set before the recorder is added, so switching the object off leaves no line in
  // the journal.
  o->setActive(active);
  o->addComponent<Recorder>(journal_, name);
  return o;
}

}  // namespace core_test
