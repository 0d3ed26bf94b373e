// What a load asks of the network. The simulated network serves every request alike, so the
// default request carries nothing; it is kept so loads read as they would against any network.
#pragma once

namespace ad_network {

struct AdRequest {};

}  // namespace ad_network
