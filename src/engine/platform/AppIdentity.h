// Who the engine runs for: the app's names and addresses, handed in by the app at start. The
// engine names no app of its own; an empty field leaves what it names unnamed.
#pragma once

#include <string>

namespace engine {

struct AppIdentity {
  std::string title;     // the window's title
  std::string iconFile;  // the window's icon, a PNG file in the packaged assets
  std::string appId;     // the reverse-DNS id the desktop knows the app by
  // The app's folder under the data folders: $XDG_DATA_HOME/<name> (else ~/.local/share/<name>)
  // holds its data, share/<name> beside an installed bin/ its packaged assets. Empty: the data
  // folder is ./data unless set, and no installed tree is looked for.
  std::string dataFolderName;
  std::string logFileName;  // in the data folder; empty: no log file
  std::string storeLink;    // the app's page in this platform's software centre
  // The page the periodic internet check fetches; empty: no check is made.
  std::string checkInternetUrl;
  std::string userAgent;  // of web requests; empty: none is sent
  // Names the environment variables that override build settings, <envPrefix>_ASSETS_DIR and
  // <envPrefix>_CHECK_INTERNET_URL; empty: none are read.
  std::string envPrefix;

  // Set once at start, before anything reads it; reading is not synchronised with setting.
  static void Set(AppIdentity identity);
  static const AppIdentity& Get();

  // The value of the environment variable <envPrefix>_<name>, or nullptr when it is unset or
  // there is no prefix.
  static const char* Environment(const std::string& name);
  // The internet check's page: $<envPrefix>_CHECK_INTERNET_URL when that is set (tests point it
  // at their own loopback server), else checkInternetUrl. Read afresh on every call.
  static std::string CheckInternetUrl();
};

}  // namespace engine
