/*
 * Keeps the directory roots in one function-local static and returns references into it, so an
 * earlier reference to a root also sees a later setter's value.
 */
#include "platform/folders.h"

namespace engine::folders {
namespace {
struct Roots {
  std::filesystem::path assets = "assets";
  std::filesystem::path persistent = "data/persistent";
  std::filesystem::path cache = "data/cache";
  std::filesystem::path streaming;  // empty: below assets
};
Roots& R() {
  static Roots r;
  return r;
}
}  // namespace

const std::filesystem::path& Assets() {
  return R().assets;
}
void SetAssets(std::filesystem::path p) {
  R().assets = std::move(p);
}
const std::filesystem::path& Persistent() {
  return R().persistent;
}
void SetPersistent(std::filesystem::path p) {
  R().persistent = std::move(p);
}
const std::filesystem::path& Cache() {
  return R().cache;
}
void SetCache(std::filesystem::path p) {
  R().cache = std::move(p);
}
const std::filesystem::path& Streaming() {
  // Worked out again on each call without an override, so it follows SetAssets: assets "data/a"
  // gives "data/a/streaming". Setting an empty streaming path brings this default back.
  static std::filesystem::path derived;
  if (!R().streaming.empty()) return R().streaming;
  derived = R().assets / "streaming";
  return derived;
}
void SetStreaming(std::filesystem::path p) {
  R().streaming = std::move(p);
}
}  // namespace engine::folders
