/*
 * Cuts the scheme off a file address, checks the remaining path and reads the file in one go;
 * every failure comes back as error text with no data.
 */
#include "engine/platform/FileUrl.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine::detail {
namespace {

constexpr const char* kFileScheme = "file://";

}  // namespace

WebResult ReadFileUrl(const std::string& url) {
  WebResult r;
  if (url.rfind(kFileScheme, 0) != 0) {
    r.error = "Not a file address: " + url;
    return r;
  }
  const std::string path = url.substr(std::strlen(kFileScheme));
  if (path.empty() || path.front() != '/') {
    r.error = "A file address needs an absolute path: " + url;
    return r;
  }
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    r.error = "Cannot read " + path + ": " + std::strerror(errno);
    return r;
  }
  // Checked before opening, since fopen on a pipe would wait for a writer.
  if (!S_ISREG(info.st_mode)) {
    r.error = "Cannot read " + path + ": not a regular file";
    return r;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    r.error = "Cannot read " + path + ": " + std::strerror(errno);
    return r;
  }
  r.data.resize(static_cast<size_t>(info.st_size));
  const size_t got = r.data.empty() ? 0 : std::fread(r.data.data(), 1, r.data.size(), f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  // A file that shrank after stat comes up short and counts as failed; an empty one succeeds.
  if (failed || got != r.data.size()) {
    r.data.clear();
    r.error = "Cannot read " + path + ": read failed";
  }
  return r;
}

}  // namespace engine::detail
