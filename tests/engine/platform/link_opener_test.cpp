// Opening a link: the opener program gets the link as one argument, and failures are logged.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "RecordingOpener.h"
#include "WorkerPump.h"
#include "engine/platform/LinkOpener.h"

using engine::LinkOpener;
using testsupport::RecordingOpener;

namespace {

// Every opener test runs with the engine up and with a recorder that collects what is logged, so a
// test can check for silence as well as for a message.
class LinkOpenerTest : public testsupport::EngineTest {
 protected:
  // The opener program is static state shared by every test in the process; the empty name puts
  // the default back, so a later test does not start this one's opener.
  void TearDown() override { LinkOpener::SetOpenerProgram(""); }
  testsupport::LogRecorder log;
};

}  // namespace

TEST_F(LinkOpenerTest, TheLinkReachesTheOpenerAsOneArgumentUntouchedByAShell) {
  RecordingOpener opener;
  LinkOpener::SetOpenerProgram(opener.program());
  // A shell would run the $(...), strip the quotes and end the command at the semicolon, so
  // getting the same text back shows that none was involved.
  const std::string url = "appstream://org.example.App?x=$(touch /tmp/no) 'quoted' ; echo";
  EXPECT_TRUE(LinkOpener::Open(url));
  // Open does not wait for the opener to finish, so the recording is polled until it has text.
  ASSERT_TRUE(testsupport::PumpUntil([&] { return !opener.Recorded().empty(); }));
  EXPECT_EQ(opener.Recorded(), url + "\n");
  EXPECT_TRUE(log.lines().empty());
}

struct FailureCase {
  const char* name;
  std::string program;  // empty: a recording opener that exits with status 3
  // What Open returns: true once the program was started, even if it then exits with an error.
  bool started;
  const char* logged;
};

class LinkOpenerFailureTest : public LinkOpenerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LinkOpenerFailureTest, IsLoggedAndTheGameGoesOn) {
  const FailureCase c = GetParam();
  RecordingOpener failing(3);
  // The failing opener's path exists only once it is constructed, so the table marks that case
  // with an empty name.
  LinkOpener::SetOpenerProgram(c.program.empty() ? failing.program() : c.program);
  EXPECT_EQ(LinkOpener::Open("appstream://org.example.App"), c.started);
  ASSERT_TRUE(testsupport::PumpUntil([&] { return log.Contains(c.logged); })) << "no line with: " << c.logged;
  EXPECT_TRUE(log.Contains("appstream://org.example.App"));
}

INSTANTIATE_TEST_SUITE_P(
    Openers, LinkOpenerFailureTest,
    ::testing::Values(FailureCase{"Missing", "no-such-opener-program", false, "could not be started"},
                      FailureCase{"MissingPath", "/no/such/dir/opener", false, "could not be started"},
                      FailureCase{"Failing", "", true, "failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkOpenerDefault, IsTheDesktopsOpenerUnlessSet) {
  EXPECT_EQ(LinkOpener::OpenerProgram(), "xdg-open");
  LinkOpener::SetOpenerProgram("/bin/true");
  EXPECT_EQ(LinkOpener::OpenerProgram(), "/bin/true");
  // The empty name means the default. This test has no fixture to reset it, so the last call also
  // cleans up.
  LinkOpener::SetOpenerProgram("");
  EXPECT_EQ(LinkOpener::OpenerProgram(), "xdg-open");
}
