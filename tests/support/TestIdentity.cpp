/*
 * Copies the game's identity and empties its checkInternetUrl before handing it back.
 */
#include "TestIdentity.h"

#include "app/GameIdentity.h"

namespace testsupport {

engine::AppIdentity TestIdentity() {
  engine::AppIdentity identity = app::GameIdentity();
  identity.checkInternetUrl.clear();
  return identity;
}

}  // namespace testsupport
