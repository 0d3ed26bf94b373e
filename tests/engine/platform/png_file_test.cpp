// Writing a picture where the player asked for it: a link or a device there is not written
// through, and nothing is left beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "EngineFixture.h"
#include "TempFolder.h"
#include "engine/platform/Png.h"

using testsupport::TempFolder;

TEST(PngFile, APictureIsNotWrittenThroughALinkOrIntoAPipe) {
  namespace fs = std::filesystem;
  // Four different channel values, so a swapped or lost channel would show when the picture is
  // read back.
  const glm::u8vec4 pixel{1, 2, 3, 255};
  TempFolder folder;
  const std::string victim = folder.File("victim");
  TempFolder::Write(victim, "kept");
  fs::create_symlink(victim, folder.File("link.png"));
  // Opening a pipe that nobody reads for writing normally blocks, so a writer that did not look at
  // the target first could hang here.
  ASSERT_EQ(::mkfifo(folder.File("pipe.png").c_str(), 0600), 0);
  testsupport::LogRecorder log;
  for (const char* name : {"link.png", "pipe.png"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(engine::Png::Write(folder.File(name), 1, 1, &pixel));
    EXPECT_TRUE(
        log.Contains(std::string("Png: cannot write ") + folder.File(name) + ": it exists and is not a regular file"));
  }
  // Still the old text, so the link was not followed when the write was refused.
  EXPECT_EQ(TempFolder::Read(victim), "kept");
  EXPECT_TRUE(engine::Png::Write(folder.File("shot.png"), 1, 1, &pixel));
  int w = 0, h = 0;
  std::vector<glm::u8vec4> back;
  ASSERT_TRUE(engine::Png::Read(folder.File("shot.png"), w, h, back));
  EXPECT_EQ(back.at(0), pixel);
  // The link and the pipe count as entries themselves, so two refused writes and one good one must
  // leave exactly 1 + 2 + 1 = 4.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++files;
  EXPECT_EQ(files, 4u) << "victim, link, pipe and the picture; no temporary file";
}
