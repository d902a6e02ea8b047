/*
 * Tests the picture cache: LoadImage answers through a callback, downloads are stored under a
 * digest of their address, and creating the manager empties the folder. A local server counts
 * requests, which tells a cached answer from a second download. Answers from the cache and for an
 * empty address come inside the call, while downloads need frames to be stepped.
 */
#include "ads/download_caches.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/forged_pictures.h"
#include "support/promotion_fixture.h"

namespace {

using game::DownloadCachesMgr;

class DownloadCachesTest : public testing_support::PromotionTest {
 protected:
  // Asks for a picture; `insideCall` tells whether the answer came inside the call.
  struct Answer {
    bool came = false;
    bool insideCall = false;
    bool loading = false;
    std::shared_ptr<engine::Texture> picture;
  };
  // The callback holds its own shared pointer to the answer, so it can still write to it frames
  // after Load has returned. `loading` is true just while LoadImage runs, and copying it in the
  // callback records whether the answer was immediate.
  std::shared_ptr<Answer> Load(const std::string& url) {
    auto answer = std::make_shared<Answer>();
    answer->loading = true;
    DownloadCachesMgr::Instance()->LoadImage(url, [answer](auto picture) {
      answer->came = true;
      answer->insideCall = answer->loading;
      answer->picture = std::move(picture);
    });
    answer->loading = false;
    return answer;
  }
  static std::filesystem::path CacheFile(const std::string& url) {
    return DownloadCachesMgr::ImagePathName() / DownloadCachesMgr::StrToMD5(url);
  }
};

// Each character is hashed as four bytes. A digest of the plain one-byte text would give other
// names, and files stored under one scheme would not be found under the other.
TEST_F(DownloadCachesTest, FileNamesAreTheDigestOfTheAddressesUtf32Bytes) {
  EXPECT_EQ(DownloadCachesMgr::StrToMD5("abc"), "7cda010d05f6989c2bf3f27fa71fe33e");
  EXPECT_EQ(DownloadCachesMgr::ImagePathName(),
            engine::folders::Persistent() / "Download" / "Image");
}

TEST_F(DownloadCachesTest, ADownloadIsStoredAsPngAndServedFromTheCacheInsideTheCall) {
  ServePicture("/icon/a.png");
  const std::string url = server_.Url("/icon/a.png");
  auto first = Load(url);
  EXPECT_FALSE(first->came);
  ASSERT_TRUE(StepUntil([&] { return first->came; }));
  ASSERT_NE(first->picture, nullptr);
  EXPECT_EQ(first->picture->width(), 4);
  ASSERT_TRUE(engine::files::IsFile(CacheFile(url)));
  auto bytes = engine::files::ReadBytes(CacheFile(url));
  // A PNG file opens with an eight-byte signature whose second to fourth bytes spell PNG, hence
  // the size test and the look at index 1.
  ASSERT_TRUE(bytes && bytes->size() > 8);
  EXPECT_EQ((*bytes)[1], 'P');

  auto second = Load(url);
  EXPECT_TRUE(second->came && second->insideCall);
  ASSERT_NE(second->picture, nullptr);
  EXPECT_EQ(second->picture->height(), 4);
  // Still one request after two loads: the second picture came from the stored file.
  EXPECT_EQ(server_.requestCount(), 1u);
}

TEST_F(DownloadCachesTest, FailuresAndEmptyAddressesAnswerNoPictureAndStoreNothing) {
  server_.On("/icon/text.png", {"<html>oops</html>", 200, "image/png"});
  server_.On("/icon/slow.png", {"", 200, "image/png", 30});
  // Far larger than an icon: refused by its header, never decoded nor stored again as PNG.
  server_.On("/icon/huge.png", {testing_support::PngClaimingSize(8192, 2048), 200, "image/png"});
  for (const std::string path :
       {"/icon/missing.png", "/icon/text.png", "/icon/slow.png", "/icon/huge.png"}) {
    const std::string url = server_.Url(path);
    // A failure must still call back, with a null picture; a caller that waits for the answer
    // would otherwise wait forever.
    auto answer = Load(url);
    ASSERT_TRUE(StepUntil([&] { return answer->came; })) << path;
    EXPECT_EQ(answer->picture, nullptr) << path;
    EXPECT_FALSE(engine::files::Exists(CacheFile(url))) << path;
  }
  // The width of 8192 is what breaks the limit; the height of 2048 just meets it.
  EXPECT_TRUE(log_.Contains("the picture of 8192 x 2048 is larger than 2048 per side"));
  EXPECT_FALSE(log_.Contains("png: cannot decode")) << "the huge one never reached the decoder";
  // Taken after the failed downloads, so the empty address is shown to send nothing.
  const std::size_t requests = server_.requestCount();
  auto empty = Load("");
  EXPECT_TRUE(empty->came && empty->insideCall);
  EXPECT_EQ(empty->picture, nullptr);
  EXPECT_EQ(server_.requestCount(), requests);
}

TEST_F(DownloadCachesTest, ANewManagerEmptiesTheFolderButKeepsMetaFiles) {
  const auto folder = DownloadCachesMgr::ImagePathName();
  ASSERT_TRUE(engine::files::WriteBytes(folder / "old", {1, 2}));
  ASSERT_TRUE(engine::files::WriteBytes(folder / "sub" / "deep", {1}));
  ASSERT_TRUE(engine::files::WriteBytes(folder / "keep.meta", {1}));
  // This first use creates the manager, which does the emptying, so the files have to be written
  // before it. "sub/deep" shows that subfolders are cleared too.
  ASSERT_TRUE(DownloadCachesMgr::Instance());
  EXPECT_FALSE(engine::files::Exists(folder / "old"));
  EXPECT_FALSE(engine::files::Exists(folder / "sub" / "deep"));
  EXPECT_TRUE(engine::files::Exists(folder / "keep.meta"));
  // A folder that does not exist is reported with false and does not throw.
  EXPECT_FALSE(DownloadCachesMgr::DeleteAllFile(folder / "none"));
}

}  // namespace
