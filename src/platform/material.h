// Materials: a shader by name with colour, number and vector properties set by name at run time;
// the camera overlay that draws a material over a camera's picture after the camera renders
// (screen fades); the material a UI graphic draws with; and the UI unmask effect that cuts a
// graphic's shape out of a cover graphic (spotlight holes). Headless nothing is drawn; the values
// are kept for the game and tests to read back.
//
// A material file assets/resources/<path>.mat.json holds
//   {"shader": "Unlit/Fade", "colors": {"_Color": [0, 0, 0, 1]}, "floats": {"_Amount": 0.5},
//    "vectors": {"_Center": [0, 0, 0, 0]}}
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/graphics.h"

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
  void SetVector(std::string_view property, Vec4 v) { vectors_[std::string(property)] = v; }
  // An unset vector reads as zero.
  Vec4 GetVector(std::string_view property) const;
  bool HasProperty(std::string_view property) const;

 private:
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, Vec4, std::less<>> vectors_;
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

// The material the graphic on its object draws with in place of the default UI material (whose
// shader ignores every property), so that properties set on it reach only that graphic.
class UIMaterial : public Behaviour {
 public:
  std::shared_ptr<Material> material;
};

// The UI unmask effect: the graphic on its object is not drawn itself; its rectangle is cut out of
// the cover graphic instead, so that what lies under the cover shows through the hole.
class UIUnmask : public Behaviour {
 public:
  // The graphic the hole is cut into; when unset, the nearest graphic above this object.
  Ref<Graphic> cover;

  Ref<Graphic> Cover() const;
  // While enabled and active: does the hole hold the world point (projected along the depth
  // axis onto the hole's rectangle)?
  bool Cuts(Vec3 world) const;
};

}  // namespace engine
