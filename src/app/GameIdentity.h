// The game as the engine, the desktop and the network know it.
#pragma once

#include "engine/platform/AppIdentity.h"

namespace app {

// Curveway's names: its window title and icon, its folders and log file, the variables
// CURVEWAY_ASSETS_DIR and CURVEWAY_CHECK_INTERNET_URL, and the two build settings, the
// application id (CMake CURVEWAY_APP_ID, which makes the store link appstream://<id>) and the
// internet check's page (CMake CURVEWAY_CHECK_INTERNET_URL).
engine::AppIdentity GameIdentity();

}  // namespace app
