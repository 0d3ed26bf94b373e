// The kinds of full-screen ad the network serves; an ad unit belongs to one of them.
#pragma once

namespace ad_network {

enum class AdFormat { Rewarded, Interstitial };

const char* ToString(AdFormat format);

}  // namespace ad_network
