// Closing the game's two databases at the end of a test, as quitting the game does.
#pragma once

namespace testsupport {

// Queues the closing of the master and user databases on the running engine and steps it until
// both report; whether they did within PumpUntil's bound.
bool CloseGameDatabases();

// For after the game's engine is gone, its quit having queued the closing: a fresh engine, as
// after a restart, sees both report and goes; then the lockstep the game set is undone.
bool CloseGameDatabasesAfterQuit();

}  // namespace testsupport
