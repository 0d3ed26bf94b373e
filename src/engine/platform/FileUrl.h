// Reading a file:// address whole, as the web requests' file lane does on every platform.
#pragma once

#include <string>

#include "engine/platform/WebWorker.h"

namespace engine::detail {

// The bytes of the regular file an absolute file:// address names; `error` says why not (not a
// file address, a relative path, missing, not a regular file, a failed read).
WebResult ReadFileUrl(const std::string& url);

}  // namespace engine::detail
