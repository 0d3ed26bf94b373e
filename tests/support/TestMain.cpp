// The test programs' main: the engine runs under the game's names, so the data folder, the log
// file and the variables the test launcher sets (CURVEWAY_ASSETS_DIR, CURVEWAY_CHECK_INTERNET_URL)
// are where the tests look for them; then every test runs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestIdentity.h"
#include "engine/platform/AppIdentity.h"

int main(int argc, char** argv) {
  engine::AppIdentity::Set(testsupport::TestIdentity());
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
