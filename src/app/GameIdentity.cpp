/*
 * Gathers fixed names and three build settings into one engine::AppIdentity; the build stops if
 * any of the three macros is undefined.
 */
#include "app/GameIdentity.h"

#include <string>

#ifndef CURVEWAY_APP_ID
#error "CURVEWAY_APP_ID is a build setting: the CMake cache value of the same name"
#endif
#ifndef CURVEWAY_STORE_LINK
#error "CURVEWAY_STORE_LINK is a build setting: appstream:// and the app id, or the browser build's rate address"
#endif
#ifndef CURVEWAY_CHECK_INTERNET_URL
#error "CURVEWAY_CHECK_INTERNET_URL is a build setting: the CMake cache value of the same name"
#endif

namespace app {

// Returns a fresh value at each call, so a caller can change its own without affecting what a
// later call gives.
engine::AppIdentity GameIdentity() {
  engine::AppIdentity identity;
  identity.title = "Curveway";
  identity.iconFile = "Icons/curveway-64.png";
  identity.appId = CURVEWAY_APP_ID;
  identity.dataFolderName = "curveway";
  identity.logFileName = "curveway.log";
  identity.storeLink = CURVEWAY_STORE_LINK;
  identity.checkInternetUrl = CURVEWAY_CHECK_INTERNET_URL;
  identity.userAgent = "curveway";
  identity.envPrefix = "CURVEWAY";
  return identity;
}

}  // namespace app
