// The promotion picture cache: icons of the maker's apps, stored as PNG files without extension
// in "/Download/Image/" under the persistent folder, named by the MD5 of the address's UTF-32
// little-endian bytes. A new manager empties the folder, so the cache serves one scene's
// repeated icons rather than later runs.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/singleton.h"
#include "platform/routine.h"
#include "platform/texture.h"
#include "platform/ui_events.h"

namespace game {

class DownloadCachesMgr : public Singleton<DownloadCachesMgr> {
 public:
  // The picture, or nullptr for "no picture" (an empty address, a failed download).
  using PictureCallback = std::function<void(std::shared_ptr<engine::Texture>)>;

  static std::filesystem::path AssetCachesDir();
  static std::filesystem::path ImagePathName();
  static std::filesystem::path TextPathName();

  engine::Event<> finEvent;

  // At once for a cached picture and for an empty address (no picture); after the download
  // otherwise. A failed download stores nothing and answers no picture.
  void LoadImage(const std::string& url, PictureCallback callBack);
  std::string GetFileName(const std::string& url) const { return StrToMD5(url); }
  static std::string StrToMD5(const std::string& str);
  engine::Routine DownloadImage(std::string imageUrl, PictureCallback callBack);
  static bool CheckFileExists(const std::filesystem::path& path, const std::string& name);
  static bool CreateFile(const std::filesystem::path& path, const std::string& name,
                         const std::vector<std::uint8_t>& bytes);
  static bool DeleteAllFile(const std::filesystem::path& fullPath);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

}  // namespace game
