#include "engine/platform/LinkOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {
namespace {

const std::string kDefaultOpener = "xdg-open";
std::string g_opener = kDefaultOpener;

void AwaitExit(pid_t pid, std::string program, std::string url) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return;
  // posix_spawnp reports a program missing from PATH as exit status 127 of the child.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    Log::Error("Cannot open " + url + ": " + program + " was not found");
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Error("Cannot open " + url + ": " + program + " failed (status " + std::to_string(status) + ")");
  }
}

}  // namespace

bool LinkOpener::Open(const std::string& url) {
  const std::string program = g_opener;
  std::vector<char*> argv{const_cast<char*>(program.c_str()), const_cast<char*>(url.c_str()), nullptr};
  // The opener starts with the signals the game ignores (a write past the file size limit)
  // back at their defaults.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGXFSZ);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) {
    Log::Error("Cannot open " + url + ": " + program + " could not be started: " + std::strerror(rc));
    return false;
  }
  // A thread of its own, not the shared pool: an opener that lingers must not hold up the
  // data service's work, nor the pool's join when the game ends.
  std::thread(AwaitExit, pid, program, url).detach();
  return true;
}

void LinkOpener::SetOpenerProgram(std::string program) {
  g_opener = program.empty() ? kDefaultOpener : std::move(program);
}

const std::string& LinkOpener::OpenerProgram() { return g_opener; }

}  // namespace engine
