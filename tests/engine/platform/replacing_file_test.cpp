// Writing a whole file at a chosen path: through a new private file, never through a planted
// link, never over a device, a pipe or a folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/platform/ReplacingFile.h"

using engine::ReplacingFile;
using testsupport::TempFolder;

namespace {

namespace fs = std::filesystem;

// lstat describes a link itself and not what it points to. The mask keeps the permission bits and
// drops the file type; a path that cannot be read gives 0, which fails a comparison with 0600.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

mode_t UsualMode() {
  // The mask can only be read by setting it, so it is set to 0 and put back at once. With a mask
  // of 022 the result is 0666 & ~022 = 0644, what a plainly created file gets.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  // A folder is listed in no particular order, so the names are sorted to compare them with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(ReplacingFileTest, AMissingOrRegularTargetGetsTheWholeFileWithTheUsualMode) {
  TempFolder folder;
  const std::string target = folder.File("shot.png");
  // The empty text stands for no file at all. The second pass finds the file the first one
  // committed and overwrites it with the old picture before replacing it.
  for (const char* before : {"", "old picture"}) {
    SCOPED_TRACE(*before ? "replacing a file" : "a new file");
    if (*before) TempFolder::Write(target, before);
    ReplacingFile file;
    std::string error;
    ASSERT_TRUE(file.Open(target, error)) << error;
    EXPECT_EQ(ModeOf(file.temporaryPath()), 0600u) << "private while it is written";
    // rfind with position 0 tests for a prefix. The temporary file sits beside its target, so the
    // folder listing below would show it if it stayed.
    EXPECT_EQ(file.temporaryPath().rfind(target + ".tmp.", 0), 0u);
    // Two writes, to show that each one adds to the file instead of starting it again.
    ASSERT_TRUE(file.Write("new ", error)) << error;
    ASSERT_TRUE(file.Write("picture", error)) << error;
    // On the first pass there is no target yet, and reading it gives the same empty text.
    EXPECT_EQ(TempFolder::Read(target), before) << "the target is untouched until the file is whole";
    ASSERT_TRUE(file.Commit(error)) << error;
    EXPECT_EQ(TempFolder::Read(target), "new picture");
    // The private 0600 lasts only until the commit; the finished file has the mode any new file
    // would get.
    EXPECT_EQ(ModeOf(target), UsualMode());
    EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"shot.png"}) << "no temporary file left";
  }
}

TEST(ReplacingFileTest, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItIs) {
  struct Case {
    const char* name;
    // Puts something other than a regular file at the target. It returns nothing because ASSERT_EQ
    // can only be used in a function without a result.
    std::function<void(const std::string& target, const std::string& victim)> plant;
  };
  const Case cases[] = {
      {"a link to another file", [](const std::string& t, const std::string& v) { fs::create_symlink(v, t); }},
      {"a link to a device", [](const std::string& t, const std::string&) { fs::create_symlink("/dev/null", t); }},
      {"a dangling link", [](const std::string& t, const std::string&) { fs::create_symlink(t + ".nowhere", t); }},
      {"a pipe", [](const std::string& t, const std::string&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
      {"a folder", [](const std::string& t, const std::string&) { fs::create_directory(t); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::string target = folder.File("out.rec"), victim = folder.File("victim");
    TempFolder::Write(victim, "kept");
    c.plant(target, victim);
    // symlink_status looks at the link itself, so a dangling link still has a type to compare
    // after the refusal.
    const fs::file_status before = fs::symlink_status(target);
    std::string error;
    EXPECT_FALSE(ReplacingFile::WriteWhole(target, "overwritten", error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    EXPECT_EQ(error.rfind(target, 0), 0u) << "names the target: " << error;
    EXPECT_EQ(fs::symlink_status(target).type(), before.type());
    EXPECT_EQ(TempFolder::Read(victim), "kept");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"out.rec", "victim"})) << "no temporary file left";
  }
}

TEST(ReplacingFileTest, ATargetPutInPlaceWhileTheFileIsWrittenIsRefusedToo) {
  TempFolder folder;
  const std::string target = folder.File("out.png");
  TempFolder::Write(folder.File("victim"), "kept");
  ReplacingFile file;
  std::string error;
  ASSERT_TRUE(file.Open(target, error)) << error;
  ASSERT_TRUE(file.Write("picture", error)) << error;
  // Open accepted the target because nothing was there. The link appears only now, so Commit has
  // to look at the target again.
  fs::create_symlink(folder.File("victim"), target);
  EXPECT_FALSE(file.Commit(error));
  EXPECT_TRUE(fs::is_symlink(target));
  EXPECT_EQ(TempFolder::Read(folder.File("victim")), "kept");
  // The file object is still alive here, so it is the failed Commit, not the destructor, that
  // removed the temporary file.
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"out.png", "victim"}));
}

TEST(ReplacingFileTest, AFileNeverCommittedLeavesNothingAndALinkAtAGuessableNameIsNotFollowed) {
  TempFolder folder;
  const std::string target = folder.File("shot.png");
  TempFolder::Write(target, "old");
  TempFolder::Write(folder.File("victim"), "kept");
  fs::create_symlink(folder.File("victim"), target + ".part");  // the name a fixed-name writer would use
  {
    // The block ends without a Commit, so the destructor has to remove the half-written file and
    // leave the target alone.
    ReplacingFile file;
    std::string error;
    ASSERT_TRUE(file.Open(target, error)) << error;
    ASSERT_TRUE(file.Write("half", error)) << error;
  }
  EXPECT_EQ(TempFolder::Read(target), "old");
  EXPECT_EQ(TempFolder::Read(folder.File("victim")), "kept");
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"shot.png", "shot.png.part", "victim"}));

  std::string error;
  // A missing folder is not created for the target; the write fails with the system's own message.
  EXPECT_FALSE(ReplacingFile::WriteWhole(folder.File("no/such/folder/shot.png"), "x", error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(ReplacingFileTest, LeftoversOfCutOffWritesAreRemovedByAge) {
  TempFolder folder;
  const std::string target = folder.File("settings.json");
  // A leftover's name is the target's full name, then ".tmp.". The third file has ".tmp." in its
  // name too but belongs to another file, so it must stay at any age.
  const std::string old = target + ".tmp.Old123", young = target + ".tmp.New456", other = folder.File("notes.tmp.x");
  for (const std::string& f : {old, young, other}) TempFolder::Write(f, "{");
  // The name fits a leftover's but this is a link, so it must be kept whatever the age limit.
  fs::create_symlink(other, target + ".tmp.link");
  fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(1));
  // With a limit of one minute the file set back an hour goes, and the one just written stays.
  ReplacingFile::RemoveLeftovers(target, std::chrono::minutes(1));
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(young));
  // A limit of zero takes leftovers of any age, so now the young one goes too.
  ReplacingFile::RemoveLeftovers(target, std::chrono::seconds(0));
  EXPECT_FALSE(fs::exists(young));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_TRUE(fs::is_symlink(target + ".tmp.link")) << "not what a write makes";
}
