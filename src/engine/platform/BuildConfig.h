// Values fixed when the game is built, some of which tests may override from the environment.
#pragma once

#include <string>

namespace engine {

class BuildConfig {
 public:
  // The page the periodic internet check fetches: $CURVEWAY_CHECK_INTERNET_URL when that is set
  // (tests point it at their own loopback server), else the CMake cache value of the same name,
  // empty unless the builder chose one. Read afresh on every call.
  static std::string CheckInternetUrl();
  // The application id the desktop knows the game by (CMake cache value CURVEWAY_APP_ID); the
  // store link of the rate button and the installed metainfo are named after it.
  static std::string AppId();
  // The store page of the game on this platform's software centres: "appstream://" + AppId().
  static std::string StoreUrl();
};

}  // namespace engine
