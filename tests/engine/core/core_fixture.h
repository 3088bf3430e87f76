#pragma once
// A fresh engine with an empty scene for every test, and a component that
// writes every hook it receives into a shared journal, so a test can check
// which hooks ran and in what order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_time.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/engine.h"

namespace core_test {

// "label.hook" lines, in the order the hooks ran.
using Journal = std::vector<std::string>;

class Recorder : public engine::Component {
public:
  Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  void awake() override { note("awake"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixedUpdate"); }
  void lateUpdate() override { note("lateUpdate"); }
  void onEnable() override { note("onEnable"); }
  void onDisable() override { note("onDisable"); }
  void onDestroy() override { note("onDestroy"); }

  const std::string& label() const { return label_; }

protected:
  void note(std::string_view hook) { journal_->push_back(label_ + "." + std::string(hook)); }
  Journal& journal() const { return *journal_; }

private:
  Journal* journal_;
  std::string label_;
};

// The lines of `journal` that end in `.hook`, as their labels.
std::vector<std::string> whoGot(const Journal& journal, std::string_view hook);
// The lines of `journal` that start with `label.`, as their hooks.
std::vector<std::string> hooksOf(const Journal& journal, std::string_view label);

// An engine that keeps its store in memory and reads no content.
engine::EngineOptions memoryOnly(std::optional<uint64_t> seed = std::nullopt);

class CoreTest : public ::testing::Test {
protected:
  CoreTest();

  static constexpr double k60Hz = 1.0 / 60.0;
  // Frames of one physics step each by default, so every frame runs every hook.
  void frames(int n, double dt = engine::GameTime::kFixedStep);
  // A new object with a recorder labelled with the object's name.
  engine::SceneObject* recorded(const std::string& name, engine::SceneObject* parent = nullptr, bool active = true);

  Journal journal_;  // before the engine: the scene's teardown still writes to it
  engine::Engine engine_;
  engine::Scene& scene_;
};

}  // namespace core_test
