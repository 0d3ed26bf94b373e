/*
 * Supplies build-time strings from macros, with fallbacks for builds that define none.
 */
#include "engine/platform/BuildConfig.h"

#include <cstdlib>

#ifndef CURVEWAY_CHECK_INTERNET_URL
#define CURVEWAY_CHECK_INTERNET_URL ""
#endif
#ifndef CURVEWAY_APP_ID
#define CURVEWAY_APP_ID "org.curveway.Curveway"
#endif

namespace engine {

std::string BuildConfig::CheckInternetUrl() {
  // getenv gives null only for an unset variable, so one set to empty also wins.
  if (const char* fromEnv = std::getenv("CURVEWAY_CHECK_INTERNET_URL")) return fromEnv;
  return CURVEWAY_CHECK_INTERNET_URL;
}

std::string BuildConfig::AppId() { return CURVEWAY_APP_ID; }

std::string BuildConfig::StoreUrl() { return "appstream://" + AppId(); }

}  // namespace engine
