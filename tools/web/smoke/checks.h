// Checks of the browser build's libraries that need no page: they run under node and in the browser.
#pragma once

#include <string>

namespace smoke {

// One check's outcome: empty when it passed, else what went wrong.
using Failure = std::string;

Failure CheckJsonAndExceptions();  // parses a document, catches the error a broken one throws
Failure CheckSqlite();             // an in-memory database: a table written and read back
Failure CheckBullet();             // a box dropped on a floor comes to rest on it
Failure CheckMixerDecoders();      // WAV and MP3 are built in, nothing else is asked for
Failure CheckHeaderOnly();         // GLM maths, stb_truetype on the embedded font, stb_image_write

// Counts the checks and prints one line for each: passes on stdout, failures on stderr.
struct Tally {
  int passed = 0;
  int failed = 0;
  void Report(const char* name, const Failure& failure);
};

// Runs every check above, catching what one throws.
void RunLibraryChecks(Tally& tally);

}  // namespace smoke
