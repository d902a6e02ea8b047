/*
 * Writes the picture of a UI image to a PNG file in the persistent folder and reads it back.
 * Loading and saving both check the picture name before a path is made from it. Loading also
 * records the picture's size, and a later save writes at that size; only when there is none does
 * saving measure the canvas or the rectangle. At startup the file also hands the brush canvas
 * three callbacks, through which it saves, loads and names its picture.
 */
#include "data/texture_sl.h"

#include <cfenv>
#include <cmath>

#include "core/object_tools.h"
#include "interaction/image_change3.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/rect_transform.h"

namespace game {

namespace {

// Does no checking of its own: callers must pass the name through IsSafePicName first.
std::filesystem::path PicturePath(const std::string& fileName) {
  return engine::files::Join(engine::folders::Persistent(), fileName + ".png");
}

// Half goes to the even neighbour.
int RoundHalfEven(float v) {
  // Relies on the default rounding mode, in which 2.5 becomes 2 and 3.5 becomes 4.
  return static_cast<int>(std::nearbyint(v));
}

// The size a painting canvas on the object gives, read through its registered fields.
bool CanvasSize(const engine::GameObject& go, int& w, int& h) {
  // The canvas is looked up by type name and its fields through the registry, so this file needs
  // no declaration of that class.
  engine::Ref<engine::Component> canvas = go.GetComponent("ImageChange");
  if (!canvas) return false;
  const engine::TypeInfo* t = engine::TypeRegistry::Get().OfComponent(*canvas);
  const engine::FieldInfo* fw = t ? t->FindField("width") : nullptr;
  const engine::FieldInfo* fh = t ? t->FindField("height") : nullptr;
  if (!fw || !fh) return false;
  engine::Json jw = fw->save(static_cast<const engine::Component*>(canvas.get()));
  engine::Json jh = fh->save(static_cast<const engine::Component*>(canvas.get()));
  // Both values are checked before either output is written, so on failure the caller's numbers
  // stay as they were.
  if (!jw.is_number() || !jh.is_number()) return false;
  w = RoundHalfEven(jw.get<float>());
  h = RoundHalfEven(jh.get<float>());
  return true;
}

}  // namespace

bool Texture2DSL::IsSafePicName(const std::string& fileName) {
  // Two dots are refused anywhere in the name, so "a..b" fails too although it names no other
  // folder.
  bool bad = fileName.empty() || fileName.find('/') != std::string::npos ||
             fileName.find('\\') != std::string::npos || fileName.find("..") != std::string::npos;
  // The bytes are taken as unsigned. As signed values the bytes of a UTF-8 name, from 0x80 up,
  // would be negative and count as control characters.
  for (unsigned char c : fileName)
    if (c < 0x20 || c == 0x7f) bad = true;
  if (bad) engine::log::Error("Texture2DSL: the picture name \"" + fileName + "\" is refused");
  return !bad;
}

engine::Ref<engine::Image> Texture2DSL::Image() {
  // Looked up on first use and then kept; an image set in the scene is never replaced by this
  // lookup.
  if (!image) image = GetComponent<engine::Image>();
  return image;
}

void Texture2DSL::Start() {
  if (autoLoad) LoadTexture();
}

bool Texture2DSL::LoadTexture() {
  std::shared_ptr<engine::Texture> tex = LoadTexture(picName);
  if (!tex) return false;
  if (engine::Ref<engine::Image> img = Image()) {
    // The sprite spans the whole texture, so the image shows the full saved picture.
    auto sprite = engine::Sprite::Create(
        tex,
        engine::Rect(0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())),
        {0, 0});
    if (sprite) img->set_sprite(sprite);
  }
  // True means that the file was decoded. It is returned even if the object has no image to show
  // it on.
  return true;
}

std::shared_ptr<engine::Texture> Texture2DSL::LoadTexture(const std::string& fileName) {
  if (!IsSafePicName(fileName)) return nullptr;
  const std::filesystem::path path = PicturePath(fileName);
  // A missing file gives null without a log entry, since a picture that was never saved is an
  // ordinary case; a file that does not decode is logged below.
  if (!engine::files::IsFile(path)) return nullptr;
  std::optional<engine::files::Bytes> bytes = engine::files::ReadBytes(path);
  if (!bytes) return nullptr;
  // The 1 by 1 size is only a placeholder for the decoder, which is why the size is read after
  // LoadPng.
  auto tex = engine::Texture::Create(1, 1, engine::TextureFormat::ARGB32);
  if (!tex->LoadPng(*bytes)) {
    engine::log::Error("Texture2DSL: " + path.string() + " is not a picture; nothing loaded");
    return nullptr;
  }
  tex->Apply();
  // Only a successful load changes these, and the next SaveTexture uses them as its output size.
  width = tex->width();
  height = tex->height();
  return tex;
}

void Texture2DSL::SaveTexture() {
  // One zero is enough to measure both again: 800 by 0 has its 800 replaced as well. The canvas
  // size is preferred, and the rectangle serves only if no canvas gives one.
  if (width == 0 || height == 0) {
    int w = 0, h = 0;
    if (!CanvasSize(gameObject(), w, h)) {
      if (auto rect = GetComponent<engine::RectTransform>()) {
        w = RoundHalfEven(rect->rect().width);
        h = RoundHalfEven(rect->rect().height);
      }
    }
    // Kept in the fields, so later saves reuse the measured size even if the rectangle has changed
    // since.
    width = w;
    height = h;
  }
  engine::Ref<engine::Image> img = Image();
  if (!img || !img->sprite() || !img->sprite()->texture()) {
    engine::log::Error("Texture2DSL: " + name() + " has no picture to save");
    return;
  }
  std::shared_ptr<engine::Texture> copy = TextureToTexture2D(*img->sprite()->texture());
  // The result is not passed on; a failed save shows only in the log.
  SaveTextureToFile(*copy, picName);
}

// Copies without scaling. A 100 by 80 picture put into 120 by 60 fills 100 by 60 pixels: the top
// 20 rows are dropped and 20 columns on the right receive nothing.
std::shared_ptr<engine::Texture> Texture2DSL::TextureToTexture2D(const engine::Texture& texture,
                                                                 int w, int h) {
  auto out = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32);
  engine::CopyPixels(texture, {0, 0, texture.width(), texture.height()}, *out, 0, 0);
  out->Apply();
  return out;
}

std::shared_ptr<engine::Texture> Texture2DSL::TextureToTexture2D(const engine::Texture& texture) {
  return TextureToTexture2D(texture, width, height);
}

bool Texture2DSL::SaveTextureToFile(const engine::Texture& texture, const std::string& fileName) {
  if (!IsSafePicName(fileName)) return false;
  std::vector<std::uint8_t> png = texture.EncodeToPng();
  // An empty result is how a failed encoding shows, and stopping here keeps an existing file from
  // being overwritten with nothing.
  if (png.empty()) {
    engine::log::Error("Texture2DSL: the picture \"" + fileName + "\" cannot be encoded");
    return false;
  }
  engine::log::Info(engine::folders::Persistent().string() + "/" + fileName);
  if (!engine::files::WriteBytes(PicturePath(fileName), png)) {
    engine::log::Error("Texture2DSL: the picture \"" + fileName + "\" was not saved");
    return false;
  }
  return true;
}

// For an object at A/B/C/D/E/this the name becomes "D_C_A": the parent E and the fourth ancestor B
// are passed over. With fewer than five ancestors picName stays unchanged.
void Texture2DSL::EditorInit() {
  engine::Transform* a1 = transform().parent();
  engine::Transform* a2 = a1 ? a1->parent() : nullptr;
  engine::Transform* a3 = a2 ? a2->parent() : nullptr;
  engine::Transform* a4 = a3 ? a3->parent() : nullptr;
  engine::Transform* a5 = a4 ? a4->parent() : nullptr;
  if (!a2 || !a3 || !a5) {
    engine::log::Error("Texture2DSL: " + name() + " has too few ancestors to be named");
    return;
  }
  picName = a2->gameObject().name() + "_" + a3->gameObject().name() + "_" + a5->gameObject().name();
}

// The brush canvas saves, loads and names its painting through the store on its picture.
static const bool kPictureStore = [] {
  // Runs during static initialisation; the constant exists only to trigger it.
  ImageChange3::pictureStore = CanvasPictureStore{
      .save =
          [](engine::GameObject& picture) {
            engine::Ref<Texture2DSL> saver = picture.GetComponent<Texture2DSL>();
            if (saver) saver->SaveTexture();
            // Tells whether the picture has a saver at all, not whether the file was written. The
            // load callback answers in the same way.
            return static_cast<bool>(saver);
          },
      .load =
          [](engine::GameObject& picture) {
            engine::Ref<Texture2DSL> saver = picture.GetComponent<Texture2DSL>();
            if (saver) saver->LoadTexture();
            return static_cast<bool>(saver);
          },
      .name =
          [](engine::GameObject& picture, const std::string& picName) {
            // Naming is the one callback that adds the component when it is absent, so a canvas
            // has to name its picture before saving or loading can find a saver on it.
            engine::Ref<Texture2DSL> saver =
                MethodExtensionForStage::GetOrAddComponent<Texture2DSL>(
                    engine::Ref<engine::GameObject>(&picture));
            saver->picName = picName;
            // Keeps Start from loading by itself; the canvas asks for the load when it wants it.
            saver->autoLoad = false;
          },
  };
  return true;
}();

// LoadTexture is overloaded, so the cast picks the form without arguments, which loads picName
// onto the image.
static const auto kRegTexture2DSL =
    engine::Register<Texture2DSL, engine::Behaviour>("Texture2DSL")
        .Field("picName", &Texture2DSL::picName)
        .Field("width", &Texture2DSL::width)
        .Field("height", &Texture2DSL::height)
        .Field("autoLoad", &Texture2DSL::autoLoad)
        .Field("finEvent", &Texture2DSL::finEvent)
        .Field("image", &Texture2DSL::image)
        .Method("LoadTexture", static_cast<bool (Texture2DSL::*)()>(&Texture2DSL::LoadTexture))
        .Method("SaveTexture", &Texture2DSL::SaveTexture)
        .Method("EditorInit", &Texture2DSL::EditorInit)
        .Method("Finish", &Texture2DSL::Finish)
        .Method("Play", &Texture2DSL::Play);

}  // namespace game
