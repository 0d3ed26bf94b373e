#include "game/data/GameDataStartup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/MasterData.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"
#include "game/data/UserData.h"
#include "game/data/UserDataService.h"
#include "game/data/UserInfo.h"
#include "game/data/UserStage.h"

namespace {

namespace fs = std::filesystem;

bool ReadAll(const fs::path& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteAll(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool GameDataStartup::CopyDb(const std::string& fromName, const std::string& toName) {
  const fs::path source = fs::path(engine::Paths::AssetsPath()) / fromName;
  const fs::path destination = fs::path(engine::Paths::PersistentDataPath()) / toName;
  std::vector<char> bytes;
  std::error_code ec;
  // An empty or unreadable package file would leave the game with no stages at all: keep what
  // is there rather than write it.
  if (!fs::is_regular_file(source, ec) || !ReadAll(source, bytes) || bytes.empty()) {
    engine::Log::Error("Cannot read the packaged database " + source.string());
    return false;
  }
  // Written beside the destination and renamed over it, so a crash mid-copy never leaves half a
  // database behind.
  const fs::path partial = destination.string() + ".partial";
  if (!WriteAll(partial, bytes)) {
    fs::remove(partial, ec);
    engine::Log::Error("Cannot write the database " + partial.string());
    return false;
  }
  // A journal left beside the old file would be rolled back into the new one when it is opened.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(destination.string() + suffix, ec);
  fs::rename(partial, destination, ec);
  if (ec) {
    const std::string reason = ec.message();
    fs::remove(partial, ec);
    engine::Log::Error("Cannot replace the database " + destination.string() + ": " + reason);
    return false;
  }
  return true;
}

void GameDataStartup::InitData(std::function<void()> onSuccess) {
  const std::string masterName(MasterData::ClassName());
  if (!CopyDb(masterName, masterName)) return;

  IDataService& masterData = MasterData::Instance();
  IDataService& userData = UserData::Instance();
  masterData.RegistModel<MasterStageGroup>(DataCacheType::All);
  masterData.RegistModel<MasterStage>(DataCacheType::All);
  userData.RegistModel<UserInfo>(DataCacheType::All);
  userData.RegistModel<UserStage>(DataCacheType::All);

  masterData.Init(masterName, [onSuccess = std::move(onSuccess)]() mutable {
    UserData::Instance().Init(std::string(UserData::ClassName()), [onSuccess = std::move(onSuccess)]() mutable {
      UserDataService::Instance()->InitFirstUserData(std::move(onSuccess));
    });
  });
}
