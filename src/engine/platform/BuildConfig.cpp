#include "engine/platform/BuildConfig.h"

#include <cstdlib>

#ifndef CURVEWAY_CHECK_INTERNET_URL
#define CURVEWAY_CHECK_INTERNET_URL ""
#endif

namespace engine {

std::string BuildConfig::CheckInternetUrl() {
  if (const char* fromEnv = std::getenv("CURVEWAY_CHECK_INTERNET_URL")) return fromEnv;
  return CURVEWAY_CHECK_INTERNET_URL;
}

}  // namespace engine
