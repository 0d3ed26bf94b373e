// The app identity the tests run the engine under.
#pragma once

#include "engine/platform/AppIdentity.h"

namespace testsupport {

// The game's own (app::GameIdentity), but with no internet check of the build's: tests point the
// check at servers of their own.
engine::AppIdentity TestIdentity();

}  // namespace testsupport
