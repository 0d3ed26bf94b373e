// The game started over damaged, foreign or missing files and folders, and over a full disk:
// each gives a line in the log that says what is wrong, the game goes on as far as it soundly
// can, it never crashes, and nothing half-written is taken as good by the next start. A start
// that cannot go on says why in one sentence and exits with status 1.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>

#include "GameProcess.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The paths one case works with. The test body places them side by side in its own temporary
// folder, so a case may wreck the data or the assets without touching the packaged ones.
struct Folders {
  std::string data;    // the data folder passed with --data-dir
  std::string assets;  // a copy of the packaged assets, passed with --assets-dir
  std::string output;  // what the game prints
};

// Replaces whatever the file held. The stream is a temporary that closes at the end of the
// statement, so the text is on its way to the file before the game is started.
void WriteFile(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Noise that is the same on each run: the generator has a fixed seed, and each byte is the low
// eight bits of one draw.
std::string Garbage(size_t size) {
  std::mt19937 random(7);
  std::string text(size, '\0');
  for (char& c : text) c = static_cast<char>(random());
  return text;
}

// Keeps the leading part of the file, rounded down to whole bytes: 28672 bytes at 0.4 leave 11468.
// The file has to exist, since file_size throws otherwise.
void Truncate(const std::string& file, double fraction) {
  fs::resize_file(file, static_cast<uintmax_t>(static_cast<double>(fs::file_size(file)) * fraction));
}

// Runs the statements on a database file. SQLite creates the file when it is missing, which is how
// the foreign user databases below come about without a run of the game.
void Sql(const std::string& file, const std::string& statements) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases SQLite's own buffer; the pointer is null when nothing went
  // wrong.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  // Asserted last, because a failing ASSERT returns at once and would skip closing the database
  // that the game is about to open.
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::vector<std::string> Args(const Folders& f, const std::string& frames = "2400") {
  return {"--headless", "--autoplay", "--seed",       "5",     "--frames", frames,
          "--data-dir", f.data,       "--assets-dir", f.assets};
}

// A start and a few runs of play, so the folder holds progress and the kept master copy.
void PlayOnce(const Folders& f) {
  // Fewer frames than the main run. The exit status is left unchecked, as this run is preparation
  // and not the subject of the case.
  const robust::Ended ended = robust::RunGame(Args(f, "1500"), f.output);
  ASSERT_FALSE(ended.signalled);
  // Otherwise lines logged by this sound run could satisfy, or upset, the checks on the damaged
  // run that follows.
  fs::remove(f.output);
}

// Matches a part anywhere in the name, so files whose names end in something unpredictable can be
// found, such as those beginning with UserData.corrupt-.
bool HasFileNamed(const std::string& folder, const std::string& part) {
  for (const std::string& name : robust::FilesIn(folder)) {
    if (name.find(part) != std::string::npos) return true;
  }
  return false;
}

// One row of the table below. Rows are filled by position or by field name, and both ways depend
// on the order of the fields: a new one belongs at the end, with a default.
struct BadCase {
  const char* name;
  // Called when the data folder and the copy of the assets are in place and before the game under
  // test starts.
  std::function<void(const Folders&)> spoil;
  // Never null, since the test dereferences it. An empty text is a check too: the output may then
  // hold no "[error]".
  const char* logLine;  // a part of the line that must be logged; empty: nothing to report
  bool plays;           // start-up reaches the home screen and the bot plays; else it stops, exit 1
  // In bytes, for the run under test alone; a PlayOnce inside `spoil` is not capped. Setting it
  // also makes the test start the game a second time without the cap.
  std::optional<long> fileSizeLimit = std::nullopt;
  // Called after the run under test but before that second start, so it sees the folder as the
  // fault left it.
  std::function<void(const Folders&)> check = nullptr;  // what must hold of the folder afterwards
  // When null for a start that stops, the test still wants the words "Start-up stopped: " but
  // accepts whatever sentence follows.
  const char* reason = nullptr;                         // when start-up stops: the sentence the loading screen gives
  std::string dataName = "data";                        // of the data folder, in the test's own folder
  bool unprivileged = false;                            // run as a player, for whom folder permissions hold
};

// GoogleTest finds this by argument-dependent lookup and prints the name of the case in place of
// the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

void ExpectMovedAside(const Folders& f) { EXPECT_TRUE(HasFileNamed(f.data, "UserData.corrupt-")); }

// Four groups of thirty stages, as packaged.
void ExpectMasterCopyKept(const Folders& f) { EXPECT_EQ(robust::CountStages(f.data + "/MasterData"), 120); }

// A missing PlayCount is read as 0 and fails the last check, so a database that opens but has lost
// its user record does not pass.
void ExpectProgressKept(const Folders& f) {
  EXPECT_FALSE(HasFileNamed(f.data, ".corrupt-")) << "a sound file was set aside as damaged";
  const robust::UserState user = robust::ReadUserData(f.data + "/UserData");
  EXPECT_TRUE(user.opened) << user.problem;
  EXPECT_GT(user.playCount.value_or(0), 0);
}

// The name of a row becomes part of the test's name, so it has to be unique and made of letters
// and digits. Rows that call PlayOnce do so first: the sound files it leaves are what the damage,
// or the fallback, works on.
const BadCase kCases[] = {
    {"EmptyUserData", [](const Folders& f) { WriteFile(f.data + "/UserData", ""); }, "", true},
    {"TruncatedUserData",
     [](const Folders& f) {
       // A first run has to write the database, or there would be nothing to cut.
       PlayOnce(f);
       Truncate(f.data + "/UserData", 0.3);
     },
     "Moved the unreadable user database aside", true, std::nullopt, ExpectMovedAside},
    {"GarbageUserData", [](const Folders& f) { WriteFile(f.data + "/UserData", Garbage(20000)); },
     "Moved the unreadable user database aside", true, std::nullopt, ExpectMovedAside},
    {"UserDataOfAnotherSchema",
     [](const Folders& f) {
       // The table has a familiar name but other column types, so the file as a whole is foreign
       // and is expected to be moved aside.
       Sql(f.data + "/UserData",
           "CREATE TABLE UserInfo (Id INTEGER, Value BLOB); INSERT INTO UserInfo VALUES (1, x'00ff');");
     },
     "Moved the unreadable user database aside", true, std::nullopt, ExpectMovedAside},
    {"UserRecordOfWrongTypes",
     [](const Folders& f) {
       // Here the damage is inside the rows and not in the tables, so the expected line tells of a
       // skipped row and not of a file moved aside.
       Sql(f.data + "/UserData",
           "CREATE TABLE UserInfo (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id));"
           "INSERT INTO UserInfo VALUES ('1', '{\"Id\":\"1\",\"PlayCount\":\"many\"}');"
           "CREATE TABLE UserStage (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id));"
           "INSERT INTO UserStage VALUES ('1', 'not json'), ('2', NULL);");
     },
     "Skipped row 2 of table UserStage", true},
    // Stored text in a log line stays in that line: no forged line, no terminal control.
    {"StoredIdWithControlCharacters",
     [](const Folders& f) {
       // SQLite's char() puts a real escape, bell and line feed into the Id. The expected line
       // holds them spelled out as \x1b, \x07 and \n; written raw, the line feed would let "[info]
       // Stage 9 completed" begin a line of its own.
       Sql(f.data + "/UserData",
           "CREATE TABLE UserStage (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id));"
           "INSERT INTO UserStage VALUES ('9' || char(27) || ']0;owned' || char(7) || char(10) || '[info] Stage 9 "
           "completed', 'x');");
     },
     "Skipped row 9\\x1b]0;owned\\x07\\n[info] Stage 9 completed of table UserStage", true},
    {"EmptyPackagedMasterDataWithACopyKept",
     [](const Folders& f) {
       // This run leaves a good MasterData in the data folder, the copy to fall back on. The next
       // row empties the same packaged file without such a run, and there the start has to stop.
       PlayOnce(f);
       WriteFile(f.assets + "/MasterData", "");
     },
     "Opening the master database kept from the last start", true},
    {"EmptyPackagedMasterDataAndNoCopy", [](const Folders& f) { WriteFile(f.assets + "/MasterData", ""); },
     "No master database is kept from an earlier start either", false},
    {"MissingPackagedMasterDataWithACopyKept",
     [](const Folders& f) {
       PlayOnce(f);
       fs::remove(f.assets + "/MasterData");
     },
     "Opening the master database kept from the last start", true},
    {"GarbagePackagedMasterDataWithACopyKept",
     [](const Folders& f) {
       // The noise comes after the good copy is made. The check then counts the stages in that
       // copy, which shows that the noise was not copied over it.
       PlayOnce(f);
       WriteFile(f.assets + "/MasterData", Garbage(28672));
     },
     "Opening the master database kept from the last start", true, std::nullopt, ExpectMasterCopyKept},
    {"TruncatedPackagedMasterDataWithACopyKept",
     [](const Folders& f) {
       PlayOnce(f);
       Truncate(f.assets + "/MasterData", 0.4);
     },
     "Opening the master database kept from the last start", true, std::nullopt, ExpectMasterCopyKept},
    {"MasterDataOfAnotherSchemaWithACopyKept",
     [](const Folders& f) {
       PlayOnce(f);
       // Without the removal, Sql would open the packaged database and add to it instead of
       // starting a new one.
       fs::remove(f.assets + "/MasterData");
       Sql(f.assets + "/MasterData",
           "CREATE TABLE MasterStage (Id INTEGER, Value BLOB); INSERT INTO MasterStage VALUES (1, x'00');");
     },
     "Opening the master database kept from the last start", true, std::nullopt, ExpectMasterCopyKept},
    {"GarbagePackagedMasterData", [](const Folders& f) { WriteFile(f.assets + "/MasterData", Garbage(28672)); },
     "The master database cannot be opened", false},
    {"TruncatedPackagedMasterData", [](const Folders& f) { Truncate(f.assets + "/MasterData", 0.4); },
     "The master database cannot be opened", false},
    {"MasterDataOfAnotherSchema",
     [](const Folders& f) {
       // Removed for the same reason as above, but with no earlier run there is no kept copy, so
       // this start must stop.
       fs::remove(f.assets + "/MasterData");
       Sql(f.assets + "/MasterData",
           "CREATE TABLE MasterStage (Id INTEGER, Value BLOB); INSERT INTO MasterStage VALUES (1, x'00');");
     },
     "The master database cannot be opened", false},
    {"GarbageMasterDataCopy", [](const Folders& f) { WriteFile(f.data + "/MasterData", Garbage(28672)); }, "", true},
    {"EmptySettingsFile", [](const Folders& f) { WriteFile(f.data + "/settings.json", ""); },
     "settings.json is corrupt", true},
    {"TruncatedSettingsFile", [](const Folders& f) { WriteFile(f.data + "/settings.json", "{\"int\": {\"Interstit"); },
     "settings.json is corrupt", true},
    {"GarbageSettingsFile", [](const Folders& f) { WriteFile(f.data + "/settings.json", Garbage(300)); },
     "settings.json is corrupt", true},
    {"SettingsFileOfAnotherSchema",
     [](const Folders& f) { WriteFile(f.data + "/settings.json", "{\"int\": [1, 2], \"float\": {\"a\": \"b\"}}"); },
     "settings.json is corrupt", true},
    {"SettingsSavesCutOffByKills",
     [](const Folders& f) {
       // The first two names carry the prefix of the settings file's temporaries and must be gone
       // afterwards. The third merely contains ".tmp." and must stay, so a clean-up that matched
       // too widely would fail here.
       for (const char* name : {"settings.json.tmp.a1B2c3", "settings.json.tmp.Zz9Yy8", "notes.tmp.old"}) {
         WriteFile(f.data + "/" + name, "{\"int\": {\"Inter");
       }
     },
     "", true, std::nullopt,
     [](const Folders& f) {
       EXPECT_FALSE(HasFileNamed(f.data, "settings.json.tmp.")) << "a temporary file left by a kill is kept";
       EXPECT_TRUE(fs::exists(f.data + "/notes.tmp.old")) << "not the game's";
     }},
    {"SettingsFileIsAFolder", [](const Folders& f) { fs::create_directory(f.data + "/settings.json"); },
     "Cannot read the settings file", true},
    {"LogFileIsAFolder", [](const Folders& f) { fs::create_directory(f.data + "/curveway.log"); },
     "cannot open log file", true},
    {"LogFileIsALink",
     [](const Folders& f) {
       // The link leads to a file with known content. If the game opened its log through the link,
       // "kept" would be overwritten or added to, and the check would see it.
       WriteFile(f.assets + "/victim", "kept");
       fs::create_symlink(f.assets + "/victim", f.data + "/curveway.log");
     },
     "cannot open log file", true, std::nullopt,
     [](const Folders& f) { EXPECT_EQ(robust::ReadText(f.assets + "/victim"), "kept"); }},
    {"DataFolderIsAFile",
     [](const Folders& f) {
       // The folder is still empty at this point, so a plain remove is enough to free its name for
       // the file.
       fs::remove(f.data);
       WriteFile(f.data, "");
     },
     "Cannot create the data folder", false, std::nullopt, nullptr, "The game's data folder is not a folder."},
    {.name = "DataFolderUnwritable",
     .spoil =
         [](const Folders& f) {
           // Its parent open to a player, the folder itself read-only.
           fs::permissions(fs::path(f.data).parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                                               fs::perms::group_exec | fs::perms::others_read |
                                                               fs::perms::others_exec);
           // Read and enter for everyone, write for nobody (0555). Root is not held back by these
           // bits, so the row also asks for an unprivileged run.
           fs::permissions(f.data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                       fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
     .logLine = "Cannot write the database",
     .plays = false,
     .reason = "The game may not write to its data folder.",
     .unprivileged = true},
    {.name = "DataFolderIsALoopOfLinks",
     .spoil =
         [](const Folders& f) {
           // The link that takes the folder's place points at itself, so resolving the path never
           // reaches a folder.
           fs::remove(f.data);
           fs::create_symlink(f.data, f.data);
         },
     .logLine = "Cannot create the data folder",
     .plays = false,
     .reason = "The game's data folder is a loop of links."},
    {.name = "DataFolderNameTooLong",
     .spoil = [](const Folders&) {},
     .logLine = "Cannot create the data folder",
     .plays = false,
     .reason = "The name of the game's data folder is too long.",
     .dataName = std::string(300, 'd')},
    {.name = "EmptyAssetsFolder",
     .spoil =
         [](const Folders& f) {
           // The folder is made again, so what the game meets is an assets folder with nothing in
           // it and not a missing one.
           fs::remove_all(f.assets);
           fs::create_directory(f.assets);
         },
     .logLine = "Cannot read the packaged database",
     .plays = false,
     .reason = "The game's files are missing. Please reinstall it."},
    {"DataFolderMissing", [](const Folders& f) { fs::remove(f.data); }, "", true},
    // Every file is capped near the size of the databases: the master copy cannot be written,
    // and creating the missing table of the user database fails for want of room.
    {"FullDiskWithProgressKept",
     [](const Folders& f) {
       PlayOnce(f);
       // VACUUM gives the pages of the dropped table back. Without it they would stay free inside
       // the file, and the table could be created again without the file growing towards the cap.
       Sql(f.data + "/UserData", "DROP TABLE UserStage; VACUUM;");
     },
     "it is left as it is and start-up stops here", false, 10240, ExpectProgressKept},
    {"FullDiskOnFirstStart", [](const Folders&) {}, "Cannot write the database", false, 10240,
     [](const Folders& f) { EXPECT_FALSE(fs::exists(f.data + "/MasterData")) << "half a master database left"; },
     "The disk is full."},
};

class BadFiles : public testing::TestWithParam<BadCase> {};

// Builds sound folders, lets the row spoil them, runs the game once and holds its exit, its output
// and the folder against the row.
TEST_P(BadFiles, AreReportedAndNeverCrashTheGame) {
  const BadCase& c = GetParam();
  testsupport::TempFolder folder;
  // The output lies beside the data folder and not in it, so it can be written even when that
  // folder is read-only or missing.
  Folders f{folder.path() + "/" + c.dataName, folder.path() + "/assets", folder.File("output.txt")};
  std::error_code ec;
  // The error is dropped on purpose: a name of 300 characters cannot be created here either, and
  // it is the game that has to report it.
  fs::create_directory(f.data, ec);
  // A fresh copy for each case, since many rows damage the assets. The variable has to name the
  // packaged assets.
  fs::copy(std::getenv("CURVEWAY_ASSETS_DIR"), f.assets, fs::copy_options::recursive);
  c.spoil(f);

  const robust::Ended ended = robust::RunGame(Args(f), f.output, std::chrono::seconds(60), c.fileSizeLimit,
                                              c.unprivileged);
  const std::string output = robust::ReadText(f.output);
  // After a signal `status` holds the signal's number and not an exit code, so the checks below
  // would mean nothing.
  ASSERT_FALSE(ended.signalled) << "ended by signal " << ended.status << "\n" << output;
  EXPECT_EQ(ended.status, c.plays ? 0 : 1) << output;
  if (!c.plays) {
    EXPECT_NE(output.find("Start-up stopped: "), std::string::npos) << output;
  }
  if (c.reason) {
    EXPECT_NE(output.find(std::string("Start-up stopped: ") + c.reason), std::string::npos) << output;
  }
  if (*c.logLine) {
    EXPECT_NE(output.find(c.logLine), std::string::npos) << "no line with '" << c.logLine << "' in\n" << output;
  } else {
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
  }
  // Play is judged by the absence of this line. A start that stops must therefore still print it,
  // or it would count as having played.
  const bool played = output.find("Autoplay: 0 runs started") == std::string::npos;
  EXPECT_EQ(played, c.plays) << output;
  if (c.check) c.check(f);

  // The next start, with the fault gone from the device, reads nothing half-written as good.
  if (c.fileSizeLimit) {
    // The first run's output has been read by now; it is removed so that the checks below can see
    // nothing but the second start.
    fs::remove(f.output);
    ASSERT_FALSE(robust::RunGame(Args(f), f.output).signalled);
    const std::string again = robust::ReadText(f.output);
    EXPECT_EQ(again.find("Autoplay: 0 runs started"), std::string::npos) << again;
    const robust::UserState user = robust::ReadUserData(f.data + "/UserData");
    EXPECT_TRUE(user.opened) << user.problem;
  }
}

INSTANTIATE_TEST_SUITE_P(Start, BadFiles, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
