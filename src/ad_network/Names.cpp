// Names of the network's enumerations, as its reports and logs show them.
#include "ad_network/AdError.h"
#include "ad_network/AdFormat.h"
#include "ad_network/AdapterStatus.h"

namespace ad_network {

const char* ToString(AdFormat format) { return format == AdFormat::Rewarded ? "Rewarded" : "Interstitial"; }

const char* ToString(AdapterState state) { return state == AdapterState::Ready ? "Ready" : "NotReady"; }

std::string AdError::ToString() const { return "code " + std::to_string(static_cast<int>(code)) + ": " + message; }

}  // namespace ad_network
