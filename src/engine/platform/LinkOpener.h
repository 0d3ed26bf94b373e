// Opens a link in the desktop's own handler (the store page, a web page) without a shell.
#pragma once

#include <string>

namespace engine {

// The opener program gets the link as its only argument, through argv, so nothing in the link
// is ever interpreted by a shell. Nothing is reported back to the game: an opener that cannot
// be started, or that exits with a failure, is logged and the game goes on. Main thread only.
class LinkOpener {
 public:
  // Starts the opener on `url`; false (logged) when it could not be started. Its exit is
  // awaited on a worker thread, so the main thread never blocks on it.
  static bool Open(const std::string& url);

  // The program started by Open, looked up on PATH unless it holds a '/'; "xdg-open" unless
  // set. An empty name restores the default. Tests point it at a recording stand-in.
  static void SetOpenerProgram(std::string program);
  static const std::string& OpenerProgram();
};

}  // namespace engine
