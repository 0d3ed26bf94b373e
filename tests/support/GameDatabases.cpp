/*
 * Asks both databases to close, each with a callback that sets a flag, and steps an engine until
 * both flags are set.
 */
#include "GameDatabases.h"

#include <memory>

#include "WorkerPump.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"

namespace testsupport {

bool CloseGameDatabases() {
  bool masterClosed = false, userClosed = false;
  MasterData::Instance().CloseConnection([&masterClosed] { masterClosed = true; });
  UserData::Instance().CloseConnection([&userClosed] { userClosed = true; });
  // Both closings are queued before the pumping starts, so one wait covers them in whichever order
  // they report.
  return PumpUntil([&] { return masterClosed && userClosed; });
}

bool CloseGameDatabasesAfterQuit() {
  auto pump = std::make_unique<engine::Engine>();
  const bool closed = CloseGameDatabases();
  pump.reset();
  engine::MainThread::SetLockstep(false);
  return closed;
}

}  // namespace testsupport
