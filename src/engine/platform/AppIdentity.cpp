/*
 * Keeps one identity for the whole process, built empty on first use, and answers every lookup
 * from it.
 */
#include "engine/platform/AppIdentity.h"

#include <cstdlib>
#include <utility>

namespace engine {
namespace {

struct IdentityState {
  AppIdentity identity;
  // Named once when the identity is set: the check reads it in play, where nothing allocates.
  std::string checkUrlVariable;
};

IdentityState& State() {
  static IdentityState state;
  return state;
}

}  // namespace

void AppIdentity::Set(AppIdentity identity) {
  IdentityState& s = State();
  s.identity = std::move(identity);
  s.checkUrlVariable = s.identity.envPrefix.empty() ? "" : s.identity.envPrefix + "_CHECK_INTERNET_URL";
}

const AppIdentity& AppIdentity::Get() { return State().identity; }

const char* AppIdentity::Environment(const std::string& name) {
  const std::string& prefix = Get().envPrefix;
  // Without a prefix the name would start with a bare underscore. A returned pointer belongs to
  // the environment, so a later setenv may invalidate it.
  if (prefix.empty()) return nullptr;
  return std::getenv((prefix + "_" + name).c_str());
}

std::string AppIdentity::CheckInternetUrl() {
  const IdentityState& s = State();
  if (!s.checkUrlVariable.empty()) {
    // A variable that is set but empty still wins over the identity's own page.
    if (const char* fromEnv = std::getenv(s.checkUrlVariable.c_str())) return fromEnv;
  }
  return s.identity.checkInternetUrl;
}

}  // namespace engine
