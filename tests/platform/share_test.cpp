/*
 * Shares one file that was just written and one that does not exist, then reads the recorded
 * shares back and compares them field by field.
 */
#include "platform/share.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/folders.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using ShareTest = EngineTest;

TEST_F(ShareTest, EachShareIsRecordedAndNeedsItsFile) {
  auto file = folders::Cache() / "shared img.png";
  ASSERT_TRUE(files::WriteBytes(file, {1, 2, 3}));
  EXPECT_TRUE(ShareSheet::Share(file, "Thanks for playing", "Enjoy Game!"));
  EXPECT_FALSE(ShareSheet::Share(folders::Cache() / "gone.png", "s", "t", "image/png"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "share sheet: no file"));

  // The list has to hold both requests: the one that returned false is recorded too, with
  // fileExisted false. A MIME type left out of the call reads back as an empty string.
  const auto& shares = ShareSheet::Current().shares();
  ASSERT_EQ(shares.size(), 2u);
  EXPECT_EQ(shares[0].file, file);
  EXPECT_EQ(shares[0].subject, "Thanks for playing");
  EXPECT_EQ(shares[0].text, "Enjoy Game!");
  EXPECT_EQ(shares[0].mimeType, "");
  EXPECT_TRUE(shares[0].fileExisted);
  EXPECT_EQ(shares[1].mimeType, "image/png");
  EXPECT_FALSE(shares[1].fileExisted);
}

}  // namespace
