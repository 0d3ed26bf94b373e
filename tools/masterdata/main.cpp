// Builds the packaged master database: StageService::CreateStageData on a fresh database in a
// scratch data folder, driven by the engine's headless loop, then the file moved into place.
//
//   curveway_masterdata OUTPUT_FILE
//
// Exits non-zero, leaving OUTPUT_FILE untouched, when the data service reports an error or the
// work does not finish in time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/MasterData.h"
#include "game/data/MasterDataBuild.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"
#include "game/data/StageService.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kTimeout = std::chrono::seconds(60);

// A fresh folder of our own, so no earlier database or settings file can leak into the result.
fs::path MakeScratchFolder() {
  std::string pattern = (fs::temp_directory_path() / "curveway-masterdata-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

// Runs the engine until the master database is written and closed; false on any error.
bool BuildDatabase() {
  engine::Engine engine;
  IDataService& masterData = MasterData::Instance();
  masterData.RegistModel<MasterStageGroup>(DataCacheType::All);
  masterData.RegistModel<MasterStage>(DataCacheType::All);
  const bool ok = MasterDataBuild::Run(
      engine, masterData, std::string(MasterData::ClassName()), [] { StageService::Instance()->CreateStageData(); },
      kTimeout);
  engine.Shutdown();
  return ok;
}

// Copied beside the output and renamed over it, so the build never sees half a database.
bool Install(const fs::path& built, const fs::path& output) {
  std::error_code ec;
  if (!output.parent_path().empty()) fs::create_directories(output.parent_path(), ec);
  const fs::path partial = output.string() + ".partial";
  fs::copy_file(built, partial, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(partial, output, ec);
  if (ec) {
    engine::Log::Error("Cannot write " + output.string() + ": " + ec.message());
    fs::remove(partial, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
    return 2;
  }
  const fs::path output = fs::absolute(argv[1]);
  const fs::path scratch = MakeScratchFolder();
  if (scratch.empty()) {
    std::fprintf(stderr, "cannot make a scratch folder\n");
    return 1;
  }
  engine::Paths::SetPersistentDataPath(scratch.string());

  const bool ok = BuildDatabase() && Install(scratch / std::string(MasterData::ClassName()), output);

  std::error_code ec;
  fs::remove_all(scratch, ec);
  return ok ? 0 : 1;
}
