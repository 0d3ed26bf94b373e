// Why a load or a show failed, as the network reports it.
#pragma once

#include <string>

namespace ad_network {

enum class AdErrorCode {
  NoFill = 1,             // the unit had no ad to serve this time
  UnknownAdUnit = 2,      // the network knows no unit of that id
  WrongFormat = 3,        // the unit serves another kind of ad
  InvalidRequest = 4,     // the ad object was loaded twice, or destroyed
  NotReady = 5,           // shown before it loaded, or shown a second time
  AnotherAdShowing = 6,   // only one full-screen ad is on screen at a time
  NetworkUnavailable = 7  // the engine that carried the network is gone
};

struct AdError {
  AdErrorCode code = AdErrorCode::NoFill;
  std::string message;

  // "code 2: no ad unit 'x'", for logs.
  std::string ToString() const;
};

}  // namespace ad_network
