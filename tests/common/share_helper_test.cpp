// ShareHelper on the desktop: the text goes to the clipboard as it is, with a "Share by" line.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "common/ShareHelper.h"
#include "engine/platform/Clipboard.h"

TEST(ShareHelper, PutsTheTextOnTheClipboardUnchangedAndLogsIt) {
  testsupport::LogRecorder log;
  for (const std::string text : {"Try Curveway! https://example.org/curveway", ""}) {
    engine::Clipboard::SetText("something else");
    log.Clear();
    ShareHelper::ShareText(text);
    EXPECT_EQ(engine::Clipboard::GetText(), text);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Share by: " + text);
  }
}
