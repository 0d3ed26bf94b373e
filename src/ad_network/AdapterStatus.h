// The initialisation report: one entry per mediation adapter the network carries.
#pragma once

#include <string>
#include <vector>

namespace ad_network {

enum class AdapterState { NotReady, Ready };

const char* ToString(AdapterState state);

struct AdapterStatus {
  std::string name;
  AdapterState state = AdapterState::NotReady;
  std::string description;
};

struct InitializationStatus {
  std::vector<AdapterStatus> adapters;
};

}  // namespace ad_network
