/*
 * Inspects the current screen for layout and visibility problems and returns them as findings.
 * CheckScreen composes the frame once with a callback that sees each graphic just before it is
 * drawn: pictures are judged on the spot, while texts are recorded with the pixels below them. It
 * then composes the screen again without texts, to measure how much of each text is still visible
 * and how well it stands out. Touch targets come last, probed with raycasts and compared by
 * stacking order. Boxes are in screen pixels with y growing upwards.
 */
#include "support/screen_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "interaction/drag_item.h"
#include "platform/canvas.h"
#include "platform/compositor.h"
#include "platform/graphics.h"
#include "platform/screen_camera.h"
#include "platform/texture.h"
#include "platform/touch_script.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"

namespace testing_support {

namespace {

using namespace engine;
using Kind = ScreenFinding::Kind;

// A box on the screen, max edges excluded.
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // An inverted box, as Cut makes from two boxes that do not meet, counts as empty, and so does
  // one with a NaN edge.
  bool empty() const { return !(x1 > x0 && y1 > y0); }
  float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
  Box Cut(const Box& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  // A box seeded with 1e30 minimums and -1e30 maximums takes on the first box joined to it, which
  // is how the callers start.
  Box Join(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

// Values a format does not use are ignored, so one signature serves one to four numbers. Text past
// 159 characters is cut off.
std::string Format(const char* fmt, double a, double b = 0, double c = 0, double d = 0) {
  char text[160];
  std::snprintf(text, sizeof text, fmt, a, b, c, d);
  return text;
}

std::string Px(const Box& b) {
  return Format("x %.0f..%.0f, y %.0f..%.0f", b.x0, b.x1, b.y0, b.y1);
}

std::string Hex(double r, double g, double b) {
  // Clamping keeps colours outside 0..1 within two hex digits; 0.5 becomes 127.5, rounds to 128
  // and prints as 80.
  auto q = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", q(r), q(g), q(b));
  return text;
}

std::string Quoted(const std::string& s) {
  return "\"" + s + "\"";
}

Box ScreenBounds() {
  return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

// Gives null both without a canvas and for a canvas that has no event camera; WorldToScreenPoint
// gets that null as it is.
const Camera* CameraOf(const GameObject& go) {
  Ref<Canvas> canvas = Canvas::Of(go);
  return canvas ? canvas->eventCamera().get() : nullptr;
}

Vec2 ScreenPoint(const RectTransform& rt, Vec2 local) {
  return WorldToScreenPoint(CameraOf(rt.gameObject()), rt.TransformPoint({local.x, local.y, 0}));
}

// The screen box of a rectangle in the space of `rt`.
Box ScreenBox(const RectTransform& rt, const Rect& local) {
  // All four corners are projected, so a rotated rectangle gives its upright bounding box, which
  // can be larger than the rectangle itself.
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (float x : {local.xMin(), local.xMax()})
    for (float y : {local.yMin(), local.yMax()}) {
      const Vec2 p = ScreenPoint(rt, {x, y});
      b = b.Join({p.x, p.y, p.x, p.y});
    }
  return b;
}

// What the masks above `go` leave of the screen.
Box MaskedScreen(const GameObject& go) {
  Box b = ScreenBounds();
  // The walk starts at the parent, so a mask on `go` itself does not cut it. Nested masks
  // intersect, and the result may be empty.
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
    Ref<Mask> mask = t->gameObject().GetComponent<Mask>();
    const auto* rt = dynamic_cast<const RectTransform*>(t);
    if (mask && mask->isActiveAndEnabled() && rt) b = b.Cut(ScreenBox(*rt, rt->rect()));
  }
  return b;
}

bool IsUnder(const GameObject& go, const GameObject& top) {
  // The object itself counts as being under `top`.
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (&t->gameObject() == &top) return true;
  return false;
}

// Undoes the sRGB curve of a channel in 0..1, since luminance has to be summed from linear light.
double Linear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) {
  return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b);
}
// The order of the arguments does not matter. Equal luminances give 1, and white on black gives
// 1.05 / 0.05 = 21.
double Contrast(double la, double lb) {
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the checks of texts and images read off one composed frame.
class Look {
 public:
  // A shown text as the screen's composition met it: its lines' screen boxes, the pixels they
  // cover on the screen (in its masks), and how many of them the text changed when drawn.
  struct Seen {
    const engine::Text* text;
    std::vector<Box> boxes;
    // Indices into the frame's pixels, sorted and without repeats; `before` holds the colours at
    // the same positions in the same order.
    std::vector<std::size_t> pixels;
    std::vector<Color32> before;
    // Counted right after the text is drawn, before later graphics can cover it, so it is the full
    // amount that Text compares with.
    long long ink = 0;
  };

  static std::vector<Box> LineBoxes(const engine::Text& t) {
    const auto& rt = t.rectTransform();
    std::vector<Box> boxes;
    // Lines without width, such as blank ones, would add boxes that draw nothing.
    for (const auto& line : t.LayOutIn(rt.rect()))
      if (line.box.width > 0) boxes.push_back(ScreenBox(rt, line.box));
    return boxes;
  }

  static std::vector<std::size_t> Pixels(const std::vector<Box>& boxes, const Box& seen,
                                         const Frame& f) {
    std::vector<std::size_t> out;
    for (const Box& b : boxes) {
      const Box c = b.Cut(seen);
      if (c.empty()) continue;
      // Edges round outwards to take in partly covered pixels, then are held inside the frame so
      // that the indices stay valid.
      const int x0 = std::max(static_cast<int>(std::floor(c.x0)), 0);
      const int x1 = std::min(static_cast<int>(std::ceil(c.x1)), f.width);
      const int y0 = std::max(static_cast<int>(std::floor(c.y0)), 0);
      const int y1 = std::min(static_cast<int>(std::ceil(c.y1)), f.height);
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          out.push_back(static_cast<std::size_t>(y) * f.width + x);
    }
    // Boxes of neighbouring lines can overlap; a pixel listed twice would weigh double in the mean
    // and in the ink counts.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }

  // `shown` is the screen as composed; `without` the screen composed without the text (and
  // maybe without other texts, where none of them lies over its lines).
  void Text(const Seen& seenText, const Frame& shown, const Frame& without) {
    const engine::Text& t = *seenText.text;
    const auto& boxes = seenText.boxes;
    const auto& rt = t.rectTransform();
    Box all{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Box& b : boxes)
      all = all.Join(b);
    const std::string path = PathOf(t.gameObject());

    const Box rect = ScreenBox(rt, rt.rect());
    // Positive values mean the lines stick out on that side, in the order left, right, top, bottom
    // that Overflow expects. Lines from x = 90 in a rectangle starting at 100 give 10 on the left.
    const float over[4] = {rect.x0 - all.x0, all.x1 - rect.x1, all.y1 - rect.y1, rect.y0 - all.y0};
    Overflow(Kind::TextOverflowsRect, path, over,
             Format("%.0f lines, %.0f x %.0f px laid out in a rectangle of %.0f x ",
                    static_cast<double>(boxes.size()), all.x1 - all.x0, all.y1 - all.y0,
                    rect.x1 - rect.x0) +
                 Format("%.0f px", rect.y1 - rect.y0));
    const Box screen = ScreenBounds();
    const float out[4] = {screen.x0 - all.x0, all.x1 - screen.x1, all.y1 - screen.y1,
                          screen.y0 - all.y0};
    Overflow(Kind::TextOverflowsScreen, path, out, "lines at " + Px(all));

    // The mean of the screen without the text over its lines, and how many of those pixels the
    // text still changes on the screen as shown.
    if (seenText.pixels.empty()) return;
    double sum[3] = {0, 0, 0};
    long long ink = 0;
    for (std::size_t i : seenText.pixels) {
      const Color32 p = without.pixels[i];
      sum[0] += p.r;
      sum[1] += p.g;
      sum[2] += p.b;
      // A pixel counts as visible ink when the shown screen differs there from the one composed
      // without the text. Something opaque in front makes both equal.
      if (!(shown.pixels[i] == p)) ++ink;
    }
    const auto count = static_cast<double>(seenText.pixels.size());
    const double mr = sum[0] / count / 255, mg = sum[1] / count / 255, mb = sum[2] / count / 255;
    // A text that changed no pixel when drawn has nothing that could be hidden, so it is left to
    // the contrast check.
    if (seenText.ink > 0 && ink < seenText.ink * ScreenCheck::kShownInk)
      Add(Kind::TextHidden, path,
          Format("%.0f %% of its ink shows",
                 100.0 * static_cast<double>(ink) / static_cast<double>(seenText.ink)));
    const Color c = t.color();
    const double a = std::clamp(static_cast<double>(t.effectiveAlpha()), 0.0, 1.0);
    // The text colour is blended with the mean behind it before comparing. Black at alpha 0.5 on
    // white becomes mid grey with a luminance of about 0.21, so the ratio is about 4:1 instead of
    // 21:1.
    const double tr = a * c.r + (1 - a) * mr, tg = a * c.g + (1 - a) * mg,
                 tb = a * c.b + (1 - a) * mb;
    const double ratio = Contrast(Luminance(tr, tg, tb), Luminance(mr, mg, mb));
    if (ratio < ScreenCheck::kMinContrast)
      Add(Kind::LowContrast, path,
          Format("%.2f:1, text ", ratio) + Hex(c.r, c.g, c.b) + Format(" at alpha %.2f", a) +
              " over a mean of " + Hex(mr, mg, mb));
  }

  void Picture(const Graphic& g) {
    const float alpha = g.effectiveAlpha();
    if (alpha < ScreenCheck::kShownTextAlpha) return;
    const auto& rt = g.rectTransform();
    // Only the part that masks and the screen edges leave visible counts, both here and in the
    // share of the screen below.
    const Box drawn = ScreenBox(rt, rt.rect()).Cut(MaskedScreen(g.gameObject()));
    if (drawn.empty()) return;
    const std::string path = PathOf(g.gameObject());
    std::string named;
    const Texture* texture = nullptr;
    Rect source;
    if (const auto* img = dynamic_cast<const Image*>(&g)) {
      named = img->namedSprite();
      if (img->sprite()) {
        texture = img->sprite()->texture().get();
        // `source` is the part of the texture that is shown, in texture pixels; PlainWhite samples
        // only inside it.
        source = img->sprite()->rect();
      } else if (!named.empty()) {
        // A named picture without a loaded sprite is reported once and not judged as a plain
        // rectangle too. A graphic without a name goes on as a flat colour.
        Add(Kind::MissingPicture, path, "names " + Quoted(named) + ", which did not load");
        return;
      }
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
      named = raw->namedTexture();
      if (raw->texture()) {
        texture = raw->texture().get();
        const auto w = static_cast<float>(texture->width()),
                   h = static_cast<float>(texture->height());
        // uvRect is in fractions of the texture: a width of 0.5 on a texture 256 wide shows 128
        // pixels.
        source = {raw->uvRect.x * w, raw->uvRect.y * h, raw->uvRect.width * w,
                  raw->uvRect.height * h};
      } else if (!named.empty()) {
        Add(Kind::MissingPicture, path, "names " + Quoted(named) + ", which did not load");
        return;
      }
    }
    const double share = drawn.area() / ScreenBounds().area();
    // The size test comes first, so the texel sampling runs only for graphics large enough to
    // matter.
    if (share <= ScreenCheck::kWhiteShare || !PlainWhite(texture, source, g.color(), alpha)) return;
    Add(Kind::PlainWhite, path,
        Format("%.0f x %.0f px, %.1f %% of the screen, ", drawn.x1 - drawn.x0, drawn.y1 - drawn.y0,
               share * 100) +
            (texture ? "its picture " + Quoted(named.empty() ? "made in code" : named) +
                           " is plain white"
                     : std::string("no picture")));
  }

  std::vector<ScreenFinding> findings;

 private:
  void Add(Kind kind, const std::string& path, std::string detail) {
    findings.push_back({kind, path, std::move(detail)});
  }

  // By how much the lines stand out on each side (left, right, top, bottom).
  void Overflow(Kind kind, const std::string& path, const float (&by)[4], std::string what) {
    static const char* kSides[4] = {"left", "right", "top", "bottom"};
    std::string sides;
    // Sides within the slack are left out, and when no side exceeds it there is no finding.
    for (int i = 0; i < 4; ++i)
      if (by[i] > ScreenCheck::kSlackPixels)
        sides += (sides.empty() ? "" : ", ") + Format("%.0f px ", by[i]) + kSides[i];
    if (!sides.empty()) Add(kind, path, what + ": out by " + sides);
  }

  // The colour drawn near white and nearly opaque everywhere: a flat one without a picture, or
  // every texel shown (a grid of 64 x 64 of them) tinted.
  static bool PlainWhite(const Texture* t, const Rect& source, Color tint, float alpha) {
    constexpr float kWhite = 240.0f / 255, kOpaque = 0.85f;
    auto white = [&](Color c) {
      return c.r >= kWhite && c.g >= kWhite && c.b >= kWhite && c.a >= kOpaque;
    };
    // The groups' share of the alpha, which the texels' alpha multiplies.
    Color drawn = tint;
    // The effective alpha replaces the tint's own alpha instead of multiplying it, so the fade is
    // applied once.
    drawn.a = alpha;
    if (!t) return white(drawn);
    if (t->width() <= 0 || t->height() <= 0) return false;
    constexpr int kGrid = 64;
    for (int j = 0; j < kGrid; ++j)
      for (int i = 0; i < kGrid; ++i) {
        // Samples sit at the centres of the grid's squares: in a source 640 wide, the first column
        // reads x = 5 and the last x = 635.
        const float u = (static_cast<float>(i) + 0.5f) / kGrid,
                    v = (static_cast<float>(j) + 0.5f) / kGrid;
        // Clamping keeps the reads inside the texture when the source reaches past its edge; such
        // samples repeat the border texel.
        const int x = std::clamp(static_cast<int>(source.x + u * source.width), 0, t->width() - 1);
        const int y =
            std::clamp(static_cast<int>(source.y + v * source.height), 0, t->height() - 1);
        // A single sample that is coloured, dark or see-through is enough to clear the picture.
        if (!white(t->GetPixel(x, y) * drawn)) return false;
      }
    return true;
  }
};

// Whether a child must touch the object now: an interactable button or an armed, active drag
// item, with a rectangle, in views not faded out (its own groups included), that takes touches
// itself or draws with at least the tap check's alpha.
bool MustTouch(const GameObject& go) {
  Ref<Button> button = go.GetComponent<Button>();
  Ref<game::DragItemCore> drag = go.GetComponent<game::DragItemCore>();
  const bool wanted = (button && button->isActiveAndEnabled() && button->IsInteractable()) ||
                      (drag && drag->isActiveAndEnabled() && drag->isActive && !drag->isFinish);
  // CheckTargets relies on this test when it casts the transform to RectTransform without
  // checking.
  if (!wanted || !dynamic_cast<const RectTransform*>(&go.transform())) return false;
  if (CanvasGroup::AlphaFor(go) < kShownAlpha || !CanvasGroup::BlocksRaycastsFor(go)) return false;
  // Only graphics on the object itself are looked at here. A button whose picture sits on a child
  // gets past this loop and is decided by WhyNotShown, where an empty reason means shown.
  for (const auto& c : go.components())
    if (const auto* g = dynamic_cast<const Graphic*>(c.get());
        g && g->isActiveAndEnabled() && g->raycastTarget())
      return true;
  return WhyNotShown(go).empty();
}

// Buttons and drag items a child must touch, each off the screen or under something else shown.
void CheckTargets(std::vector<ScreenFinding>& out) {
  // Where each graphic stands, back first: a hit behind a target does not cover it.
  std::map<const Graphic*, std::size_t> place;
  const auto order = Compositor::Current().StackOrder();
  for (std::size_t i = 0; i < order.size(); ++i)
    place[order[i]] = i;
  std::vector<RaycastResult> hits;
  Engine::Current().ForEachObject(
      [&](GameObject& go) {
        if (!MustTouch(go)) return;
        const auto& rt = static_cast<const RectTransform&>(go.transform());
        const Box box = ScreenBox(rt, rt.rect());
        const Box screen = ScreenBounds();
        const Box seen = MaskedScreen(go);
        // Targets entirely outside the screen or masked away are passed over, so the findings
        // below concern targets that are at least partly in view.
        if (box.empty() || box.Cut(screen).empty() || box.Cut(seen).empty()) return;
        const std::string path = PathOf(go);
        // How far the box reaches past the left, right, top and bottom edges. A box 100 wide with
        // 25 pixels past the right edge is reported as 25 % outside.
        const float by[4] = {screen.x0 - box.x0, box.x1 - screen.x1, box.y1 - screen.y1,
                             screen.y0 - box.y0};
        if (*std::max_element(by, by + 4) > ScreenCheck::kSlackPixels)
          out.push_back(
              {Kind::TargetOffScreen, path,
               Px(box) + Format(" on a %.0f x %.0f screen: %.0f %% outside", screen.x1, screen.y1,
                                100 * (1 - box.Cut(screen).area() / box.area()))});

        // The backmost place the target's own graphics take: what lies behind it covers nothing.
        std::size_t back = order.size();
        // The order runs back to front, so the first graphic found on the target or below it is
        // its backmost one, and the loop stops there.
        for (std::size_t i = 0; i < order.size() && back == order.size(); ++i)
          if (IsUnder(order[i]->gameObject(), go)) back = i;
        const Rect r = rt.rect();
        // The centre and the four quarter points, taken in local space so that they follow a
        // rotated or scaled target.
        const Vec2 probes[5] = {r.center(),
                                {r.x + r.width / 4, r.y + r.height / 4},
                                {r.x + r.width * 3 / 4, r.y + r.height / 4},
                                {r.x + r.width / 4, r.y + r.height * 3 / 4},
                                {r.x + r.width * 3 / 4, r.y + r.height * 3 / 4}};
        std::map<std::string, int> over;
        for (const Vec2& local : probes) {
          const Vec2 p = ScreenPoint(rt, local);
          // The probe is treated as a one-pixel box; points off the screen or cut away by a mask
          // cannot be touched and are not tested.
          if (Box{p.x, p.y, p.x + 1, p.y + 1}.Cut(screen).Cut(seen).empty()) continue;
          Engine::Current().Get<UIHitCache>().RaycastAll(p, hits);
          if (hits.empty()) continue;
          Ref<GameObject> hit = hits.front().gameObject();
          Ref<Graphic> g = hits.front().graphic();
          // A hit on the target or one of its children is the wanted result, and a graphic too
          // faint to be seen does not count as a cover.
          if (!hit || !g || IsUnder(*hit, go) || g->effectiveAlpha() < ScreenCheck::kShownTextAlpha)
            continue;
          // A hit graphic missing from the stacking order cannot be ruled out as lying behind, so
          // it counts as a cover.
          if (auto it = place.find(g.get()); it != place.end() && it->second < back) continue;
          ++over[PathOf(*hit)];
        }
        if (over.empty()) return;
        std::string detail;
        // The map is sorted by path, so the same covers are listed in the same order on each run.
        for (const auto& [coverer, count] : over)
          detail += (detail.empty() ? "" : ", ") + Format("%.0f of 5 points under ", count) +
                    Quoted(coverer);
        out.push_back({Kind::TargetCovered, path, detail});
      },
      false);
}

}  // namespace

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::TextOverflowsRect:
      return "text overflows its rectangle";
    case Kind::TextOverflowsScreen:
      return "text overflows the screen";
    case Kind::LowContrast:
      return "text contrast under 3:1";
    case Kind::TextHidden:
      return "text hidden by what is drawn in front";
    case Kind::MissingPicture:
      return "picture did not load";
    case Kind::PlainWhite:
      return "plain white rectangle";
    case Kind::TargetOffScreen:
      return "touch target partly off screen";
    case Kind::TargetCovered:
      return "touch target covered";
  }
  return "?";
}

// Leaves out the measured detail, so the key stays the same when only the numbers change.
std::string ScreenFinding::Key() const {
  return std::string(KindName(kind)) + ": " + path;
}

std::string ScreenFinding::Text() const {
  return Key() + " (" + detail + ")";
}

std::vector<ScreenFinding> CheckScreen() {
  Look look;
  Frame shown;
  // Each shown text's pixels before it is drawn and, at the next graphic's turn, after: the ink
  // it lays down on its own.
  std::vector<Look::Seen> texts;
  bool pending = false;
  // Finishes the text recorded last: pixels that differ from their colours before it was drawn are
  // its ink. It must run before another text is added, since it works on the back of the list.
  auto settle = [&](const Frame& f) {
    if (!pending) return;
    Look::Seen& s = texts.back();
    for (std::size_t k = 0; k < s.pixels.size(); ++k)
      if (!(f.pixels[s.pixels[k]] == s.before[k])) ++s.ink;
    pending = false;
  };
  // The callback runs before `g` is drawn, with the frame as it stands so far; its result says
  // whether `g` is drawn. It returns true on each path here, so `shown` ends up as the full
  // screen.
  Compositor::Current().Compose(shown, [&](const Graphic& g, const Frame& sofar) {
    settle(sofar);
    const auto* t = dynamic_cast<const engine::Text*>(&g);
    if (!t) {
      look.Picture(g);
      return true;
    }
    Look::Seen s{t, Look::LineBoxes(*t), {}, {}, 0};
    Box all{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Box& b : s.boxes)
      all = all.Join(b);
    const Box seen = MaskedScreen(t->gameObject());
    // A text with no lines, wholly masked or almost faded out is still drawn but gets no text
    // checks at all.
    if (s.boxes.empty() || all.Cut(seen).empty() ||
        t->effectiveAlpha() < ScreenCheck::kShownTextAlpha)
      return true;
    s.pixels = Look::Pixels(s.boxes, seen, sofar);
    for (std::size_t i : s.pixels)
      s.before.push_back(sofar.pixels[i]);
    texts.push_back(std::move(s));
    pending = true;
    return true;
  });
  // If the last graphic drawn was a text, no later turn has settled it, so the finished frame
  // does.
  settle(shown);

  // One screen without any text serves every text that no other text overlaps; the others get
  // a screen of their own.
  auto overlaps = [&](std::size_t i) {
    // Line boxes are compared rather than whole rectangles, so two texts whose rectangles overlap
    // but whose lines do not can still share one screen.
    for (std::size_t j = 0; j < texts.size(); ++j)
      for (const Box& a : texts[i].boxes)
        for (const Box& b : texts[j].boxes)
          if (j != i && !a.Cut(b).empty()) return true;
    return false;
  };
  Frame noTexts, own;
  Compositor::Current().Compose(noTexts, [](const Graphic& g, const Frame&) {
    return !dynamic_cast<const engine::Text*>(&g);
  });
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!overlaps(i)) {
      look.Text(texts[i], shown, noTexts);
      continue;
    }
    const engine::Text* t = texts[i].text;
    // The other texts stay in this frame. Taking them out as well would count their ink as this
    // text's and leave them out of the background it is read against.
    Compositor::Current().Compose(own, [t](const Graphic& g, const Frame&) { return &g != t; });
    look.Text(texts[i], shown, own);
  }
  // Targets are checked after the texts, so findings come out as pictures first, then texts, then
  // targets.
  CheckTargets(look.findings);
  return look.findings;
}

}  // namespace testing_support
