/*
 * Answers requests for promotion pictures from PNG files on disk, or downloads and stores them.
 * LoadImage turns the address into a file name with StrToMD5, tries the image folder, and failing
 * that starts DownloadImage with a callback that writes the file before passing the picture on.
 * The caller's callback may therefore run before LoadImage returns or some frames later.
 */
#include "ads/download_caches.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/md5.h"
#include "platform/registry.h"
#include "platform/web.h"

namespace game {

std::filesystem::path DownloadCachesMgr::AssetCachesDir() {
  return engine::folders::Persistent() / "Download";
}
std::filesystem::path DownloadCachesMgr::ImagePathName() {
  return AssetCachesDir() / "Image";
}
std::filesystem::path DownloadCachesMgr::TextPathName() {
  return AssetCachesDir() / "Config";
}

// Empties the image folder only; the text folder beside it is left alone. A folder that doesn't
// exist yet is fine, as the result isn't used.
void DownloadCachesMgr::Awake() {
  DeleteAllFile(ImagePathName());
}

// The digest in hex holds no slash or other character a file name can't take, so any address gives
// a usable name. It differs from the MD5 of the UTF-8 text, since each character is hashed as four
// bytes.
std::string DownloadCachesMgr::StrToMD5(const std::string& str) {
  return engine::md5::HexOfUtf32Le(str);
}

// Creates the folder as a side effect, so the first question about a new folder answers false and
// leaves it ready for writing.
bool DownloadCachesMgr::CheckFileExists(const std::filesystem::path& path,
                                        const std::string& name) {
  if (!engine::files::IsFolder(path)) engine::files::CreateFolder(path);
  return engine::files::IsFile(engine::files::Join(path, name));
}

// False means the write failed. LoadImage ignores that: the picture is still delivered, and the
// next request for the address downloads it again.
bool DownloadCachesMgr::CreateFile(const std::filesystem::path& path, const std::string& name,
                                   const std::vector<std::uint8_t>& bytes) {
  if (!engine::files::IsFolder(path)) engine::files::CreateFolder(path);
  // The write replaces any old file of that name in one step.
  return engine::files::WriteBytes(engine::files::Join(path, name), bytes);
}

// False means only that the folder doesn't exist; true doesn't vouch for each single deletion.
// Files ending in ".meta" stay.
bool DownloadCachesMgr::DeleteAllFile(const std::filesystem::path& fullPath) {
  if (!engine::files::IsFolder(fullPath)) return false;
  std::vector<std::filesystem::path> files = engine::files::ListFiles(fullPath, true);
  engine::log::Info(std::to_string(files.size()));
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    if (name.size() >= 5 && name.ends_with(".meta")) continue;
    engine::log::Info(file.string());
    engine::files::DeleteFile(file);
  }
  return true;
}

void DownloadCachesMgr::LoadImage(const std::string& url, PictureCallback callBack) {
  if (url.empty()) {
    // No address, no picture: the caller's chain moves on at once.
    engine::log::Info("Vandrel插页:");
    if (callBack) callBack(nullptr);
    return;
  }
  const std::string name = StrToMD5(url);
  if (CheckFileExists(ImagePathName(), name)) {
    auto bytes = engine::files::ReadBytes(engine::files::Join(ImagePathName(), name));
    auto picture = engine::Texture::Create(0, 0);
    if (!bytes || !picture->LoadPng(*bytes)) {
      // A damaged cache file goes, and the picture is fetched again.
      engine::files::DeleteFile(engine::files::Join(ImagePathName(), name));
    } else {
      if (callBack) callBack(picture);
      return;
    }
  }
  // The name and callback are captured by value because the download outlives this call. The
  // picture is stored as PNG whatever format arrived, which is what LoadPng above expects, and it
  // has to be encoded before the move hands it away.
  StartRoutine(DownloadImage(url, [name, callBack](std::shared_ptr<engine::Texture> picture) {
    if (picture) CreateFile(ImagePathName(), name, picture->EncodeToPng());
    if (callBack) callBack(std::move(picture));
  }));
}

// Takes the address by value, as a reference could dangle once the routine is suspended. Nothing
// is cached here; storing is left to the callback that LoadImage passes.
engine::Routine DownloadCachesMgr::DownloadImage(std::string imageUrl, PictureCallback callBack) {
  engine::log::Info("Vandrel插页:" + imageUrl);
  if (imageUrl.empty()) {
    if (callBack) callBack(nullptr);
    co_return;
  }
  std::shared_ptr<engine::WebRequest> request = engine::web::GetPicture(imageUrl);
  co_await std::static_pointer_cast<engine::AsyncOperation>(request);
  if (!request->succeeded())
    engine::log::Warning("Vandrel插页: no picture from " + imageUrl + ": " + request->error());
  if (callBack) callBack(request->succeeded() ? request->texture() : nullptr);
}

namespace {
// LoadImage and DownloadImage aren't registered, so they are reached from C++ and not by name.
const auto kRegDownloadCachesMgr =
    engine::Register<DownloadCachesMgr, engine::Behaviour>("DownloadCachesMgr")
        .Field("finEvent", &DownloadCachesMgr::finEvent)
        .Method("Play", &DownloadCachesMgr::Play)
        .Method("Finish", &DownloadCachesMgr::Finish);
}  // namespace

}  // namespace game
