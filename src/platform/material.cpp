/*
 * Stores material properties by name, loads materials from JSON files and works out where a UI
 * unmask cuts its hole. LoadMaterial resolves the path, looks in its cache, then reads, parses and
 * fills a new Material through the same setters game code uses. The registrations at the end make
 * the three components' fields known to the engine.
 */
#include "platform/material.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/rect_transform.h"

namespace engine {

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::Clear() : it->second;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

Vec4 Material::GetVector(std::string_view property) const {
  auto it = vectors_.find(property);
  return it == vectors_.end() ? Vec4{} : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  // Tells a property set to zero from one never set, which the getters cannot. The three maps are
  // separate, so one name may hold a colour and a number at once.
  return colors_.count(property) > 0 || floats_.count(property) > 0 || vectors_.count(property) > 0;
}

Ref<Graphic> UIUnmask::Cover() const {
  if (cover) return cover;
  // The search starts at the parent, so the graphic on this object, the hole itself, is never
  // taken as its own cover.
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto g = t->gameObject().GetComponent<Graphic>()) return g;
  return nullptr;
}

bool UIUnmask::Cuts(Vec3 world) const {
  if (!isActiveAndEnabled()) return false;
  // An object with a plain transform has no rectangle and so cuts nothing.
  const auto* rect = dynamic_cast<const RectTransform*>(&transform());
  return rect && RectangleContainsScreenPoint(*rect, {world.x, world.y}, nullptr);
}

namespace resources {

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
  static std::map<std::filesystem::path, std::shared_ptr<Material>> cache;
  auto file = files::ResolveInside(folders::Assets() / "resources", path);
  if (!file) return nullptr;
  *file += ".mat.json";
  // The key is the resolved file, not the path as given. Callers share one Material, so a property
  // set by one is seen by the others. Failed loads are not kept, so a later call tries the file
  // again.
  if (auto it = cache.find(*file); it != cache.end()) return it->second;
  auto text = files::ReadText(*file);
  if (!text) {
    log::Warning("resources: no material \"" + std::string(path) + "\"");
    return nullptr;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  Json doc = Json::parse(*text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::Error("resources: material \"" + std::string(path) + "\" is not a JSON object");
    return nullptr;
  }
  auto m = std::make_shared<Material>(doc.value("shader", std::string("Unlit/Color")));
  m->name = file->filename().string();
  // The suffix was appended above, so the subtraction cannot go below zero: "fade.mat.json" has 13
  // characters, less 9 leaves "fade".
  m->name.resize(m->name.size() - std::string(".mat.json").size());
  m->resourcePath = std::string(path);
  if (auto c = doc.find("colors"); c != doc.end() && c->is_object())
    for (auto& [k, v] : c->items()) {
      Color col;
      FieldCodec<Color>::Load(col, v, nullptr);
      m->SetColor(k, col);
    }
  if (auto f = doc.find("floats"); f != doc.end() && f->is_object())
    for (auto& [k, v] : f->items())
      if (v.is_number()) m->SetFloat(k, v.get<float>());
  if (auto vs = doc.find("vectors"); vs != doc.end() && vs->is_object())
    for (auto& [k, v] : vs->items()) {
      Vec4 vec;
      LoadVec(&vec.x, 4, v);
      m->SetVector(k, vec);
    }
  // Stored only once filled, so the cache never holds a half-loaded material.
  cache.emplace(*file, m);
  return m;
}

}  // namespace resources

static const auto kRegCameraOverlay =
    Register<CameraOverlay, Behaviour>("CameraOverlay").Field("material", &CameraOverlay::material);
static const auto kRegUIMaterial =
    Register<UIMaterial, Behaviour>("UIMaterial").Field("material", &UIMaterial::material);
static const auto kRegUIUnmask =
    Register<UIUnmask, Behaviour>("UIUnmask").Field("cover", &UIUnmask::cover);

}  // namespace engine
