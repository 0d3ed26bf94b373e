// Web requests: file and packaged-asset addresses, http through the loopback server, errors,
// and requests that outlive their caller or their engine.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "EngineFixture.h"
#include "LoopbackHttpServer.h"
#include "TempFolder.h"
#include "WorkerPump.h"
#include "engine/platform/Paths.h"
#include "engine/platform/WebRequest.h"

using engine::WebRequest;
using testsupport::PumpUntil;
using testsupport::TempFolder;

namespace {

// Sends requests for file, asset and http addresses and checks the outcome once it has been handed
// over. Fetch holds the usual path: create, send, confirm that nothing is done yet, then pump
// until the request completes. Addresses that are refused at once finish inside Send, so those
// tests call Send directly. The http tests use a loopback server, which can be stopped or made to
// hold its replies, so timing and failures are under the test's control.
class WebRequestTest : public testsupport::EngineTest {
 protected:
  // Sends and waits for completion; the request must not be done inside Send().
  std::shared_ptr<WebRequest> Fetch(const std::string& url) {
    auto r = WebRequest::Get(url);
    r->Send();
    EXPECT_FALSE(r->isDone()) << "results are handed over in a later frame";
    // A plain expectation, because gtest's ASSERT macros cannot be used in a function that returns
    // a value. After a timeout the unfinished request is still returned.
    EXPECT_TRUE(PumpUntil([&] { return r->isDone(); })) << url;
    return r;
  }
  TempFolder folder;
};

}  // namespace

TEST_F(WebRequestTest, FileAddressReadsTheBytes) {
  // The length is given because of the zero byte inside: 3 + 1 + 3 + 1 = 8 bytes. Without it the
  // string would end after "one".
  const std::string bytes("one\0two\n", 8);
  TempFolder::Write(folder.File("blob.bin"), bytes);
  auto r = Fetch("file://" + folder.File("blob.bin"));
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->text(), bytes);
  EXPECT_EQ(r->data().size(), 8u);
  // Taken out whole, once.
  EXPECT_EQ(r->TakeData(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_TRUE(r->data().empty());
  EXPECT_TRUE(r->TakeData().empty());
}

TEST_F(WebRequestTest, PackagedAssetAddressReadsFromTheAssetsFolder) {
  TempFolder::Write(folder.File("MasterData"), "packaged");
  engine::Paths::SetAssetsPath(folder.path());
  EXPECT_EQ(engine::Paths::AssetUrl("MasterData"), "file://" + folder.File("MasterData"));
  auto r = Fetch(engine::Paths::AssetUrl("MasterData"));
  // The assets path is static, so it is cleared as soon as the request is done, ahead of the
  // checks.
  engine::Paths::SetAssetsPath("");
  EXPECT_EQ(r->error(), "");
  EXPECT_EQ(r->text(), "packaged");
}

TEST_F(WebRequestTest, FileProblemsAreErrorTexts) {
  const std::string cases[] = {
      "file://" + folder.File("missing"),
      "file://" + folder.path(),  // a folder, not a file
      "file://relative/path",
  };
  for (const auto& url : cases) {
    SCOPED_TRACE(url);
    auto r = Fetch(url);
    EXPECT_NE(r->error(), "");
    EXPECT_TRUE(r->data().empty());
  }
}

TEST_F(WebRequestTest, HttpStatusesBelow400SucceedAndTheRestAreErrors) {
  testsupport::LoopbackHttpServer server;
  server.SetResponse("/ok", 200, "hello");
  server.SetResponse("/fail", 500, "broken");
  auto ok = Fetch(server.Url("/ok"));
  EXPECT_EQ(ok->error(), "");
  EXPECT_EQ(ok->responseCode(), 200);
  EXPECT_EQ(ok->text(), "hello");

  // The first path was never given a response, so the server's own error status is checked next to
  // a 500 that was set up.
  for (const char* path : {"/missing", "/fail"}) {
    auto r = Fetch(server.Url(path));
    EXPECT_NE(r->error(), "") << path;
    EXPECT_GE(r->responseCode(), 400) << path;
  }
}

TEST_F(WebRequestTest, ServerThatIsDownIsAnError) {
  testsupport::LoopbackHttpServer server;
  // The address is taken while the server runs, then the server stops, so the request goes to a
  // port that was just in use. With no reply there is no status, and the code stays 0.
  const std::string url = server.Url("/ok");
  server.Stop();
  auto r = Fetch(url);
  EXPECT_NE(r->error(), "");
  EXPECT_EQ(r->responseCode(), 0);
}

TEST_F(WebRequestTest, EmptyOrUnknownAddressFailsInsideSend) {
  // Fetch cannot be used here, since it expects the request to be unfinished after Send.
  for (const char* url : {"", "ftp://127.0.0.1/x", "MasterData"}) {
    auto r = WebRequest::Get(url);
    r->Send();
    EXPECT_TRUE(r->isDone()) << url;
    EXPECT_NE(r->error(), "") << url;
  }
}

TEST_F(WebRequestTest, SendingTwiceIsAProgrammingError) {
  // This request has already finished with an error, and even so it may not be sent again.
  auto r = WebRequest::Get("");
  r->Send();
  EXPECT_THROW(r->Send(), std::logic_error);
}

TEST_F(WebRequestTest, DroppedRequestAndDestroyedEngineDoNotHurtAnyone) {
  testsupport::LoopbackHttpServer server;
  server.SetResponse("/slow", 200, "late");
  // Replies are held back until Release, which keeps the transfers unfinished while the caller and
  // the engine go away.
  server.Hold();
  {
    // The test's only reference to the request ends with this block, while its reply is still
    // held.
    auto dropped = WebRequest::Get(server.Url("/slow"));
    dropped->Send();
  }
  auto outlives = WebRequest::Get(server.Url("/slow"));
  outlives->Send();
  // Makes sure a transfer has really reached the server before the engine is destroyed; otherwise
  // the test could pass with nothing under way.
  ASSERT_TRUE(server.WaitForRequests(1));
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  server.Release();
  // The abandoned transfer ends; a fresh request still works behind it.
  auto after = Fetch(server.Url("/slow"));
  EXPECT_EQ(after->error(), "");
  EXPECT_EQ(after->text(), "late");
}
