/*
 * Converts sprite and texture fields to and from JSON through a process-wide table of functions
 * that starts out empty. Both codecs share two templates, which differ only in the hook and the
 * word for error messages they are given. Loading checks the JSON first, then the hook, then its
 * result; a failure at any stage is logged and leaves the field null.
 */
#include "platform/picture_hooks.h"

#include "platform/log.h"

namespace engine {

PictureHooks& pictureHooks() {
  // Built on the first call, so even static initialisers can install hooks.
  static PictureHooks hooks;
  return hooks;
}

namespace {

// The path of {"resource": "path"}, or empty with an error line for anything else but null.
std::string ResourcePath(const Json& j, const char* what) {
  if (j.is_null()) return {};
  if (j.is_object()) {
    auto it = j.find("resource");
    // An empty string passes here and later loads as null without an error.
    if (it != j.end() && it->is_string()) return it->get<std::string>();
  }
  log::Error(std::string("A ") + what + " field must be {\"resource\": \"path\"} or null, not " +
             j.dump());
  return {};
}

template <class T, class F>
Json SavePath(const std::shared_ptr<T>& p, const F& pathOf) {
  // Calling an empty std::function would throw, so a missing hook saves null too.
  if (!p || !pathOf) return nullptr;
  std::string path = pathOf(*p);
  return path.empty() ? Json(nullptr) : Json{{"resource", path}};
}

template <class T, class F>
void LoadPath(std::shared_ptr<T>& p, const Json& j, const F& loader, const char* what) {
  // Cleared first, so no early return keeps the previous picture.
  p = nullptr;
  std::string path = ResourcePath(j, what);
  if (path.empty()) return;
  if (!loader) {
    log::Error(std::string("No picture loader is installed; the ") + what + " '" + path +
               "' stays empty");
    return;
  }
  p = loader(path);
  if (!p) log::Error(std::string("Missing ") + what + " '" + path + "'");
}

}  // namespace

Json FieldCodec<std::shared_ptr<Sprite>>::Save(const std::shared_ptr<Sprite>& s) {
  return SavePath(s, pictureHooks().spritePath);
}
void FieldCodec<std::shared_ptr<Sprite>>::Load(std::shared_ptr<Sprite>& s, const Json& j,
                                               LoadContext*) {
  LoadPath(s, j, pictureHooks().loadSprite, "sprite");
}
Json FieldCodec<std::shared_ptr<Texture>>::Save(const std::shared_ptr<Texture>& t) {
  return SavePath(t, pictureHooks().texturePath);
}
void FieldCodec<std::shared_ptr<Texture>>::Load(std::shared_ptr<Texture>& t, const Json& j,
                                                LoadContext*) {
  LoadPath(t, j, pictureHooks().loadTexture, "texture");
}

}  // namespace engine
