/*
 * Turns the settings file into one AdSettings::Network per known network, laid over the defaults,
 * and rejects keys it does not recognise. load() sets the seeds, applies the file-wide test flag,
 * then lets SettingsReader overwrite what each network's node names. The first bad value throws a
 * ContentError with its path in the document, so a caller gets complete settings or none.
 */
#include "engine/ads/ad_settings.h"

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/content_library.h"
#include "engine/content/json_template.h"

namespace engine {

namespace {

using nlohmann::json;

class SettingsReader {
public:
  explicit SettingsReader(std::string file) : file_(std::move(file)) {}

  // Does not return, so the code after a check may rely on the checked type.
  [[noreturn]] void fail(const std::string& place, const std::string& expected) const {
    throw ContentError(file_, place, expected);
  }

  bool readBool(const json& node, const std::string& place) const {
    if (!node.is_boolean()) fail(place, "expected true or false");
    return node.get<bool>();
  }

  // Both bounds are themselves allowed, and a whole number such as 1 is accepted too.
  double readNumber(const json& node, const std::string& place, double lo, double hi) const {
    if (!node.is_number()) fail(place, "expected a number");
    const double v = node.get<double>();
    if (v < lo || v > hi) fail(place, "expected a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
  }

  // An empty text is accepted here; AdNetwork::initialise() refuses it when it is asked for that
  // key.
  void readIds(const json& node, const std::string& place, AdSettings::Network& out) const {
    if (!node.is_object()) fail(place, "expected an object of named ids");
    for (const auto& [key, value] : node.items()) {
      // Name the key, never the value: the value is a credential.
      if (!value.is_string()) fail(place + "/" + key, "expected text");
      out.ids[key] = value.get<std::string>();
    }
  }

  void readNetwork(const json& node, const std::string& place, AdSettings::Network& out) const {
    if (!node.is_object()) fail(place, "expected an object");
    AdSettings::Simulation& sim = out.simulation;
    for (const auto& [key, value] : node.items()) {
      const std::string at = place + "/" + key;
      if (key == "ids") readIds(value, at, out);
      else if (key == "testMode") out.testMode = readBool(value, at);
      else if (key == "fill") sim.fillRate = readNumber(value, at, 0, 1);
      else if (key == "loadDelay") sim.loadDelay = readNumber(value, at, 0, 3600);
      else if (key == "fail") sim.forceFailure = readBool(value, at);
      else if (key == "skip") sim.skipRewarded = readBool(value, at);
      else if (key == "reward") sim.reward = static_cast<int>(readWhole(value, at, 0, 1000000));
      else if (key == "countdown") sim.countdown = readNumber(value, at, 0, 600);
      else if (key == "seed") sim.seed = static_cast<uint64_t>(readWhole(value, at, 0, INT64_MAX));
      else
        fail(at, "unknown setting \"" + key +
                     "\" (expected ids, testMode, fill, loadDelay, fail, skip, reward, countdown, seed)");
    }
  }

private:
  // Tests the written type as well as the value: 1.0 is refused where 1 is accepted. The bounds
  // are checked on the 64-bit value, before the reward is narrowed to int.
  int64_t readWhole(const json& node, const std::string& place, int64_t lo, int64_t hi) const {
    if (!node.is_number_integer()) fail(place, "expected a whole number");
    const int64_t v = node.get<int64_t>();
    if (v < lo || v > hi)
      fail(place, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
  }

  std::string file_;
};

bool isNetworkName(std::string_view name) {
  for (std::string_view n : AdSettings::kNetworkNames)
    if (n == name) return true;
  return false;
}

}  // namespace

AdSettings AdSettings::load(const std::filesystem::path& contentDir) {
  AdSettings settings;
  uint64_t seed = 1;
  // A gets seed 1, B 2 and C 3, so by default the networks do not share one sequence of draws.
  for (std::string_view name : kNetworkNames) settings.networks[std::string(name)].simulation.seed = seed++;
  if (!std::filesystem::exists(contentDir / kFile)) return settings;

  const ContentLibrary library(contentDir);
  const auto doc = library.readDocument(kFile);
  const SettingsReader reader(doc->file);
  const json& root = doc->json;
  if (!root.is_object()) reader.fail("", "expected {\"testMode\": ..., \"networks\": {...}}");

  bool testMode = true;
  // contains() comes first because operator[] on a const json must not be given a missing key.
  if (root.contains("testMode")) testMode = reader.readBool(root["testMode"], "/testMode");
  // This has to precede the network nodes, whose own flag wins: with false here and true under A,
  // A ends true, B and C false.
  for (auto& [name, network] : settings.networks) network.testMode = testMode;
  for (const auto& [key, value] : root.items())
    if (key != "testMode" && key != "networks") reader.fail("/" + key, "unknown setting (expected testMode, networks)");
  if (!root.contains("networks")) return settings;

  const json& networks = root["networks"];
  if (!networks.is_object()) reader.fail("/networks", "expected an object of networks A, B and C");
  for (const auto& [name, node] : networks.items()) {
    const std::string place = "/networks/" + name;
    // Checked before the lookup below, whose operator[] would add an entry for an unknown name.
    if (!isNetworkName(name)) reader.fail(place, "unknown network (expected A, B or C)");
    reader.readNetwork(node, place, settings.networks[name]);
  }
  return settings;
}

}  // namespace engine
