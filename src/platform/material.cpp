#include "platform/material.h"

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"

namespace engine {

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::Clear() : it->second;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
  return colors_.count(property) > 0 || floats_.count(property) > 0;
}

namespace resources {

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
  static std::map<std::filesystem::path, std::shared_ptr<Material>> cache;
  auto file = files::ResolveInside(folders::Assets() / "resources", path);
  if (!file) return nullptr;
  *file += ".mat.json";
  if (auto it = cache.find(*file); it != cache.end()) return it->second;
  if (!files::Exists(*file)) {
    log::Warning("resources: no material \"" + std::string(path) + "\"");
    return nullptr;
  }
  auto read = data::ReadJsonFile(*file, "material");
  if (!read) return nullptr;
  const Json& doc = *read;
  auto m = std::make_shared<Material>(
      data::Get<std::string>(doc, "shader", data::FileOrigin("material", *file))
          .value_or("Unlit/Color"));
  m->name = file->filename().string();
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
  cache.emplace(*file, m);
  return m;
}

}  // namespace resources

static const auto kRegCameraOverlay =
    Register<CameraOverlay, Behaviour>("CameraOverlay").Field("material", &CameraOverlay::material);

}  // namespace engine
