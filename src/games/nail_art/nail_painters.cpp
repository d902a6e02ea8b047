#include "games/nail_art/nail_painters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/my_play_sound.h"
#include "games/nail_art/lv3_game_manager.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "presentation/hint_components.h"

namespace game {

namespace {

// Stamp centres beyond this are far outside any picture; it keeps the integer casts defined.
constexpr float kCoordLimit = 1.0e8f;

bool Usable(float v) {
  return std::isfinite(v) && std::fabs(v) < kCoordLimit;
}

// floor(sqrt(v)) for v >= 0, exact for every int-sized value.
int IntSqrt(std::int64_t v) {
  auto s = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
  while (s * s > v)
    --s;
  while ((s + 1) * (s + 1) <= v)
    ++s;
  return static_cast<int>(s);
}

}  // namespace

void NailPainter::Awake() {
  m_RectTransform = GetComponent<engine::RectTransform>();
  image = GetComponent<engine::Image>();
  // Layer, shape, "zhijiaxingzhuang", finger: the finger names the layer's owner.
  const engine::Transform* t = &transform();
  for (int i = 0; i < 3 && t; ++i)
    t = t->parent();
  parentName = t ? t->gameObject().name() : std::string();
}

void NailPainter::OnEnable() {
  drawTex = drawObj;
  const std::string& kind = type() ? type()->name : std::string("NailPainter");
  if (!drawObj || drawObj->width() < 1 || drawObj->height() < 1) {
    engine::log::Error(kind + ": " + name() +
                       " has no colour picture (drawObj); it paints nothing");
    return;
  }
  const int w = drawObj->width();
  const int h = drawObj->height();
  if (!modelTex || modelTex->width() < w || modelTex->height() < h) {
    engine::log::Error(kind + ": " + name() +
                       " has a starting picture (modelTex) smaller than its colour picture; it "
                       "paints nothing");
    return;
  }
  newTex = engine::Texture::Create(w, h, engine::TextureFormat::RGBA32);
  pix.resize(static_cast<std::size_t>(w) * h);
  const auto model = modelTex->pixels32();
  for (int y = 0; y < h; ++y) {
    const auto row = model.subspan(static_cast<std::size_t>(y) * modelTex->width(), w);
    std::copy(row.begin(), row.end(), pix.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  if (glitter_)
    for (auto& c : pix)
      c.a = 0;
  newTex->SetPixels32(pix);
  newTex->Apply();
  ShowNewTex(false);
}

void NailPainter::OnDisable() {
  if (image) image->set_sprite(nullptr);
  newTex.reset();
  pic.reset();
}

void NailPainter::ShowNewTex(bool afterCopy) {
  if (!newTex) return;
  const int h = newTex->height() - (glitter_ != afterCopy ? 1 : 0);
  pic = engine::Sprite::Create(
      newTex, engine::Rect(0, 0, static_cast<float>(newTex->width()), static_cast<float>(h)),
      {0, 0});
  if (image) image->set_sprite(pic);
}

bool NailPainter::BrushDragged(const Lv3GameManager& level) const {
  return glitter_ ? level.isLiangfenshuaDrag : level.isBishuaDrag;
}

std::optional<engine::Vec3> NailPainter::BrushPixelPoint() const {
  if (!bishua || bishua->transform().childCount() < 1 || !m_RectTransform || !newTex)
    return std::nullopt;
  const engine::Vec3 world = bishua->transform().GetChild(0)->position();
  engine::Vec2 local;
  if (!engine::ScreenPointToLocalPointInRectangle(*m_RectTransform, {world.x, world.y}, nullptr,
                                                  local))
    return std::nullopt;
  // nearbyint rounds halves to even in the default rounding mode.
  return engine::Vec3{std::nearbyint(local.x + static_cast<float>(newTex->width() / 2)),
                      std::nearbyint(local.y + static_cast<float>(newTex->height() / 2)), 0};
}

void NailPainter::Update() {
  const engine::Ref<Lv3GameManager> level = Lv3GameManager::Instance;
  const bool held = engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
  if (held && level && BrushDragged(*level) && level->zhijiaTanchuTemp &&
      parentName == level->zhijiaTanchuTemp->name()) {
    if (!newTex) return;
    drawTex = drawObj;
    const auto p = BrushPixelPoint();
    if (!p) return;
    if (glitter_ && (p->x > static_cast<float>(newTex->width() - brushSize) ||
                     p->y > static_cast<float>(newTex->height() - brushSize)))
      return;
    Tishi::Stop();
    DrawContinue(*p);
    newTex->Apply();
    MyPlaySound::Play(kPaintSound, 0);
    return;
  }
  // A new stroke must not join the end of the last one.
  if (bishua)
    if (const auto p = BrushPixelPoint()) currentPos = currentPos2 = *p;
}

engine::Vec3 NailPainter::GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float distance) {
  return start + (end - start).Normalized() * distance;
}

void NailPainter::DrawContinue(engine::Vec3 pos) {
  if (!newTex) return;
  if (pos.x > static_cast<float>(newTex->width() + brushSize) ||
      pos.y > static_cast<float>(newTex->height() + brushSize))
    return;
  const bool wasSet = drawOneUpdate;
  drawOneUpdate = !drawOneUpdate;
  float d = 0;
  if (wasSet) {
    currentPos2 = pos;
    d = engine::Vec3::Distance(currentPos, pos);
  } else {
    currentPos = pos;
    d = engine::Vec3::Distance(pos, currentPos2);
  }
  // At least 1, so that a brush of size 1 still paints.
  const int half = std::max(1, brushSize / 2);
  if (d <= static_cast<float>(half)) {
    Draw(pos, brushSize);
    return;
  }
  const int n = static_cast<int>(std::min(d, kCoordLimit)) / half;
  const int count = std::min(n, kMaxStamps);
  for (int i = 0; i < count; ++i)
    Draw(GetBetweenPoint(currentPos, currentPos2, static_cast<float>(i * half)), brushSize);
}

void NailPainter::Draw(engine::Vec3 mousePos, int r) {
  if (r <= 0 || !newTex || !drawTex) return;
  if (!Usable(mousePos.x) || !Usable(mousePos.y)) return;
  const int cx = static_cast<int>(mousePos.x);
  const int cy = static_cast<int>(mousePos.y);
  // Pixels past the right or top edge of either picture are skipped (drawObj may have been
  // replaced by a picture of another size); column 0 and row 0 are never painted.
  const int limitW = std::min(newTex->width(), drawTex->width());
  const int limitH = std::min(newTex->height(), drawTex->height());
  const int srcW = drawTex->width();
  const int dstW = newTex->width();
  const auto src = drawTex->pixels32();
  const auto dst = newTex->mutablePixels32();
  const std::int64_t r2 = static_cast<std::int64_t>(r) * r;
  // Row offset i covers y = cy - i; the disc rule i² + j² ≤ r² with j in -r .. r - 1 gives the
  // run x = cx - min(r - 1, jm) .. cx + jm for jm = floor(sqrt(r² - i²)).
  for (int i = -r; i <= r - 1; ++i) {
    const std::int64_t y = static_cast<std::int64_t>(cy) - i;
    if (y < 1 || y >= limitH) continue;
    const int jm = IntSqrt(r2 - static_cast<std::int64_t>(i) * i);
    const std::int64_t x0 =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(cx) - std::min(r - 1, jm));
    const std::int64_t x1 = std::min<std::int64_t>(limitW - 1, static_cast<std::int64_t>(cx) + jm);
    if (x0 > x1) continue;
    const auto count = static_cast<std::size_t>(x1 - x0 + 1);
    std::copy_n(src.begin() + static_cast<std::ptrdiff_t>(y * srcW + x0), count,
                dst.begin() + static_cast<std::ptrdiff_t>(y * dstW + x0));
  }
}

void NailPainter::SetBrush(const engine::Ref<engine::GameObject>& brush) {
  bishua = brush;
  if (const auto p = BrushPixelPoint()) currentPos = currentPos2 = *p;
}

void NailPainter::Clear() {
  if (!newTex || pix.size() != newTex->pixels32().size()) return;
  newTex->SetPixels32(pix);
  newTex->Apply();
}

void NailPainter::SetImageToNewTex() {
  if (!newTex) {
    engine::log::Warning("NailPainter: " + name() + " is not enabled; nothing to copy into");
    return;
  }
  std::shared_ptr<engine::Texture> source =
      image && image->sprite() ? image->sprite()->texture() : nullptr;
  if (!source) source = modelTex;
  // Only the block that both pictures hold is copied.
  if (source) engine::CopyPixels(*source, {0, 0, newTex->width(), newTex->height()}, *newTex, 0, 0);
  newTex->Apply();
  ShowNewTex(true);
}

// Callable by name from scene data; its count of matching pixels was never used, so it does
// nothing.
void NailPainter::ComparePixs() {}

// The twins register by their own names; the fields and methods come from their shared base.
static const auto kRegNailPainter = engine::Register<NailPainter, engine::Behaviour>("NailPainter")
                                        .Field("drawObj", &NailPainter::drawObj)
                                        .Field("drawTex", &NailPainter::drawTex)
                                        .Field("modelTex", &NailPainter::modelTex)
                                        .Field("brushSize", &NailPainter::brushSize)
                                        .Field("bishua", &NailPainter::bishua)
                                        .Method("Clear", &NailPainter::Clear)
                                        .Method("SetImageToNewTex", &NailPainter::SetImageToNewTex)
                                        .Method("ComparePixs", &NailPainter::ComparePixs);
static const auto kRegTuse = engine::Register<Tuse, NailPainter>("Tuse");
static const auto kRegTuse2 = engine::Register<Tuse2, NailPainter>("Tuse2");

}  // namespace game
