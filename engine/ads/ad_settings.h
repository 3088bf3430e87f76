#pragma once
// The advertising networks' settings, from content/settings/ads.json:
//
//   {
//     "testMode": true,                  every network's test flag (default true)
//     "networks": {
//       "A": {
//         "ids": {"appId": "...", "bannerUnit": "...", ...},   text, never logged
//         "testMode": true,              optional, this network's own flag
//         "fill": 1.0,                   chance 0..1 that a load is filled
//         "loadDelay": 0.5,              unscaled seconds before a load answers
//         "fail": false,                 every load fails with a network error
//         "skip": false,                 rewarded videos end skipped
//         "reward": 1,                   what a completed rewarded video earns
//         "countdown": 5,                seconds the window's overlay counts down
//         "seed": 1                      the network's own fill draws
//       },
//       "B": {...}, "C": {...}
//     }
//   }
//
// Every key is optional; a missing file leaves every network without ids (so
// none of them starts) and with the defaults above. The ids are credentials
// of a kind: they stay inside the network that uses them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

struct AdSettings {
  static constexpr const char* kFile = "settings/ads.json";
  static constexpr std::string_view kNetworkNames[] = {"A", "B", "C"};

  // How a simulated network behaves; tests change it as they go.
  struct Simulation {
    double fillRate = 1.0;
    double loadDelay = 0.5;
    bool forceFailure = false;
    bool skipRewarded = false;
    int reward = 1;
    double countdown = 5.0;
    uint64_t seed = 1;
  };

  struct Network {
    std::map<std::string, std::string, std::less<>> ids;
    bool testMode = true;
    Simulation simulation;
  };

  std::map<std::string, Network, std::less<>> networks;

  // Every network of kNetworkNames, with its defaults where the file says
  // nothing. Throws ContentError for a file that is there but wrong.
  static AdSettings load(const std::filesystem::path& contentDir);
};

}  // namespace engine
