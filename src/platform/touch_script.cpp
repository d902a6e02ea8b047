/*
 * Reads a JSON list of touch, key and scene steps, checks it, and plays it into InputSystem.
 * Checker walks the steps in order, carrying fingers and earliest times along, and the first bad
 * step refuses the whole script. TouchScriptPlayer::OnInput then advances at most one step per
 * call: it waits until the step is due and calls Advance until that reports the step done. Before
 * a finger goes down, Resolve turns an object's path into its screen centre, and WhyUnreachable
 * tells in words what would keep a touch from it. An empty reason means reachable; otherwise the
 * step tries again on the next call until its timeout.
 */
#include "platform/touch_script.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/canvas.h"
#include "platform/compositor.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"

namespace engine {

namespace {

using Kind = ScriptStep::Kind;

// Frame times are sums of frame lengths; a step due "now" must not slip a frame on rounding.
constexpr double kSlack = 1e-6;

// One row per step kind: its name in the script and the fields it may carry. Checker refuses every
// field that is not listed.
struct KindInfo {
  Kind kind;
  const char* name;
  std::vector<std::string_view> fields;  // besides "do", "at" and "after"
};

// A new kind needs a row here and a case in the switches of Fields, Fingers and Advance; the list
// of names in Step's error text is written out by hand. Step and NameOf keep pointers into this
// table, which lives as long as the program.
const std::vector<KindInfo>& Kinds() {
  static const std::vector<KindInfo> kinds = {
      {Kind::Tap, "tap", {"point", "finger", "timeout"}},
      {Kind::Press, "press", {"point", "finger", "timeout"}},
      {Kind::Move, "move", {"point", "finger", "timeout"}},
      {Kind::Release, "release", {"finger"}},
      {Kind::Drag, "drag", {"from", "to", "seconds", "finger", "timeout"}},
      {Kind::Hold, "hold", {"point", "seconds", "finger", "timeout"}},
      {Kind::Key, "key", {"key"}},
      {Kind::WaitScene, "wait_scene", {"scene", "timeout"}},
  };
  return kinds;
}

const char* NameOf(Kind k) {
  for (const auto& info : Kinds())
    if (info.kind == k) return info.name;
  return "?";
}

// Six significant digits without trailing zeros: 1.50 prints as 1.5 and 1234567 as 1.23457e+06.
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::string PointText(Vec2 p) {
  return "(" + Number(p.x) + ", " + Number(p.y) + ")";
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Checks one step after another, keeping what a later step's checks need: which fingers are
// down and the earliest time the previous step can begin and end.
class Checker {
 public:
  explicit Checker(std::string_view origin) : origin_(origin) {}

  // Fills `out` piece by piece, so it is complete only when this returns true. On false one error
  // line has already been logged.
  bool Step(const Json& j, int number, ScriptStep& out) {
    out.number = number;
    prefix_ = "step " + std::to_string(number) + ": ";
    if (!j.is_object()) return Fail("must be an object: " + data::Excerpt(j));
    auto kind = j.find("do");
    if (kind == j.end()) return Fail("\"do\" is missing");
    const KindInfo* info = nullptr;
    if (kind->is_string())
      for (const auto& k : Kinds())
        if (k.name == kind->get_ref<const std::string&>()) info = &k;
    if (!info)
      return Fail("\"do\" must be one of tap, press, move, release, drag, hold, key, wait_scene: " +
                  data::Excerpt(*kind));
    out.kind = info->kind;
    // From here on the messages name the kind as well; until the kind is known only the number can
    // be given.
    prefix_ = "step " + std::to_string(number) + " (" + info->name + "): ";
    // A misspelt optional field would otherwise go unnoticed and leave its default in force.
    for (const auto& [key, value] : j.items()) {
      if (key == "do" || key == "at" || key == "after") continue;
      if (std::find(info->fields.begin(), info->fields.end(), key) == info->fields.end())
        return Fail("unknown field " + Quoted(key));
    }
    // The order matters. When sets prevEnd_, to which Fields adds the length of a hold or drag,
    // and Fingers needs the finger number that Fields has read. The first failure stops the chain,
    // so only one error is logged per script.
    return When(j, out) && Fields(j, out) && Fingers(out);
  }

 private:
  // The result is false on every call, so a check can log and refuse in one return statement.
  bool Fail(const std::string& why) {
    log::Error(origin_ + ": " + prefix_ + why);
    return false;
  }

  // A member that must be a number of seconds; false (refused) when present and wrong, or
  // missing and required.
  bool Seconds(const Json& j, std::string_view key, bool required, double& out) {
    auto it = j.find(key);
    // A missing optional member succeeds and leaves `out` as it was, so the step keeps its
    // default.
    if (it == j.end()) return !required || Fail(Quoted(key) + " is missing");
    // The type is tested first because get<double>() throws on a value that is not a number.
    if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < 0)
      return Fail(Quoted(key) + " must be a number of seconds, at least 0: " + data::Excerpt(*it));
    out = it->get<double>();
    return true;
  }

  // "at" counts from the start of the script, "after" from the end of the previous step. Say step
  // 1 is a hold with "after" 1 and "seconds" 2: it can begin at 1 and end at 3. A second step with
  // "at" 0.5 is refused. One with "at" 2 is accepted, but its earliest start is taken as 3, since
  // steps do not overlap.
  bool When(const Json& j, ScriptStep& s) {
    if (j.contains("at") && j.contains("after"))
      return Fail("\"at\" and \"after\" cannot both be given");
    if (j.contains("at")) {
      double at = 0;
      if (!Seconds(j, "at", true, at)) return false;
      // This cannot refuse the first step: prevStart_ is still 0 then and Seconds has turned
      // negative times away.
      if (at + kSlack < prevStart_)
        return Fail("\"at\" " + Number(at) + " is before step " + std::to_string(s.number - 1) +
                    " can begin (at " + Number(prevStart_) + " s)");
      s.at = at;
    } else if (!Seconds(j, "after", false, s.after)) {
      return false;
    }
    // Lower bounds only: waits and the frames a step takes come on top.
    prevStart_ = s.at ? std::max(*s.at, prevEnd_) : prevEnd_ + s.after;
    // Every step counts as instant at this point; Fields moves the end on for hold and drag.
    prevEnd_ = prevStart_;
    return true;
  }

  // Fills either out.object or out.pixels. The player tells the two apart by whether the object
  // path is empty, which is why an empty string must not be accepted as a path.
  bool Point(const Json& j, std::string_view key, ScriptPoint& out) {
    auto it = j.find(key);
    if (it == j.end()) return Fail(Quoted(key) + " is missing");
    const Json& v = *it;
    if (v.is_string() && !v.get_ref<const std::string&>().empty()) {
      out.object = v.get<std::string>();
      return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
      const double x = v[0].get<double>(), y = v[1].get<double>();
      // The range is tested while the numbers are still doubles, because converting a double
      // beyond the float range, such as 1e39, is undefined.
      constexpr double kFar = std::numeric_limits<float>::max();
      if (std::isfinite(x) && std::isfinite(y) && std::abs(x) < kFar && std::abs(y) < kFar) {
        out.pixels = {static_cast<float>(x), static_cast<float>(y)};
        return true;
      }
    }
    return Fail(Quoted(key) +
                " must be [x, y] in screen pixels or an object's path: " + data::Excerpt(v));
  }

  bool Fields(const Json& j, ScriptStep& s) {
    if (auto it = j.find("finger"); it != j.end()) {
      // Compared as long long before it becomes an int, so 3000000000 is refused instead of
      // wrapping to another finger.
      if (!it->is_number_integer() || it->get<long long>() < 0 ||
          it->get<long long>() > std::numeric_limits<int>::max())
        return Fail("\"finger\" must be a whole number, at least 0: " + data::Excerpt(*it));
      s.finger = it->get<int>();
    }
    // Asked for every kind; a release or key step cannot have a timeout here, as Step has already
    // refused it as an unknown field.
    if (!Seconds(j, "timeout", false, s.timeout)) return false;
    switch (s.kind) {
      case Kind::Tap:
      case Kind::Press:
      case Kind::Move:
        return Point(j, "point", s.point);
      case Kind::Hold:
        if (!Point(j, "point", s.point) || !Seconds(j, "seconds", true, s.seconds)) return false;
        prevEnd_ += s.seconds;
        return true;
      case Kind::Drag:
        if (!Point(j, "from", s.point) || !Point(j, "to", s.to) ||
            !Seconds(j, "seconds", true, s.seconds))
          return false;
        prevEnd_ += s.seconds;
        return true;
      case Kind::Key:
        return Key(j, s);
      case Kind::WaitScene: {
        auto it = j.find("scene");
        if (it == j.end()) return Fail("\"scene\" is missing");
        if (!it->is_string() || it->get_ref<const std::string&>().empty())
          return Fail("\"scene\" must be a scene name: " + data::Excerpt(*it));
        s.scene = it->get<std::string>();
        return true;
      }
      case Kind::Release:
        return true;
    }
    return true;
  }

  // Upper and lower case give the same key: 'c' and 'C' both become KeyCode::A + 2. This needs the
  // letters, and likewise the digits from Alpha0, to have consecutive values in KeyCode. keyName
  // keeps the script's own spelling for the trace.
  bool Key(const Json& j, ScriptStep& s) {
    auto it = j.find("key");
    if (it == j.end()) return Fail("\"key\" is missing");
    if (it->is_string()) {
      const std::string& name = it->get_ref<const std::string&>();
      s.keyName = name;
      if (name == "back") {
        s.key = KeyCode::Escape;
        return true;
      }
      if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z')
          s.key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'));
        else if (c >= 'A' && c <= 'Z')
          s.key = static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
        else if (c >= '0' && c <= '9')
          s.key = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
        // A single character outside the three ranges, such as "?", leaves the key at None and
        // falls through to the error. The step must therefore come in with its key unset.
        if (s.key != KeyCode::None) return true;
      }
    }
    return Fail("\"key\" must be \"back\", a letter or a digit: " + data::Excerpt(*it));
  }

  // Which fingers are down when each step plays, as far as the script itself puts them down.
  bool Fingers(const ScriptStep& s) {
    // Press is the one kind that leaves its finger down for later steps. Tap, drag and hold lift
    // theirs before they end, so they need a free finger and a free slot but are not recorded in
    // down_.
    const std::string finger = "finger " + std::to_string(s.finger);
    const bool isDown = down_.count(s.finger) > 0;
    switch (s.kind) {
      case Kind::Move:
      case Kind::Release:
        if (!isDown) {
          // released_ serves the message alone: it separates a finger lifted too early from one
          // that was never pressed.
          auto lifted = released_.find(s.finger);
          return Fail(finger + " is not down: " +
                      (lifted == released_.end()
                           ? std::string("it was never pressed")
                           : "it was released at step " + std::to_string(lifted->second)));
        }
        if (s.kind == Kind::Release) {
          down_.erase(s.finger);
          released_[s.finger] = s.number;
        }
        return true;
      case Kind::Tap:
      case Kind::Press:
      case Kind::Drag:
      case Kind::Hold:
        if (isDown)
          return Fail(finger + " is already down: it was pressed at step " +
                      std::to_string(down_[s.finger]));
        // The step's own finger is not in down_ here, so a full map means there is no slot left
        // for it.
        if (static_cast<int>(down_.size()) >= InputSystem::kMaxTouches)
          return Fail("at most " + std::to_string(InputSystem::kMaxTouches) +
                      " fingers can be down at once");
        if (s.kind == Kind::Press) down_[s.finger] = s.number;
        return true;
      case Kind::Key:
      case Kind::WaitScene:
        return true;
    }
    return true;
  }

  // Names the source of the script in front of every error line.
  std::string origin_;
  // The "step N (kind): " part of the messages, rewritten for each step.
  std::string prefix_;
  // Earliest start and end of the previous step, in seconds from the start of the script.
  double prevStart_ = 0, prevEnd_ = 0;
  std::map<int, int> down_;      // finger -> the step that pressed it
  std::map<int, int> released_;  // finger -> the step that last released it
};

}  // namespace

// A UI object gives the centre of its rectangle, seen through its canvas's event camera; with no
// canvas or no such camera, a null camera is passed on. Any other object gives its position seen
// through the main camera, and only there can the result be empty.
std::optional<Vec2> ScreenCentreOf(const GameObject& go) {
  if (const auto* rt = dynamic_cast<const RectTransform*>(&go.transform())) {
    Vec3 world = rt->TransformPoint(rt->rect().center());
    Ref<Canvas> canvas = Canvas::Of(go);
    Ref<Camera> cam = canvas ? canvas->eventCamera() : nullptr;
    return WorldToScreenPoint(cam.get(), world);
  }
  Ref<Camera> cam = Camera::main();
  if (!cam) return std::nullopt;
  return cam->WorldToScreenPoint(go.transform().position()).xy();
}

// Climbs to the root, putting each name in front, so the result reads "root/child/leaf" with no
// leading slash.
std::string PathOf(const GameObject& go) {
  std::string path = go.name();
  for (const Transform* t = go.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

namespace {

// An object counts as under itself. Identity is by address, so equal names do not matter.
bool IsUnder(const GameObject& go, const GameObject& top) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (&t->gameObject() == &top) return true;
  return false;
}

// The highest alpha the object or an active object below it draws with, and the highest
// sorting order among its sprite renderers (for objects seen through the main camera).
struct Shown {
  float alpha = 0;
  bool sprites = false;
  // Starts at the lowest int so that the first sprite found sets it; it says nothing while
  // `sprites` is false.
  int spriteOrder = std::numeric_limits<int>::min();
};

// Adds to `out` rather than resetting it, so the caller starts with a fresh Shown. An inactive
// object ends the walk for its whole subtree.
void ShownBelow(const GameObject& go, Shown& out) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components()) {
    if (!c->alive()) continue;
    if (const auto* g = dynamic_cast<const Graphic*>(c.get())) {
      if (!g->isActiveAndEnabled()) continue;
      // A text component with no characters draws nothing, so its alpha must not make the object
      // count as shown.
      if (const auto* t = dynamic_cast<const Text*>(g); t && t->text().empty()) continue;
      out.alpha = std::max(out.alpha, g->effectiveAlpha());
    } else if (const auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
      if (!r->isActiveAndEnabled() || !r->sprite()) continue;
      out.alpha = std::max(out.alpha, r->color.a);
      out.sprites = true;
      out.spriteOrder = std::max(out.spriteOrder, r->sortingOrder);
    }
  }
  for (const Transform* child : go.transform().children())
    ShownBelow(child->gameObject(), out);
}

// The pointers are borrowed from the components and are good only while those live; WhyUnreachable
// uses them at once.
void CollidersBelow(const GameObject& go, std::vector<const Collider2D*>& out) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components())
    if (const auto* col = dynamic_cast<const Collider2D*>(c.get());
        col && c->alive() && col->isActiveAndEnabled())
      out.push_back(col);
  for (const Transform* child : go.transform().children())
    CollidersBelow(child->gameObject(), out);
}

std::string Alpha(float a) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", a);
  return text;
}

// Whether `g` stands behind everything the object and the objects below it draw; false when
// they have no graphic, whose place could tell.
bool StandsBehind(const Graphic& g, const GameObject& go) {
  // The loop relies on this list running from back to front. Whichever is met first, `g` or a
  // graphic of the object, is the one further back.
  const auto order = Engine::Current().Get<Compositor>().StackOrder();
  for (const Graphic* placed : order) {
    if (IsUnder(placed->gameObject(), go)) return false;
    if (placed == &g)
      return std::any_of(order.begin(), order.end(),
                         [&](const Graphic* p) { return IsUnder(p->gameObject(), go); });
  }
  return false;
}

// As Find, inactive objects included.
Ref<GameObject> FindInactive(std::string_view path) {
  // A leading slash ties the first part to a root object. "Menu/Play" matches an object at
  // "Canvas/Menu/Play"; "/Menu/Play" does not.
  const bool fromRoot = path.starts_with('/');
  if (fromRoot) path.remove_prefix(1);
  std::vector<std::string_view> parts;
  // At least one part is pushed, even for an empty path, so parts.back() below is valid.
  for (std::size_t start = 0;;) {
    const std::size_t slash = path.find('/', start);
    parts.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  Ref<GameObject> found;
  Engine::Current().ForEachObject(
      [&](GameObject& g) {
        // The walk cannot be broken off, so once a match is found the remaining visits return at
        // once and the first match stands.
        if (found || g.name() != parts.back()) return;
        const Transform* t = &g.transform();
        // Climbs from the parent of the last part: with three parts it compares index 1, then 0.
        // Afterwards `t` is the object that matched the first part.
        for (auto i = parts.size() - 1; i-- > 0;) {
          t = t->parent();
          if (!t || t->gameObject().name() != parts[i]) return;
        }
        if (!fromRoot || !t->parent()) found = Ref<GameObject>(&g);
      },
      true);
  return found;
}

// The object a drag from this object moves: the drag handler at or above it, else itself.
const GameObject* CarriedFrom(const GameObject& go) {
  // Tried in this order; the first kind with a handler at or above the object decides.
  for (PointerEvent kind :
       {PointerEvent::BeginDrag, PointerEvent::InitializePotentialDrag, PointerEvent::Down})
    if (Ref<GameObject> h = EventSystem::GetEventHandler(go, kind)) return h.get();
  return &go;
}

// What a drag that starts at `p` (on the screen at `at`) carries: the drag handler of the
// object it names, or of the front UI hit at a screen point.
const GameObject* CarriedAt(const ScriptPoint& p, Vec2 at) {
  // When neither the path nor the screen point yields an object the result is null, and
  // WhyUnreachable then leaves nothing out of its hits.
  Ref<GameObject> go;
  if (!p.object.empty()) {
    go = Find(p.object);
  } else {
    std::vector<RaycastResult> hits;
    Engine::Current().Get<UIHitCache>().RaycastAll(at, hits);
    if (!hits.empty()) go = hits.front().gameObject();
  }
  return go ? CarriedFrom(*go) : nullptr;
}

}  // namespace

// Returns an empty text when the object counts as shown. A drop target is judged only by the
// fading of the groups above it, so an empty slot that draws nothing can still be dropped on.
std::string WhyNotShown(const GameObject& go, bool drop) {
  const bool ui = dynamic_cast<const RectTransform*>(&go.transform()) != nullptr;
  const Transform* parent = go.transform().parent();
  if (ui && parent) {
    // Asks from the parent, so the object's own alpha is judged further down, not here.
    const float view = CanvasGroup::AlphaFor(parent->gameObject());
    if (view < kShownAlpha) return "its view is faded out (canvas group alpha " + Alpha(view) + ")";
  }
  if (drop) return {};
  // A graphic on the object itself that takes raycasts is enough, whatever its alpha: an invisible
  // touch area can be tapped.
  for (const auto& c : go.components())
    if (const auto* g = dynamic_cast<const Graphic*>(c.get());
        g && c->alive() && g->isActiveAndEnabled() && g->raycastTarget())
      return {};
  Shown shown;
  ShownBelow(go, shown);
  if (shown.alpha >= kShownAlpha) return {};
  return "it is not shown (alpha " + Alpha(shown.alpha) + ")";
}

// The checks run in the order activity, screen bounds, visibility, UI hits and colliders, and the
// first that fails supplies the text. `carried` is what a drag is moving; hits on it or below it
// are ignored, since it travels with the finger and would otherwise seem to cover the drop target.
std::string WhyUnreachable(const GameObject& go, Vec2 at, bool drop, const GameObject* carried) {
  if (!go.activeInHierarchy()) {
    const GameObject* off = &go;
    // Goes on to the root, so the last assignment wins and the message names the outermost object
    // that is switched off.
    for (const Transform* t = &go.transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) off = &t->gameObject();
    return off == &go ? std::string("it is inactive")
                      : "it is inactive (" + Quoted(PathOf(*off)) + " is off)";
  }
  const int w = Screen::width(), h = Screen::height();
  // A negated inside test, so NaN coordinates count as off the screen too. On a screen 1080 wide,
  // x = 0 is inside and x = 1080 is not.
  if (!(at.x >= 0 && at.x < static_cast<float>(w) && at.y >= 0 && at.y < static_cast<float>(h)))
    return "its point " + PointText(at) + " is off the screen (" + std::to_string(w) + " x " +
           std::to_string(h) + ")";
  if (std::string why = WhyNotShown(go, drop); !why.empty()) return why;

  const bool ui = dynamic_cast<const RectTransform*>(&go.transform()) != nullptr;
  Shown shown;
  if (!ui) ShownBelow(go, shown);
  std::vector<RaycastResult> hits;
  Engine::Current().Get<UIHitCache>().RaycastAll(at, hits);
  // The hits come front first, so the first one that is not skipped decides.
  for (const RaycastResult& hit : hits) {
    Ref<GameObject> over = hit.gameObject();
    if (!over || (carried && IsUnder(*over, *carried))) continue;
    if (ui) {
      if (IsUnder(*over, go)) return {};
      // Over a drop target only what is shown in front of it hides it; the target's own holders
      // (a pan around the spot a thing is dropped in) do not.
      Ref<Graphic> g = hit.graphic();
      if (drop && IsUnder(go, *over)) continue;
      // Faded graphics and those drawn behind the target do not hide it, though they do take
      // raycasts.
      if (drop && g && (g->effectiveAlpha() < kShownAlpha || StandsBehind(*g, go))) continue;
      return Quoted(PathOf(*over)) + " lies over it";
    }
    // A camera canvas behind the object's sprites does not take the touch from it.
    const bool inFront =
        !hit.eventCamera() || !shown.sprites || hit.sortingOrder > shown.spriteOrder;
    // With sprites at sorting order 5, a camera canvas at 3 or 5 is passed over, while one at 6
    // takes the touch. A canvas without an event camera, or an object without sprites, makes every
    // foreign hit count.
    if (inFront && !IsUnder(*over, go)) return Quoted(PathOf(*over)) + " lies over it";
  }
  // No hit belonged to the object. A drop target need not take touches itself, so for it this is
  // no obstacle.
  if (ui) return drop ? std::string() : "nothing there takes a touch";

  std::vector<const Collider2D*> colliders;
  CollidersBelow(go, colliders);
  // With no active collider there is no shape to test, so the UI check above is the whole answer.
  if (colliders.empty()) return {};
  Ref<Camera> cam = Camera::main();
  if (!cam) return "there is no main camera";
  const Vec2 world = cam->ScreenToWorldPoint({at.x, at.y, 0}).xy();
  // One collider that contains the point is enough, be it on the object or on an active object
  // below it.
  for (const Collider2D* c : colliders)
    if (c->OverlapPoint(world)) return {};
  return "the point " + PointText(world) + " in the world lies outside its colliders";
}

std::optional<TouchScript> TouchScript::Load(const std::filesystem::path& file) {
  auto doc = data::ReadJsonFile(file, kWhat);
  if (!doc) return std::nullopt;
  return FromJson(*doc, data::FileOrigin(kWhat, file), file.filename().string());
}

// All or nothing: a script is returned only when every step has passed, so the player never meets
// an unchecked step from here.
std::optional<TouchScript> TouchScript::FromJson(const Json& doc, std::string_view origin,
                                                 std::string name) {
  const std::string from(origin);
  if (!doc.is_object() || !doc.contains("steps")) {
    log::Error(from + ": \"steps\" is missing");
    return std::nullopt;
  }
  for (const auto& [key, value] : doc.items())
    if (key != "steps") {
      log::Error(from + ": unknown field " + Quoted(key));
      return std::nullopt;
    }
  // operator[] on a const Json must not be given a missing key, so this depends on the contains()
  // test above.
  const Json& steps = doc["steps"];
  if (!steps.is_array()) {
    log::Error(from + ": \"steps\" must be a list: " + data::Excerpt(steps));
    return std::nullopt;
  }
  TouchScript script;
  script.name_ = std::move(name);
  Checker check(origin);
  int number = 0;
  for (const auto& j : steps) {
    // A new step each time, so optional fields left out start from their defaults and not from the
    // previous step's values.
    ScriptStep s;
    if (!check.Step(j, ++number, s)) return std::nullopt;
    script.steps_.push_back(std::move(s));
  }
  return script;
}

// ---- Playing ----

void TouchScriptPlayer::Play(TouchScript script, bool trace) {
  script_ = std::move(script);
  trace_ = trace;
  // Every time in the player is in seconds since this moment. lastEnd_ = 0 below makes the "after"
  // of the first step count from here as well.
  start_ = Engine::Current().time().unscaledTime;
  next_ = 0;
  underWay_ = false;
  lastEnd_ = 0;
  // An empty script is finished at once: while the state is Playing, OnInput reads steps[next_]
  // without a bounds check.
  state_ = script_.steps().empty() ? State::Finished : State::Playing;
  Trace("playing " + Quoted(script_.name()) + ", " + std::to_string(script_.steps().size()) +
            " steps",
        0);
}

void TouchScriptPlayer::Stop() {
  state_ = State::Idle;
}

int TouchScriptPlayer::currentStep() const {
  // Counts from 1, as the step numbers in the messages do; 0 means that nothing is playing.
  return state_ == State::Playing ? static_cast<int>(next_) + 1 : 0;
}

double TouchScriptPlayer::elapsed() const {
  return Engine::Current().time().unscaledTime - start_;
}

void TouchScriptPlayer::Trace(const std::string& text, double now) const {
  if (!trace_) return;
  char at[32];
  std::snprintf(at, sizeof at, "[%7.3f s] ", now);
  // The parentheses build a std::string first; without them the two character arrays would be
  // added, which does not compile.
  log::Info(at + ("input: " + text));
}

void TouchScriptPlayer::Fail(const ScriptStep& s, const std::string& why) {
  log::Error("input: " + Quoted(script_.name()) + " step " + std::to_string(s.number) + " (" +
             NameOf(s.kind) + "): " + why);
  // Callers must return false after this. With true, OnInput would count the step as done, and
  // after the last step it would overwrite Failed with Finished.
  state_ = State::Failed;
}

TouchScriptPlayer::Found TouchScriptPlayer::Resolve(const ScriptPoint& p, Vec2& out, bool check,
                                                    bool drop, const GameObject* carried,
                                                    std::string& why) const {
  // A point given in pixels is taken as it is, with no test of what lies there or whether it is on
  // the screen.
  if (p.object.empty()) {
    out = p.pixels;
    return Found::Yes;
  }
  Ref<GameObject> go = Find(p.object);
  if (!go) {
    // An inactive object is not found; say so rather than that it is not there.
    Ref<GameObject> any = FindInactive(p.object);
    // An object switched off is reported as such before its point is looked at, so the zero
    // fallback for a missing centre does not affect that text.
    why = any ? WhyUnreachable(*any, ScreenCentreOf(*any).value_or(Vec2{}), drop, carried) : "";
    return Found::NotYet;
  }
  std::optional<Vec2> centre = ScreenCentreOf(*go);
  // Waiting is no use here, so Advance fails the step at once on NoPoint, while NotYet and
  // Unreachable are tried again until the timeout.
  if (!centre) return Found::NoPoint;
  // Set before the reachability check, so that the timeout message can give the point that was
  // tried.
  out = *centre;
  if (!check) return Found::Yes;
  why = WhyUnreachable(*go, out, drop, carried);
  return why.empty() ? Found::Yes : Found::Unreachable;
}

void TouchScriptPlayer::OnInput() {
  if (state_ != State::Playing) return;
  const double now = elapsed();
  const auto& steps = script_.steps();
  const ScriptStep& s = steps[next_];
  if (!underWay_) {
    // With lastEnd_ = 2.0 and "after" 0.5 the step is due at 2.5. An "at" that has already passed
    // because earlier steps ran long starts the step on this call.
    const double due = s.at ? *s.at : lastEnd_ + s.after;
    if (now + kSlack < due) return;
    underWay_ = true;
    phase_ = 0;
    // For steps that wait, the timeout runs from here and not from the time the step was due.
    began_ = now;
  }
  // False means either still under way or failed; in the second case Fail has set the state and
  // the next call returns at the top.
  if (!Advance(s, now)) return;
  underWay_ = false;
  lastEnd_ = now;
  // The next step starts on the next call at the earliest, even with "after" 0.
  if (++next_ < steps.size()) return;
  state_ = State::Finished;
  Trace(Quoted(script_.name()) + " played to its end", now);
}

// Returns true only when the step is complete. phase_ remembers between calls how far it got: 0 is
// still waiting to begin, later values mean the finger or key is down.
bool TouchScriptPlayer::Advance(const ScriptStep& s, double now) {
  auto& in = Engine::Current().Get<InputSystem>();
  const std::string step = "step " + std::to_string(s.number) + ": ";
  const std::string finger = s.finger ? " finger " + std::to_string(s.finger) : "";
  auto on = [](const ScriptPoint& p) { return p.object.empty() ? "" : " " + Quoted(p.object); };
  // Every point the step needs, or a wait for its objects (began_ is when the wait began). What
  // a finger goes down on, and the drop target of a drag, must be reachable.
  auto resolved = [&] {
    const bool drag = s.kind == Kind::Drag;
    // A move is not checked because its finger is already down and may pass over anything.
    const bool check = s.kind != Kind::Move;
    const GameObject* carried = nullptr;
    // The start point goes first: what the drag picks up there must be known before the drop
    // target is judged.
    for (const ScriptPoint* p : {&s.point, &s.to}) {
      if (p == &s.to && !drag) break;
      std::string why;
      Vec2& out = p == &s.point ? from_ : to_;
      const Found found = Resolve(*p, out, check, p == &s.to, carried, why);
      // Looked at only after an attempt has failed, so a timeout of 0 still allows one try, and a
      // target that turns up on the last call is accepted.
      const bool late = now - began_ + kSlack >= s.timeout;
      switch (found) {
        case Found::Yes:
          break;
        case Found::NoPoint:
          Fail(s, Quoted(p->object) + " has no rectangle and there is no main camera");
          return false;
        case Found::NotYet:
          if (late)
            Fail(s, "no active object " + Quoted(p->object) + " within " + Number(s.timeout) +
                        " s" + (why.empty() ? "" : ": " + why));
          // Without a Fail this means "try again": phase_ is unchanged, so the next call resolves
          // every point afresh.
          return false;
        case Found::Unreachable:
          if (late)
            Fail(s, Quoted(p->object) + " could not be touched at " + PointText(out) + " within " +
                        Number(s.timeout) + " s: " + why);
          return false;
      }
      if (p == &s.point && drag) carried = CarriedAt(s.point, from_);
    }
    return true;
  };

  switch (s.kind) {
    case Kind::Tap:
      if (phase_ == 0) {
        if (!resolved()) return false;
        // The finger goes down on this call and up on the next, so the touch exists between two
        // calls of OnInput instead of being set and cleared in one.
        in.SetTouch(s.finger, from_);
        Trace(step + "tap" + finger + on(s.point) + " at " + PointText(from_), now);
        phase_ = 1;
        return false;
      }
      in.ReleaseTouch(s.finger);
      return true;
    case Kind::Press:
    case Kind::Move:
      if (!resolved()) return false;
      in.SetTouch(s.finger, from_);
      Trace(step + NameOf(s.kind) + " finger " + std::to_string(s.finger) + on(s.point) +
                (s.kind == Kind::Press ? " at " : " to ") + PointText(from_),
            now);
      // Done in the same call; the finger stays down until a release step names it.
      return true;
    case Kind::Release:
      in.ReleaseTouch(s.finger);
      Trace(step + "release finger " + std::to_string(s.finger), now);
      return true;
    case Kind::Hold:
    case Kind::Drag:
      if (phase_ == 0) {
        if (!resolved()) return false;
        in.SetTouch(s.finger, from_);
        // Restarts the clock, so the time spent waiting for the objects is not part of the
        // gesture. After a wait of 0.4 s, a drag over 1 s would otherwise begin 40 percent along
        // the line.
        began_ = now;
        if (s.kind == Kind::Hold)
          Trace(step + "hold" + finger + on(s.point) + " at " + PointText(from_) + " for " +
                    Number(s.seconds) + " s",
                now);
        else
          Trace(step + "drag" + finger + " from" + on(s.point) + " " + PointText(from_) + " to" +
                    on(s.to) + " " + PointText(to_) + " over " + Number(s.seconds) + " s",
                now);
        phase_ = 1;
        return false;
      }
      if (phase_ == 1) {
        // With "seconds" 0 this is true on the first pass, which keeps the division below from
        // dividing by zero.
        const bool done = now - began_ + kSlack >= s.seconds;
        if (s.kind == Kind::Hold) {
          if (!done) return false;
          in.ReleaseTouch(s.finger);
          return true;
        }
        // One move every frame along the line; the last one lands on the end point exactly.
        const double f = done ? 1.0 : (now - began_) / s.seconds;
        // From x = 100 to x = 300 over 0.5 s, 0.2 s in gives f = 0.4 and x = 180. Both ends were
        // fixed when the drag began, so an object that moves later is not followed.
        in.SetTouch(s.finger, Vec2::Lerp(from_, to_, static_cast<float>(f)));
        // The finger is lifted on the call after the one that reached the end point, so the final
        // position is held for one step of input before the release.
        if (done) phase_ = 2;
        return false;
      }
      in.ReleaseTouch(s.finger);
      return true;
    case Kind::Key:
      if (phase_ == 0) {
        // Down on this call and up on the next, as with a tap.
        in.SetKey(s.key, true);
        Trace(step + "key " + s.keyName, now);
        phase_ = 1;
        return false;
      }
      in.SetKey(s.key, false);
      return true;
    case Kind::WaitScene: {
      const std::string& active = Engine::Current().activeScene().name();
      // The name is tested before the timeout, so a scene that is already active ends the step at
      // once, even with a timeout of 0.
      if (active == s.scene) {
        Trace(step + "scene " + Quoted(s.scene) + " is active", now);
        return true;
      }
      if (now - began_ + kSlack >= s.timeout)
        Fail(s, "the scene " + Quoted(s.scene) + " was not active within " + Number(s.timeout) +
                    " s (the active scene is " + Quoted(active) + ")");
      return false;
    }
  }
  return false;
}

}  // namespace engine
