/*
 * Draws the scene into a pixel buffer on the CPU. A pass updates the canvases, walks the object
 * trees to collect items, mask clips and unmask holes, sorts an index over the items from back to
 * front, then blends them over the background. Items name their clips by position and their
 * textures, texts and graphics by bare pointer, so the gathered lists hold just for the pass that
 * built them, and the scene must stay unchanged until drawing ends. The stacking query shares the
 * gathering but draws nothing.
 */
#include "platform/compositor.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <optional>

#include "platform/canvas.h"
#include "platform/font.h"
#include "platform/graphics.h"
#include "platform/line_renderer.h"
#include "platform/material.h"
#include "platform/screen_camera.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"

namespace engine {

// A frame without pixels still gives a texture of its size, with the contents Create gave it.
std::shared_ptr<Texture> Frame::ToTexture() const {
  auto t = Texture::Create(width, height);
  if (!pixels.empty()) t->SetPixels32(pixels);
  return t;
}

// A rectangle seen on the screen: the screen -> local map of its plane and its local rectangle.
struct Compositor::Clip {
  // Left at zero, the map sends every screen point to local (0, 0), which an empty rectangle does
  // not hold. A mask seen edge-on relies on this to hide what is below it.
  float a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  Rect rect;
  bool Holds(float x, float y) const {
    float lx = a * x + b * y + c, ly = d * x + e * y + f;
    // Half-open on both axes, so a pixel centre on the edge shared by two adjoining rectangles
    // belongs to one of them, not both.
    return lx >= rect.xMin() && lx < rect.xMax() && ly >= rect.yMin() && ly < rect.yMax();
  }
};

// A hole an unmask effect cuts into the graphic `cover`.
struct Compositor::Hole {
  // Compared by address with an item's graphic and not dereferenced. It is not null, so sprites
  // and lines, which carry no graphic, match no hole.
  const Graphic* cover = nullptr;
  Clip clip;
};

// One thing to draw, reduced to a rectangle in its own plane plus a map to the screen. Drawing
// works from these values and goes back to the scene objects just for text, texels and the filter.
struct Compositor::Item {
  enum class Kind : std::uint8_t { Picture, Text, Band };
  Kind kind = Kind::Picture;
  StackPlace place;
  // Local -> screen: x = m00 lx + m01 ly + m02, y = m10 lx + m11 ly + m12.
  float m00 = 1, m01 = 0, m02 = 0, m10 = 0, m11 = 1, m12 = 0;
  Rect rect;                         // the local rectangle drawn
  Color color;                       // alpha times the canvas groups above
  const Texture* texture = nullptr;  // none: a flat colour
  Rect source;                       // texels shown, (0, 0) the picture's lower-left corner
  bool flipX = false, flipY = false;
  bool filled = false;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  const Text* text = nullptr;
  const Graphic* graphic = nullptr;  // to find the holes cut into it
  // A run of neighbouring entries in the compositor's clip list, shared by the items below the
  // same masks. A pixel must lie inside each clip of the run.
  std::uint32_t clipStart = 0, clipCount = 0;
};

namespace {

// Exact x / 255 rounded, for x up to 255 * 255.
inline unsigned Div255(unsigned x) {
  // Adding 128 rounds to nearest: 127 gives 0 and 128 gives (256 + 1) >> 8 = 1. The second shift
  // corrects for dividing by 256 instead of 255.
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// The source colour is not premultiplied. The two weights add up to 255, so the sums stay within
// Div255's range and an opaque destination stays opaque: 255 * a + 255 * (255 - a) gives 255
// again.
inline void Over(Color32& d, unsigned r, unsigned g, unsigned b, unsigned a) {
  const unsigned ia = 255 - a;
  d.r = static_cast<unsigned char>(Div255(r * a + d.r * ia));
  d.g = static_cast<unsigned char>(Div255(g * a + d.g * ia));
  d.b = static_cast<unsigned char>(Div255(b * a + d.b * ia));
  d.a = static_cast<unsigned char>(Div255(255 * a + d.a * ia));
}

// Clamped before scaling, so a colour component above 1 cannot wrap round when it is later stored
// in a byte. 0.5 becomes 128.
unsigned Channel(float v) {
  return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// World -> screen pixels through a camera, or straight for overlay canvases.
struct View {
  bool overlay = true;
  float depth = 0;
  Vec3 pos, right, up;
  // Pixels per world unit, and the screen point on which the camera's position falls.
  float k = 1, cx = 0, cy = 0;
  Vec2 operator()(Vec3 w) const {
    if (overlay) return {w.x, w.y};
    Vec3 r = w - pos;
    return {k * Vec3::Dot(r, right) + cx, k * Vec3::Dot(r, up) + cy};
  }
};

// No camera means an overlay view, where world units are pixels. No value means that the camera
// can show nothing; the negated comparison catches a NaN size as well.
std::optional<View> MakeView(const Camera* cam) {
  if (!cam) return View{};
  float h = cam->orthographicSize();
  if (!(h > 0)) return std::nullopt;
  View v;
  v.overlay = false;
  v.depth = cam->depth();
  Quat rot = cam->transform().rotation();
  v.pos = cam->transform().position();
  v.right = rot * Vec3{1, 0, 0};
  v.up = rot * Vec3{0, 1, 0};
  // The orthographic size is half the visible height, so a size of 5 on 1080 pixels gives 1080 /
  // 10 = 108 pixels per unit.
  v.k = static_cast<float>(cam->pixelHeight()) / (2 * h);
  v.cx = static_cast<float>(cam->pixelWidth()) / 2;
  v.cy = static_cast<float>(cam->pixelHeight()) / 2;
  return v;
}

// The local -> screen map of the plane of world matrix `m` seen through `v`.
void SetMap(Compositor::Item& it, const Mat4& m, const View& v) {
  // Projects the plane's origin and its two unit points; the differences are the columns of the
  // map. Three points are enough because the view has no perspective. An overlay object scaled by
  // 2 at (100, 50) gets m00 = 2, m02 = 100, m12 = 50.
  Vec2 o = v(m.MultiplyPoint({0, 0, 0}));
  Vec2 x = v(m.MultiplyPoint({1, 0, 0})) - o;
  Vec2 y = v(m.MultiplyPoint({0, 1, 0})) - o;
  it.m00 = x.x;
  it.m01 = y.x;
  it.m02 = o.x;
  it.m10 = x.y;
  it.m11 = y.y;
  it.m12 = o.y;
}

// The inverse map; false when the plane is seen edge-on.
bool Invert(const Compositor::Item& it, Compositor::Clip& c) {
  // The rectangle must be set on the item beforehand, as it is copied into the clip. With a scale
  // of 2 and an origin at x = 100, a = 0.5 and c = -50, so screen x 120 maps back to local 10. The
  // negated test also refuses a NaN determinant.
  float det = it.m00 * it.m11 - it.m01 * it.m10;
  if (!(std::fabs(det) > 1e-12f)) return false;
  c.a = it.m11 / det;
  c.b = -it.m01 / det;
  c.d = -it.m10 / det;
  c.e = it.m00 / det;
  c.c = -(c.a * it.m02 + c.b * it.m12);
  c.f = -(c.d * it.m02 + c.e * it.m12);
  c.rect = it.rect;
  return true;
}

float Wrap360(float deg) {
  // fmod keeps the sign of its argument, so -90 stays -90 here and needs the turn added to become
  // 270.
  deg = std::fmod(deg, 360.0f);
  return deg < 0 ? deg + 360 : deg;
}

// Whether the point (u, v) of the unit rectangle is inside the filled part.
bool InFill(const Compositor::Item& it, float u, float v) {
  using M = Image::FillMethod;
  // Clamped because the origin indexes the four-entry tables below.
  const int o = std::clamp(it.fillOrigin, 0, 3);
  float t = 0;
  switch (it.fillMethod) {
    case M::Horizontal:
      t = o == 1 ? 1 - u : u;
      break;
    case M::Vertical:
      t = o == 1 ? 1 - v : v;
      break;
    case M::Radial90:
    case M::Radial180:
    case M::Radial360: {
      // Each sweep turns about its centre from a start direction: clockwise from `start`, or
      // counter-clockwise from the other end of the sweep.
      static constexpr float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static constexpr float kEdges[4][2] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      float cx = 0.5f, cy = 0.5f, sweep = 360, start = 0;
      if (it.fillMethod == M::Radial90) {
        cx = kCorners[o][0];
        cy = kCorners[o][1];
        sweep = 90;
        // Origin 0 is the lower-left corner: clockwise from 90 degrees (up) to 0 (right). Origin
        // 1, the upper-left, runs from 0 to -90 (down). Each quarter turn thus covers the whole
        // rectangle.
        start = 90.0f - 90.0f * static_cast<float>(o);
      } else if (it.fillMethod == M::Radial180) {
        cx = kEdges[o][0];
        cy = kEdges[o][1];
        sweep = 180;
        // The centre is the middle of an edge, and the half turn faces inwards: at the bottom edge
        // it goes from 180 degrees through 90 to 0.
        start = 180.0f - 90.0f * static_cast<float>(o);
      } else {
        start = -90.0f + 90.0f * static_cast<float>(o);  // bottom, right, top, left
      }
      // Measured in the unit square, not in pixels, so on a wide rectangle the diagonal still
      // counts as 45 degrees.
      float angle = std::atan2(v - cy, u - cx) * 180.0f / std::numbers::pi_v<float>;
      if (sweep < 360 && !it.fillClockwise) start -= sweep;
      float along = it.fillClockwise ? Wrap360(start - angle) : Wrap360(angle - start);
      // Clockwise from the lower-left corner, the middle of the rectangle lies at 45 of 90
      // degrees, so t is 0.5 and the point shows once the fill amount exceeds one half.
      t = along / sweep;
      break;
    }
  }
  return t < it.fillAmount;
}

// Narrows [lo, hi) to the screen x of a row where lo <= slope * x + at < hi.
inline void Cut(float slope, float at, float lo, float hi, float& from, float& to) {
  // A zero slope means the whole row is in or out, and division is impossible. Setting `to` to
  // `from` empties the span, and later cuts cannot widen it again.
  if (slope == 0) {
    if (!(at >= lo && at < hi)) to = from;
    return;
  }
  // With slope 0.5, offset -50 and limits 0 and 100, the span becomes 100 to 300. A negative slope
  // reaches the upper limit first, hence the swap.
  float s0 = (lo - at) / slope, s1 = (hi - at) / slope;
  if (slope < 0) std::swap(s0, s1);
  from = std::max(from, s0);
  to = std::min(to, s1);
}

// Position t along a source range, as a texel index held within [lo, hi]: origin 32, size 16 and t
// = 0.5 give 40. The bounds are tested on the float, since converting one outside int's range is
// undefined.
inline int TexelIndex(float origin, float size, float t, int lo, int hi) {
  float f = std::floor(origin + t * size);
  if (!(f >= static_cast<float>(lo))) return lo;  // NaN too
  if (f > static_cast<float>(hi)) return hi;
  return static_cast<int>(f);
}

}  // namespace

// ---- The walk --------------------------------------------------------------------------------

struct Compositor::Walk {
  Compositor& comp;
  std::optional<View> spriteView;
  std::deque<View> views;  // stable, so that contexts can point at them
  // One counter runs through the whole walk, so what is visited later gets the higher number:
  // children after their parent's own graphics, later siblings after earlier ones.
  int depth = 0;
  // Every graphic placed, also one that draws nothing now; only for the stacking order.
  bool everyGraphic = false;

  // What an object hands down to its children. It is copied at each object, so a change reaches
  // that object's subtree but not its siblings.
  struct Ctx {
    Mat4 world;
    Rect rect;
    bool canvas = false;
    const View* view = nullptr;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float alpha = 1;
    std::uint32_t clipStart = 0, clipCount = 0;
  };

  void Visit(GameObject& go, const Ctx& parent) {
    // An inactive object ends the walk here for its whole subtree.
    if (!go.activeInHierarchy()) return;
    Transform& t = go.transform();
    Ctx ctx = parent;
    auto* rt = dynamic_cast<RectTransform*>(&t);
    // A RectTransform's position and size depend on the parent's rectangle, so parents must be
    // resolved first. A plain transform passes an empty rectangle on to its children.
    Vec3 lp = rt ? rt->LocalPositionIn(parent.rect) : t.localPosition();
    ctx.world = parent.world * Mat4::TRS(lp, t.localRotation(), t.localScale());
    ctx.rect = rt ? rt->RectIn(parent.rect) : Rect{};

    bool hideOwnGraphic = false;
    float groups = 1;
    bool groupsStop = false;
    // Canvases, groups and masks are settled in a pass of their own, so that a graphic listed
    // before the group or mask on its object is still affected by it.
    for (const auto& up : go.components()) {
      Component* c = up.get();
      if (!c->alive()) continue;
      auto* part = dynamic_cast<UIPart*>(c);
      if (!part) continue;
      switch (part->uiKind()) {
        case UIPart::Kind::Canvas: {
          auto* cv = static_cast<Canvas*>(part);
          if (!cv->isActiveAndEnabled()) break;
          // The outermost canvas chooses the camera and the sorting. A nested one keeps the
          // inherited view and changes the sorting just when it overrides it.
          if (!parent.canvas) {
            Ref<Camera> cam = cv->eventCamera();
            auto v = MakeView(cam.get());
            if (!v) return;  // a camera that shows nothing
            views.push_back(*v);
            ctx.view = &views.back();
            ctx.sortingLayer = cv->sortingLayerID();
            ctx.sortingOrder = cv->sortingOrder();
          } else if (cv->overrideSorting()) {
            ctx.sortingLayer = cv->sortingLayerID();
            ctx.sortingOrder = cv->sortingOrder();
          }
          ctx.canvas = true;
          break;
        }
        case UIPart::Kind::Group: {
          auto* g = static_cast<CanvasGroup*>(part);
          if (!g->isActiveAndEnabled()) break;
          groups *= g->alpha();
          groupsStop = groupsStop || g->ignoreParentGroups();
          break;
        }
        case UIPart::Kind::Mask: {
          auto* m = static_cast<Mask*>(part);
          if (!m->isActiveAndEnabled() || !ctx.canvas) break;
          // Hiding the mask's own graphic does not switch off its clipping.
          hideOwnGraphic = hideOwnGraphic || !m->showMaskGraphic;
          // Masks nest: this object's chain is the parent's plus its own clip.
          auto start = static_cast<std::uint32_t>(comp.clips_.size());
          // The chain is copied because an item refers to one unbroken run. If the list holds just
          // the parent's clip at 0, it is copied to 1, the new clip goes to 2, and the subtree
          // gets start 1, count 2.
          for (std::uint32_t k = 0; k < ctx.clipCount; ++k)
            comp.clips_.push_back(comp.clips_[ctx.clipStart + k]);
          Item probe;
          probe.rect = ctx.rect;
          SetMap(probe, ctx.world, *ctx.view);
          Clip clip;
          if (!Invert(probe, clip)) clip.rect = Rect{};  // edge-on: nothing below shows
          comp.clips_.push_back(clip);
          ctx.clipStart = start;
          ctx.clipCount += 1;
          break;
        }
        default:
          break;
      }
    }
    // An inherited 0.5 and a group of 0.4 give 0.2; if the group ignores its parents, the result
    // is 0.4.
    ctx.alpha = groupsStop ? groups : ctx.alpha * groups;

    for (const auto& up : go.components()) {
      Component* c = up.get();
      if (!c->alive()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        if (!g->isActiveAndEnabled() || !ctx.canvas) continue;
        // The number is taken before the hidden-mask test, so switching showMaskGraphic does not
        // renumber the graphics that follow.
        int d = depth++;
        if (hideOwnGraphic) continue;
        AddGraphic(*g, ctx, d);
      } else if (auto* sr = dynamic_cast<SpriteRenderer*>(c)) {
        if (sr->isActiveAndEnabled()) AddSprite(*sr, ctx.world);
      } else if (auto* lr = dynamic_cast<LineRenderer*>(c)) {
        if (lr->isActiveAndEnabled()) AddLine(*lr);
      }
    }
    for (Transform* child : t.children())
      Visit(child->gameObject(), ctx);
  }

  void AddGraphic(const Graphic& g, const Ctx& ctx, int d) {
    if (auto un = g.GetComponent<UIUnmask>(); un && un->isActiveAndEnabled()) {
      // Not drawn itself: its rectangle is a hole in its cover.
      Ref<Graphic> cover = un->Cover();
      Item probe;
      probe.rect = ctx.rect;
      SetMap(probe, ctx.world, *ctx.view);
      Clip hole;
      // Holes are matched to their covers at drawing time, after the walk is complete, so it does
      // not matter which of the two is visited first.
      if (cover && Invert(probe, hole)) comp.holes_.push_back({cover.get(), hole});
      return;
    }
    Item it;
    it.place = {ctx.view->overlay, ctx.view->depth, ctx.sortingLayer, ctx.sortingOrder, d};
    // For the stacking order the place and the graphic suffice. This leaves before the alpha and
    // size tests, so transparent and empty graphics are listed too.
    if (everyGraphic) {
      it.graphic = &g;
      comp.items_.push_back(it);
      return;
    }
    it.rect = ctx.rect;
    it.color = g.color();
    it.color.a *= ctx.alpha;
    // Written as negated comparisons so that NaN values are dropped along with zero and negative
    // ones. Later divisions by the width and height depend on it.
    if (!(it.color.a > 0) || !(it.rect.width > 0) || !(it.rect.height > 0)) return;
    it.graphic = &g;
    it.clipStart = ctx.clipStart;
    it.clipCount = ctx.clipCount;
    SetMap(it, ctx.world, *ctx.view);
    if (const auto* img = dynamic_cast<const Image*>(&g)) {
      const auto& sprite = img->sprite();
      if (sprite && sprite->texture()) {
        it.texture = sprite->texture().get();
        it.source = sprite->rect();
      }
      bool simple = img->type == Image::Type::Simple || img->type == Image::Type::Filled;
      if (sprite && simple && img->preserveAspect && sprite->rect().height > 0 &&
          sprite->rect().width > 0) {
        // The largest rectangle of the sprite's shape inside, placed by the pivot.
        Vec2 pivot = img->rectTransform().pivot();
        float aspect = sprite->rect().width / sprite->rect().height;
        Rect r = it.rect;
        // A square sprite in a 200 x 100 rectangle: 2 is more than 1, so the width becomes 100,
        // and a pivot of 0.5 moves the left edge in by 50.
        if (r.width / r.height > aspect) {
          float w = r.height * aspect;
          it.rect = {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
        } else {
          float h = r.width / aspect;
          it.rect = {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
        }
      }
      if (img->type == Image::Type::Filled) {
        if (img->fillAmount() <= 0) return;
        // A complete fill is treated as an ordinary picture, which keeps the faster straight
        // drawing path open to it.
        it.filled = img->fillAmount() < 1;
        it.fillMethod = img->fillMethod;
        it.fillOrigin = img->fillOrigin;
        it.fillClockwise = img->fillClockwise;
        it.fillAmount = img->fillAmount();
      }
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
      if (const auto& tex = raw->texture()) {
        it.texture = tex.get();
        auto w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
        // uvRect is in fractions of the texture, the source in texels: a width of 0.5 on a
        // 256-texel texture becomes 128.
        it.source = {raw->uvRect.x * w, raw->uvRect.y * h, raw->uvRect.width * w,
                     raw->uvRect.height * h};
      }
    } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
      if (text->text().empty()) return;
      it.kind = Item::Kind::Text;
      it.text = text;
    } else {
      return;  // a graphic kind the compositor does not know
    }
    comp.items_.push_back(it);
  }

  void AddSprite(const SpriteRenderer& sr, const Mat4& world) {
    const auto& sprite = sr.sprite();
    if (!spriteView || !sprite || !sprite->texture() || !(sr.color.a > 0)) return;
    Item it;
    // Sprites join the canvases' stacking as non-overlay items on layer 0. Their clip range stays
    // empty, so canvas masks do not cut them.
    it.place = {false, spriteView->depth, 0, sr.sortingOrder, depth++};
    float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100;
    Vec2 size = sprite->rect().size() / ppu;
    // A sprite 200 texels wide at 100 texels per unit is 2 units wide; with a pivot of 0.5 its
    // rectangle starts at -1, leaving the pivot at the object's origin.
    Vec2 lo = -Vec2::Scale(size, sprite->pivot());
    it.rect = {lo.x, lo.y, size.x, size.y};
    it.color = sr.color;
    it.texture = sprite->texture().get();
    it.source = sprite->rect();
    it.flipX = sr.flipX;
    it.flipY = sr.flipY;
    SetMap(it, world, *spriteView);
    comp.items_.push_back(it);
  }

  // One band per segment, in screen pixels: its local x runs along the segment.
  void AddLine(const LineRenderer& lr) {
    int n = lr.positionCount();
    if (!spriteView || n < 2) return;
    // A loop has one segment more, from the last point back to the first, which the index modulo n
    // below provides.
    int segments = lr.loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
      Vec2 a = (*spriteView)(lr.WorldPosition(i));
      Vec2 b = (*spriteView)(lr.WorldPosition((i + 1) % n));
      // Width and colour are sampled at the segment's middle and stay constant along its band: the
      // first of four segments uses 0.125.
      float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
      float width = lr.WidthAt(t) * spriteView->k;
      Vec2 dir = b - a;
      float len = dir.Length();
      // Coinciding points have no direction, and the division below would fail on them.
      if (!(len > 0) || !(width > 0)) continue;
      dir = dir / len;
      Item it;
      it.kind = Item::Kind::Band;
      it.place = {false, spriteView->depth, 0, lr.sortingOrder, depth++};
      it.color = lr.ColorAt(t);
      if (!(it.color.a > 0)) continue;
      // The rectangle is centred on the line. The map's columns are the direction and that
      // direction turned by 90 degrees, a pure rotation, so the width remains in pixels.
      it.rect = {0, -width / 2, len, width};
      it.m00 = dir.x;
      it.m10 = dir.y;
      it.m01 = -dir.y;
      it.m11 = dir.x;
      it.m02 = a.x;
      it.m12 = a.y;
      comp.items_.push_back(it);
    }
  }
};

// ---- Compose --------------------------------------------------------------------------------

Compositor::Compositor() = default;
// Defaulted here because Clip, Hole and Item are defined in this file, and containers of them need
// the complete types to be destroyed.
Compositor::~Compositor() = default;

Compositor& Compositor::Current() {
  return Engine::Current().Get<Compositor>();
}

Frame Compositor::Compose() {
  Frame f;
  Compose(f);
  return f;
}

void Compositor::Compose(Frame& frame) {
  Compose(frame, nullptr);
}

void Compositor::Compose(Frame& frame, const DrawFilter& draw) {
  frame.width = Screen::width();
  frame.height = Screen::height();
  // Overwrites whatever the frame held, so a caller may reuse one frame for several passes and
  // keep its memory.
  frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, background);
  Gather(false);
  for (std::uint32_t i : order_) {
    // The filter is asked just before a graphic is drawn, when the frame holds what lies beneath
    // it. Sprites and lines carry no graphic and bypass it. It must not compose through this
    // compositor, which would rebuild the lists being looped over.
    if (draw && items_[i].graphic && !draw(*items_[i].graphic, frame)) continue;
    Draw(items_[i], frame);
  }
}

// Returned back first, the same direction in which Compose draws.
std::vector<const Graphic*> Compositor::StackOrder() {
  Gather(true);
  std::vector<const Graphic*> out;
  for (std::uint32_t i : order_)
    if (items_[i].graphic) out.push_back(items_[i].graphic);
  return out;
}

void Compositor::Gather(bool everyGraphic) {
  Engine& eng = Engine::Current();
  // Must come before the walk, which reads the rectangles and sorting that the canvases have at
  // that moment.
  eng.Get<CanvasSystem>().Update();
  items_.clear();
  clips_.clear();
  holes_.clear();
  Walk walk{*this, std::nullopt, {}, 0, everyGraphic};
  Ref<Camera> spriteCam = Camera::main();
  if (!spriteCam)
    for (const auto& c : Camera::allCameras())
      if (c->isActiveAndEnabled()) {
        spriteCam = c;
        break;
      }
  // Sprites and lines share this one view. Without a usable camera it stays empty and both are
  // left out, while canvases still draw through their own views.
  if (spriteCam) walk.spriteView = MakeView(spriteCam.get());
  Walk::Ctx root;
  // The persistent scene is walked second, so its objects get the higher depth numbers.
  for (Scene* s : {&eng.activeScene(), &eng.persistentScene()}) {
    auto list = s->roots();
    for (GameObject* g : list)
      walk.Visit(*g, root);
  }

  order_.resize(items_.size());
  for (std::size_t i = 0; i < order_.size(); ++i)
    order_[i] = static_cast<std::uint32_t>(i);
  // Back first: the hit test's front-to-back order reversed.
  std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
    return InFrontOf(items_[b].place, items_[a].place);
  });
}

void Compositor::Draw(const Item& it, Frame& frame) {
  const int W = frame.width, H = frame.height;
  if (W <= 0 || H <= 0) return;
  const unsigned cr = Channel(it.color.r), cg = Channel(it.color.g), cb = Channel(it.color.b);
  const unsigned ca = Channel(it.color.a);
  if (ca == 0) return;
  const Clip* clips = clips_.data() + it.clipStart;
  if (it.kind == Item::Kind::Text) {
    DrawText(it, frame, cr, cg, cb, ca);
    return;
  }

  Clip inv;
  if (!Invert(it, inv)) return;
  // The screen box of the rectangle.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  // All four corners are mapped, since after a turn or a flip the extremes can come from any of
  // them. The box is just an outer bound; the row cuts find the exact edges.
  for (float lx : {it.rect.xMin(), it.rect.xMax()})
    for (float ly : {it.rect.yMin(), it.rect.yMax()}) {
      float sx = it.m00 * lx + it.m01 * ly + it.m02;
      float sy = it.m10 * lx + it.m11 * ly + it.m12;
      minX = std::min(minX, sx);
      maxX = std::max(maxX, sx);
      minY = std::min(minY, sy);
      maxY = std::max(maxY, sy);
    }
  auto clampTo = [](float v, int hi) {
    // Negative values and NaN become 0, and large ones stop at the screen's edge before the
    // conversion to int.
    if (!(v > 0)) return 0;
    return v >= static_cast<float>(hi) ? hi : static_cast<int>(v);
  };
  const int x0 = clampTo(std::floor(minX), W), x1 = clampTo(std::ceil(maxX), W);
  const int y0 = clampTo(std::floor(minY), H), y1 = clampTo(std::ceil(maxY), H);
  if (x0 >= x1 || y0 >= y1) return;

  std::vector<const Clip*> holes;
  for (const Hole& h : holes_)
    if (h.cover == it.graphic) holes.push_back(&h.clip);

  const Rect& R = it.rect;
  const bool textured = it.texture && it.texture->width() > 0 && it.texture->height() > 0;
  const Color32* texels = textured ? it.texture->pixels32().data() : nullptr;
  const int tw = textured ? it.texture->width() : 0;
  int txLo = 0, txHi = 0, tyLo = 0, tyHi = 0;
  if (textured) {
    // The texels an item may read: a source from 10 to 20 allows 10 to 19. Rounding at the edge
    // thus cannot pick up a neighbouring sprite from a shared texture.
    auto lo = [](float v, int n) { return std::clamp(static_cast<int>(std::floor(v)), 0, n - 1); };
    auto hi = [](float v, int n) {
      return std::clamp(static_cast<int>(std::ceil(v)) - 1, 0, n - 1);
    };
    txLo = lo(std::max(it.source.xMin(), 0.0f), tw);
    // Keeps at least one texel in range when the source is narrower than one or lies outside the
    // texture.
    txHi = std::max(txLo, hi(std::min(it.source.xMax(), static_cast<float>(tw)), tw));
    tyLo = lo(std::max(it.source.yMin(), 0.0f), it.texture->height());
    tyHi = std::max(tyLo, hi(std::min(it.source.yMax(), static_cast<float>(it.texture->height())),
                             it.texture->height()));
  }
  const bool tinted = cr != 255 || cg != 255 || cb != 255 || ca != 255;
  auto put = [&](Color32& d, Color32 s) {
    if (tinted) {
      s.r = static_cast<unsigned char>(Div255(s.r * cr));
      s.g = static_cast<unsigned char>(Div255(s.g * cg));
      s.b = static_cast<unsigned char>(Div255(s.b * cb));
      s.a = static_cast<unsigned char>(Div255(s.a * ca));
    }
    if (s.a) Over(d, s.r, s.g, s.b, s.a);
  };
  const Color32 flat{255, 255, 255, 255};
  // Straight on the screen (no turn): each column reads one texel column, each row one row.
  const bool straight = inv.b == 0 && inv.d == 0 && !it.filled && holes.empty();
  if (straight && textured) {
    // The texel column depends on x alone here, so it is worked out once per item instead of once
    // per pixel.
    columns_.resize(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
      float u = (inv.a * (static_cast<float>(x) + 0.5f) + inv.c - R.x) / R.width;
      columns_[static_cast<std::size_t>(x - x0)] =
          TexelIndex(it.source.x, it.source.width, it.flipX ? 1 - u : u, txLo, txHi);
    }
  }

  for (int y = y0; y < y1; ++y) {
    const float sy = static_cast<float>(y) + 0.5f;
    float from = static_cast<float>(x0), to = static_cast<float>(x1);
    // Along a row y is fixed, so local x and y are linear in screen x. Two cuts for the item's
    // rectangle and two for each mask leave one span, and no mask test is needed per pixel.
    Cut(inv.a, inv.b * sy + inv.c, R.xMin(), R.xMax(), from, to);
    Cut(inv.d, inv.e * sy + inv.f, R.yMin(), R.yMax(), from, to);
    for (std::uint32_t k = 0; k < it.clipCount; ++k) {
      const Clip& q = clips[k];
      Cut(q.a, q.b * sy + q.c, q.rect.xMin(), q.rect.xMax(), from, to);
      Cut(q.d, q.e * sy + q.f, q.rect.yMin(), q.rect.yMax(), from, to);
    }
    if (!(from < to)) continue;
    // Pixels whose centres lie in [from, to).
    const int i0 = std::max(x0, static_cast<int>(std::ceil(from - 0.5f)));
    const int i1 = std::min(x1, static_cast<int>(std::ceil(to - 0.5f)));
    if (i0 >= i1) continue;
    Color32* row = frame.pixels.data() + static_cast<std::size_t>(y) * W;

    if (straight) {
      if (!textured) {
        for (int x = i0; x < i1; ++x)
          put(row[x], flat);
        continue;
      }
      float v = (inv.e * sy + inv.f - R.y) / R.height;
      int ty = TexelIndex(it.source.y, it.source.height, it.flipY ? 1 - v : v, tyLo, tyHi);
      const Color32* src = texels + static_cast<std::size_t>(ty) * tw;
      const int* col = columns_.data() - x0;
      // Without a tint the four multiplications in `put` would change nothing, so they are
      // skipped.
      if (!tinted) {
        for (int x = i0; x < i1; ++x) {
          Color32 s = src[col[x]];
          if (s.a) Over(row[x], s.r, s.g, s.b, s.a);
        }
      } else {
        for (int x = i0; x < i1; ++x)
          put(row[x], src[col[x]]);
      }
      continue;
    }

    // The general path, for turned, partly filled or holed items: both texture coordinates change
    // along the row, so they are worked out per pixel.
    for (int x = i0; x < i1; ++x) {
      const float sx = static_cast<float>(x) + 0.5f;
      bool cut = false;
      for (const Clip* h : holes)
        cut = cut || h->Holds(sx, sy);
      if (cut) continue;
      float u = (inv.a * sx + inv.b * sy + inv.c - R.x) / R.width;
      float v = (inv.d * sx + inv.e * sy + inv.f - R.y) / R.height;
      // The fill test uses u and v before any flip, so flipping the picture does not move the
      // filled part.
      if (it.filled && !InFill(it, u, v)) continue;
      if (!textured) {
        put(row[x], flat);
        continue;
      }
      int tx = TexelIndex(it.source.x, it.source.width, it.flipX ? 1 - u : u, txLo, txHi);
      int ty = TexelIndex(it.source.y, it.source.height, it.flipY ? 1 - v : v, tyLo, tyHi);
      put(row[x], texels[static_cast<std::size_t>(ty) * tw + tx]);
    }
  }
}

void Compositor::DrawText(const Item& it, Frame& frame, unsigned cr, unsigned cg, unsigned cb,
                          unsigned ca) {
  const Text& text = *it.text;
  const auto size = static_cast<float>(text.fontSize);
  if (!(size > 0)) return;
  // Glyphs are drawn upright at the size the text's local height has on the screen.
  const float scale = std::sqrt(it.m01 * it.m01 + it.m11 * it.m11);
  const int px = static_cast<int>(std::lround(size * scale));
  // Text too small for a single pixel is dropped, and so are sizes above the limit, which bounds
  // the glyph bitmaps asked for.
  if (px <= 0 || px > 4096) return;
  // Laid out in the local rectangle at the unscaled font size; just the resulting pen positions go
  // through the map to the screen.
  const auto lines = text.LayOutIn(it.rect);

  const int W = frame.width, H = frame.height;
  const Clip* clips = clips_.data() + it.clipStart;
  for (const Text::LaidOutLine& laid : lines) {
    const float baseline = laid.pen.y, start = laid.pen.x;
    for (const font::PlacedGlyph& g : laid.line.glyphs) {
      if (g.cp == ' ') continue;
      const font::GlyphBitmap* bm = font::Render(g.cp, px);
      if (!bm || bm->width == 0 || bm->height == 0) continue;
      float lx = start + g.x, ly = baseline;
      float sx = it.m00 * lx + it.m01 * ly + it.m02;
      float sy = it.m10 * lx + it.m11 * ly + it.m12;
      // Keeps the rounding to int within range and drops NaN positions.
      if (!(std::fabs(sx) < 1e7f && std::fabs(sy) < 1e7f)) continue;
      const int ox = static_cast<int>(std::lround(sx)) + bm->left;
      const int oy = static_cast<int>(std::lround(sy)) + bm->top;  // above the glyph's top row
      for (int r = 0; r < bm->height; ++r) {
        // Bitmap rows run downwards while the frame's rows run upwards: with oy = 50, row 0 lands
        // on y = 49 and row 1 on 48.
        const int y = oy - 1 - r;
        if (y < 0 || y >= H) continue;
        Color32* dst = frame.pixels.data() + static_cast<std::size_t>(y) * W;
        const std::uint8_t* cov = bm->coverage.data() + static_cast<std::size_t>(r) * bm->width;
        for (int c = 0; c < bm->width; ++c) {
          const int x = ox + c;
          if (x < 0 || x >= W || cov[c] == 0) continue;
          bool out = false;
          // Masks are tested at the pixel's centre, as for pictures, and the loop stops at the
          // first one that leaves it out.
          for (std::uint32_t k = 0; k < it.clipCount && !out; ++k)
            out = !clips[k].Holds(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          if (out) continue;
          // Glyph coverage scales the text's alpha: 128 and 128 give 16384 / 255, rounded to 64.
          Over(dst[x], cr, cg, cb, Div255(cov[c] * ca));
        }
      }
    }
  }
}

}  // namespace engine
