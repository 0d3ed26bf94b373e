// What a rewarded ad grants once its countdown has run out.
#pragma once

#include <string>

namespace ad_network {

struct Reward {
  std::string type = "reward";
  double amount = 1.0;
};

}  // namespace ad_network
