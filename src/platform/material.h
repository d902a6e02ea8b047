// Materials: a shader by name with colour and number properties set by name at run time, and the
// camera overlay that draws a material over a camera's picture after the camera renders (screen
// fades). Headless nothing is drawn; the values are kept for the game and tests to read back.
//
// A material file assets/resources/<path>.mat.json holds
//   {"shader": "Unlit/Fade", "colors": {"_Color": [0, 0, 0, 1]}, "floats": {"_Amount": 0.5}}
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string shader = "Unlit/Color") : shader(std::move(shader)) {}

  std::string name;
  std::string shader;
  // The path it was loaded from (resources::LoadMaterial), empty for materials made in code.
  std::string resourcePath;

  // The main colour ("_Color").
  Color color() const { return GetColor("_Color"); }
  void set_color(Color c) { SetColor("_Color", c); }
  void SetColor(std::string_view property, Color c) { colors_[std::string(property)] = c; }
  // An unset colour reads as transparent black.
  Color GetColor(std::string_view property) const;
  void SetFloat(std::string_view property, float v) { floats_[std::string(property)] = v; }
  float GetFloat(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
};

namespace resources {
// The material assets/resources/<path>.mat.json, loaded once: the same path gives the same
// material. A missing or unreadable file gives nullptr with a line.
std::shared_ptr<Material> LoadMaterial(std::string_view path);
}  // namespace resources

template <>
struct FieldCodec<std::shared_ptr<Material>> {
  static std::string TypeName() { return "Material"; }
  static Json Save(const std::shared_ptr<Material>& m) {
    return SaveResourceRef(m ? m->resourcePath : std::string());
  }
  static void Load(std::shared_ptr<Material>& m, const Json& j, LoadContext*) {
    auto path = ResourceRefPath(j, "material");
    m = path ? resources::LoadMaterial(*path) : nullptr;
  }
  static void Remap(std::shared_ptr<Material>&, const RefRemap&) {}
};

// Drawn over its camera's picture after the camera renders, while enabled.
class CameraOverlay : public Behaviour {
 public:
  std::shared_ptr<Material> material;
};

}  // namespace engine
