/*
 * Checks how rect transforms work out their rectangle, local position and world pose from anchors,
 * pivot, size and anchored position, and whether those derived values stay right after changes.
 * The first tests compare against numbers worked out by hand for a 400 x 200 parent centred on its
 * pivot. The later ones read values so that they may be kept, change something, and compare with
 * Fresh, which recomputes from the root down. The last two place items with PlaceOnParentPlane,
 * comparing the result bit for bit with two separate position sets and then changing the tree
 * around the placed item.
 */
#include "platform/rect_transform.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/layout_groups.h"
#include "platform/screen_camera.h"
#include "platform/scroll_view.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The tolerance is an absolute 1e-3 per component, which suits coordinates in the hundreds;
// rectangles are compared exactly elsewhere.
void ExpectNear(Vec2 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
}
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class RectTransformTest : public EngineTest {
 protected:
  // A 400 x 200 parent with its pivot in the middle: its rectangle is (-200, -100) .. (200, 100).
  Ref<RectTransform> MakeParent(const char* name = "Parent") {
    // The object has no parent whose size could add to it, so sizeDelta is its full size.
    auto rt = GameObject::Create(name)->AddComponent<RectTransform>();
    rt->set_sizeDelta({400, 200});
    return rt;
  }
  Ref<RectTransform> MakeChild(RectTransform& parent, const char* name = "Child") {
    return GameObject::Create(name, &parent)->AddComponent<RectTransform>();
  }
};

// The first five vectors are inputs. The expected rect is measured from the child's own pivot, the
// expected localPosition from the parent's pivot.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect rect;
  Vec2 localPosition;
};

TEST_F(RectTransformTest, RectAndLocalPositionAcrossAnchorsAndPivots) {
  // For "split anchors", the anchors lie at x -100 and 100, a span of 200, so the width is 200 +
  // 10 = 210, and the height is 0 + 30. Pivot (0, 1) puts the rectangle to the right of and below
  // it, from (0, -30), and picks the left anchor as reference, so the local position is (-100, 0).
  // With a margin, 400 - 20 and 200 - 40 give 380 x 160 around the middle.
  const RectCase cases[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, 20},
       {-50, -25, 100, 50},
       {10, 20}},
      {"lower-left anchor and pivot",
       {0, 0},
       {0, 0},
       {0, 0},
       {100, 50},
       {10, 20},
       {0, 0, 100, 50},
       {-190, -80}},
      {"upper-right anchor and pivot",
       {1, 1},
       {1, 1},
       {1, 1},
       {100, 50},
       {-10, -20},
       {-100, -50, 100, 50},
       {190, 80}},
      {"stretched over the parent",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {-200, -100, 400, 200},
       {0, 0}},
      {"stretched with a margin",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -40},
       {5, 0},
       {-190, -80, 380, 160},
       {5, 0}},
      {"stretched along the top edge",
       {0, 1},
       {1, 1},
       {0.5f, 1},
       {0, 50},
       {0, -10},
       {-200, -50, 400, 50},
       {0, 90}},
      {"split anchors, pivot at the upper-left",
       {0.25f, 0.5f},
       {0.75f, 0.5f},
       {0, 1},
       {10, 30},
       {0, 0},
       {0, -30, 210, 30},
       {-100, 0}},
  };
  auto parent = MakeParent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto rt = MakeChild(*parent);
    rt->set_anchorMin(c.anchorMin);
    rt->set_anchorMax(c.anchorMax);
    rt->set_pivot(c.pivot);
    rt->set_sizeDelta(c.sizeDelta);
    rt->set_anchoredPosition(c.anchoredPosition);
    EXPECT_EQ(rt->rect(), c.rect);
    ExpectNear(rt->localPosition(), Vec3(c.localPosition), "local position");
    // The world corners are the rectangle placed by the local position.
    auto corners = rt->worldCorners();
    // The parent sits at the origin without turn or scale, so world coordinates equal coordinates
    // in the parent. Corner 0 is the lower left and corner 2 the upper right.
    ExpectNear(corners[0],
               Vec3{c.localPosition.x + c.rect.xMin(), c.localPosition.y + c.rect.yMin()},
               "lower-left corner");
    ExpectNear(corners[2],
               Vec3{c.localPosition.x + c.rect.xMax(), c.localPosition.y + c.rect.yMax()},
               "upper-right corner");
    // Setting the local position back gives the same anchored position.
    rt->set_localPosition(rt->localPosition());
    ExpectNear(rt->anchoredPosition(), c.anchoredPosition, "round trip");
  }
}

TEST_F(RectTransformTest, OffsetsAndSizeSettersMoveOnlyWhatTheySay) {
  auto parent = MakeParent();
  auto rt = MakeChild(*parent);
  rt->StretchToParent();
  rt->set_sizeDelta({-20, -40});
  rt->set_anchoredPosition({5, 0});
  // The offsets are corner distances from their anchors. With the pivot in the middle, the
  // lower-left one is 5 + 20 / 2 = 15 and 0 + 40 / 2 = 20; the upper-right one is 5 - 10 = -5 and
  // 0 - 20 = -20.
  ExpectNear(rt->offsetMin(), {15, 20}, "offset min");
  ExpectNear(rt->offsetMax(), {-5, -20}, "offset max");

  // Moving the lower-left corner keeps the upper-right one where it is.
  Vec3 before = rt->worldCorners()[2];
  rt->set_offsetMin({0, 0});
  ExpectNear(rt->offsetMin(), {0, 0}, "new offset min");
  ExpectNear(rt->worldCorners()[2], before, "upper-right corner kept");
  ExpectNear(rt->worldCorners()[0], Vec3{-200, -100}, "lower-left corner on the parent's");

  // The anchors already span the parent's 400, so reaching a width of 300 takes a sizeDelta of
  // -100 on that axis.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  EXPECT_FLOAT_EQ(rt->rect().width, 300);
  EXPECT_FLOAT_EQ(rt->sizeDelta().x, -100);

  // Changing the pivot keeps the anchored position: the rectangle moves around the pivot.
  auto box = MakeChild(*parent, "Box");
  box->set_anchoredPosition({0, 0});
  box->set_pivot({0, 0});
  // The box was given no size, so this also pins down the default of 100 x 100.
  EXPECT_EQ(box->rect(), Rect(0, 0, 100, 100));
  ExpectNear(box->localPosition(), Vec3{0, 0}, "pivot at the anchor");
}

TEST_F(RectTransformTest, ResizingTheParentKeepsAnchoredValues) {
  auto parent = MakeParent();
  auto stretched = MakeChild(*parent, "Stretched");
  stretched->StretchToParent();
  auto corner = MakeChild(*parent, "Corner");
  corner->set_anchorMin({1, 0});
  corner->set_anchorMax({1, 0});
  corner->set_anchoredPosition({-30, 30});

  parent->set_sizeDelta({1000, 600});
  EXPECT_EQ(stretched->rect(), Rect(-500, -300, 1000, 600));
  ExpectNear(corner->anchoredPosition(), {-30, 30}, "anchored position kept");
  // The parent's lower-right corner is now at (500, -300); adding the unchanged (-30, 30) gives
  // (470, -270).
  ExpectNear(corner->localPosition(), Vec3{470, -270}, "follows the parent's corner");
}

TEST_F(RectTransformTest, ReparentingKeepsWorldOrAnchoredPosition) {
  auto a = MakeParent("A");
  auto b = MakeParent("B");
  b->set_localPosition({300, 0, 0});
  auto child = MakeChild(*a);
  child->set_anchoredPosition({50, 0});

  // With true the world position wins: x 50 in the world is 50 - 300 = -250 inside B. The second
  // call passes false, so the same -250 is then read relative to A, which sits at the origin.
  child->SetParent(b.get(), true);
  ExpectNear(child->position(), Vec3{50, 0}, "world position stays");
  ExpectNear(child->anchoredPosition(), {-250, 0}, "anchored position follows");

  child->SetParent(a.get(), false);
  ExpectNear(child->anchoredPosition(), {-250, 0}, "anchored position stays");
  ExpectNear(child->position(), Vec3{-250, 0}, "placed in the new parent");
}

// The clone of a rect transform keeps its anchored values under a parent of another size, also
// when the clone is made at the root and parented later (the engine used to re-derive them from
// the original's local position).
TEST_F(RectTransformTest, ClonesKeepAnchoredValues) {
  auto small = MakeParent("Small");
  auto big = MakeParent("Big");
  // A different size from Small is needed here, or values derived again from the original's local
  // position would come out the same. The upper-left corner of this parent is at (-400, 300).
  big->set_sizeDelta({800, 600});
  auto item = MakeChild(*small, "Item");
  item->set_anchorMin({0, 1});
  item->set_anchorMax({0, 1});
  item->set_pivot({0, 1});
  item->set_sizeDelta({60, 40});
  item->set_anchoredPosition({30, -40});

  for (bool atRoot : {false, true}) {
    SCOPED_TRACE(atRoot ? "cloned at the root, then parented" : "cloned under the new parent");
    Ref<GameObject> copy =
        atRoot ? Instantiate(item->gameObject()) : Instantiate(item->gameObject(), big.get());
    // False keeps the anchored values. Keeping the world position instead would recompute them
    // against the new parent and break the expectation below.
    if (atRoot) copy->transform().SetParent(big.get(), false);
    auto rt = copy->GetComponent<RectTransform>();
    ASSERT_TRUE(rt);
    ExpectNear(rt->anchoredPosition(), {30, -40}, "anchored position");
    ExpectNear(rt->sizeDelta(), {60, 40}, "size delta");
    ExpectNear(rt->localPosition(), Vec3{-400 + 30, 300 - 40}, "at the big parent's corner");
  }
}

// Adding a rect transform to an object replaces its plain transform: the pose is taken over, the
// old transform's handle reads as none, and (checked by the leak sanitizer) nothing leaks.
TEST_F(RectTransformTest, ReplacingAPlainTransformKeepsThePose) {
  Ref<GameObject> root = GameObject::Create("Root");
  Ref<GameObject> go = GameObject::Create("Go", &root->transform());
  go->transform().set_localPosition({5, 6, 7});
  go->transform().set_localScale({2, 2, 2});
  // Taken before the replacement, so the test holds a handle to the very transform that is about
  // to go away.
  Ref<Transform> old(&go->transform());

  auto rt = go->AddComponent<RectTransform>();
  EXPECT_TRUE(old == nullptr);
  // The object must hand out the new transform from here on, and its link to the parent must have
  // moved over with the pose.
  EXPECT_EQ(&go->transform(), rt.get());
  ExpectNear(rt->anchoredPosition(), {5, 6}, "anchored position");
  ExpectNear(rt->localPosition(), Vec3{5, 6, 7}, "local position");
  ExpectNear(rt->localScale(), Vec3{2, 2, 2}, "scale");
  EXPECT_EQ(rt->parent(), &root->transform());
  Step();
}

TEST_F(RectTransformTest, DataFilesSetTheFields) {
  // The tab repeats the "stretched along the top edge" case, this time set through the loader:
  // "type" picks the rect transform and arrays fill the vectors. The anchored values depend on the
  // parent's size, so the tab is only right if the panel's 400 x 200 counts.
  Json doc = Json::parse(R"({"objects": [
    {"name": "Panel", "transform": {"type": "RectTransform", "fields": {"sizeDelta": [400, 200]}},
     "children": [
       {"name": "Tab", "transform": {"type": "RectTransform", "fields": {
          "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
          "sizeDelta": [0, 50], "anchoredPosition": [0, -10]}}}]}]})");
  engine().BuildFromJson(doc, engine().activeScene(), nullptr, "test");
  auto tab = Find("Panel/Tab")->GetComponent<RectTransform>();
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->rect(), Rect(-200, -50, 400, 50));
  ExpectNear(tab->localPosition(), Vec3{0, 90}, "local position");
}

// The press test of the hints: a world point is carried along the depth axis onto the
// rectangle's plane, which may lie at any depth and be tilted.
TEST_F(RectTransformTest, WorldPointsAreTestedInTheRectanglesOwnPlane) {
  auto rt = MakeParent("Button");  // (-200, -100) .. (200, 100)
  // In the world the button now spans x from 800 to 1200, so 1190 is inside and 1210 outside.
  rt->set_position({1000, 0, 5});
  EXPECT_TRUE(RectangleContainsWorldPoint(*rt, {1190, 90, 0})) << "depth does not matter";
  EXPECT_TRUE(RectangleContainsWorldPoint(*rt, {1190, 90, -40}));
  EXPECT_FALSE(RectangleContainsWorldPoint(*rt, {1210, 0, 5}));
  // Turned 60 degrees about y, the rectangle spans half its width across the screen.
  rt->set_eulerAngles({0, 60, 0});
  EXPECT_TRUE(RectangleContainsWorldPoint(*rt, {1090, 0, 0}));
  EXPECT_FALSE(RectangleContainsWorldPoint(*rt, {1110, 0, 0}));
  // At 90 degrees the depth axis runs along the plane, so a point carried along it has no single
  // crossing. Even the point at the pivot's x must then count as a miss.
  rt->set_eulerAngles({0, 90, 0});
  EXPECT_FALSE(RectangleContainsWorldPoint(*rt, {1000, 0, 0})) << "seen edge-on";
}

// ---- Derived rectangles and poses ------------------------------------------------------------

// The rectangle and world matrix of `t` worked out afresh along its chain from the root.
struct FreshRect {
  Rect rect;
  Mat4 world;
};
// Walks from the root to the transform, with the parent's rectangle and matrix carried in f from
// one link to the next. It takes positions, turns and scales from the transforms but multiplies
// the matrices itself, so it does not lean on the world matrix they hand out.
FreshRect Fresh(const Transform& t) {
  std::vector<const Transform*> chain;
  for (const Transform* p = &t; p; p = p->parent())
    chain.insert(chain.begin(), p);
  FreshRect f;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    const auto* rt = dynamic_cast<const RectTransform*>(chain[i]);
    // This must come before f.rect is replaced below, since f.rect still holds the parent's
    // rectangle here. For the root it is the empty default.
    Vec3 lp = rt ? rt->LocalPositionIn(f.rect) : chain[i]->localPosition();
    Mat4 local = Mat4::TRS(lp, chain[i]->localRotation(), chain[i]->localScale());
    f.world = i == 0 ? local : f.world * local;
    // A plain transform has no rectangle, so a rect transform below one is laid out in an empty
    // parent.
    f.rect = rt ? rt->RectIn(f.rect) : Rect{};
  }
  return f;
}

// Asks for the derived values and throws them away, so that whatever is kept between reads is
// filled in before a change. Without it, a value that wrongly survived the change might not exist
// yet and the test would pass for no reason.
void ReadEverything(const Transform& t) {
  (void)t.position();
  (void)t.localToWorldMatrix();
  if (const auto* rt = dynamic_cast<const RectTransform*>(&t)) (void)rt->worldCorners();
}

// Compares what the transform reports with Fresh. The world position is the last column of the
// matrix. Plain transforms end there; rect transforms are also checked for their rectangle and two
// opposite corners.
void ExpectFresh(const Transform& t) {
  SCOPED_TRACE(t.gameObject().name());
  const FreshRect f = Fresh(t);
  ExpectNear(t.position(), Vec3{f.world.at(0, 3), f.world.at(1, 3), f.world.at(2, 3)},
             "world position");
  const auto* rt = dynamic_cast<const RectTransform*>(&t);
  if (!rt) return;
  EXPECT_EQ(rt->rect(), f.rect);
  const auto corners = rt->worldCorners();
  ExpectNear(corners[0], f.world.MultiplyPoint({f.rect.xMin(), f.rect.yMin(), 0}), "lower left");
  ExpectNear(corners[2], f.world.MultiplyPoint({f.rect.xMax(), f.rect.yMax(), 0}), "upper right");
}

// A scaled root holding a stretched child with a corner child, a plain transform under that with
// a rect under it; a vertical layout group of two; a scrolled list; and a canvas fitted to the
// screen by a scaler.
struct RectTree {
  // Handles to the parts that the cases change; everything else in the tree is reached by visiting
  // the engine's objects.
  Ref<RectTransform> root, stretched, corner, underPlain, group, list;
  Ref<GameObject> plain, canvas;
  Ref<ScrollRect> scroll;
  Ref<VerticalLayoutGroup> layout;
};

struct RectChangeCase {
  const char* name;
  std::function<void(RectTree&)> change;
};

// Rectangles and world poses are kept between reads; a change of any rect field of a transform
// or of an ancestor, of the hierarchy, or made by layout, scrolling or the screen must show in
// everything below it.
TEST_F(RectTransformTest, RectanglesAndPosesFollowEveryChangeAboveThem) {
  const std::vector<RectChangeCase> cases = {
      {"the root is resized",
       [](RectTree& t) {
         t.root->set_sizeDelta({600, 300});
       }},
      {"the root's pivot moves",
       [](RectTree& t) {
         t.root->set_pivot({0, 1});
       }},
      {"a stretched link's anchors and offsets change",
       [](RectTree& t) {
         t.stretched->set_anchorMin({0.5f, 0});
         t.stretched->set_offsetMax({-10, -10});
       }},
      {"a link is sized along one axis",
       [](RectTree& t) {
         t.stretched->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
       }},
      {"a corner link moves in depth too",
       [](RectTree& t) {
         t.corner->set_anchoredPosition3D({-10, -10, 5});
       }},
      {"the plain link becomes a rect transform",
       [](RectTree& t) {
         // Plain had no rectangle, so UnderPlain's anchors met at one point. A 20 x 20 parent
         // spreads them over 10 x 10, and UnderPlain grows from 100 x 100 to 110 x 110.
         t.plain->AddComponent<RectTransform>()->set_sizeDelta({20, 20});
       }},
      {"reparented keeping the anchored values",
       [](RectTree& t) { t.corner->SetParent(t.group.get(), false); }},
      {"the layout group spaces its children",
       [](RectTree& t) {
         t.layout->spacing = 30;
         t.group->set_sizeDelta({80, 400});
         // Runs the layout at once, because the comparison follows directly and no frame is
         // stepped in between.
         Canvas::ForceUpdateCanvases();
       }},
      {"the list scrolls to its end",
       [](RectTree& t) { t.scroll->set_verticalNormalizedPosition(0); }},
      {"the screen is resized under the canvas",
       [](RectTree&) { Screen::SetResolution(1280, 720); }},
  };
  for (const RectChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the size that the resolution case changes, so a case does not depend on what ran
    // before it.
    Screen::SetResolution(1920, 1080);
    RectTree t;
    t.root = MakeParent("Root");
    t.root->set_localPosition({100, 50, 0});
    // Doubling the root's scale makes a mix-up of local and world units visible in everything
    // below it.
    t.root->set_localScale({2, 2, 1});
    t.stretched = MakeChild(*t.root, "Stretched");
    t.stretched->StretchToParent();
    t.stretched->set_sizeDelta({-40, -20});
    t.stretched->set_pivot({0, 0});
    t.corner = MakeChild(*t.stretched, "Corner");
    t.corner->set_anchorMin({1, 1});
    t.corner->set_anchorMax({1, 1});
    t.corner->set_sizeDelta({60, 40});
    t.corner->set_anchoredPosition({-30, -30});
    t.plain = GameObject::Create("Plain", t.corner.get());
    t.plain->transform().set_localPosition({5, 5, 0});
    t.underPlain =
        GameObject::Create("UnderPlain", &t.plain->transform())->AddComponent<RectTransform>();
    // The upper anchor stays at the middle, so this rect has a size that depends on its parent's,
    // which matters once Plain gets a rectangle.
    t.underPlain->set_anchorMin({0, 0});
    t.group = MakeChild(*t.root, "Group");
    t.layout = t.group->gameObject().AddComponent<VerticalLayoutGroup>();
    MakeChild(*t.group, "First")->set_sizeDelta({50, 50});
    MakeChild(*t.group, "Second")->set_sizeDelta({50, 50});
    t.list = MakeChild(*t.root, "List");
    Ref<RectTransform> content = MakeChild(*t.list, "Content");
    // The content hangs from the top edge of the list and is 500 high against the list's default
    // 100, which leaves 400 to scroll.
    content->set_anchorMin({0, 1});
    content->set_anchorMax({1, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({0, 500});
    MakeChild(*content, "Row");
    t.scroll = t.list->gameObject().AddComponent<ScrollRect>();
    t.scroll->content = content;
    t.scroll->horizontal = false;
    t.canvas = GameObject::Create("Canvas");
    t.canvas->AddComponent<Canvas>();
    auto scaler = t.canvas->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1920, 1080});
    // Canvas was the only component asked for besides the scaler, so this relies on the canvas
    // object having a rect transform by now.
    Ref<RectTransform> pinned = MakeChild(*t.canvas->GetComponent<RectTransform>(), "Pinned");
    // Pinned to the upper-right corner, so a new screen size shows in its position. The 1280 x 720
    // of the last case is two thirds of the reference on both axes.
    pinned->set_anchorMin({1, 1});
    pinned->set_anchorMax({1, 1});
    // One frame lets layout, scrolling and the scaler act on the new tree before the first reads.
    // After that the order matters: read all, change one thing, compare all.
    Step();
    engine().ForEachObject([](GameObject& g) { ReadEverything(g.transform()); }, true);
    c.change(t);
    engine().ForEachObject([](GameObject& g) { ExpectFresh(g.transform()); }, true);
    // The visits above cover the engine's objects and not just this tree, so both roots must go
    // before the next case builds its own.
    DestroyImmediate(t.root->gameObject());
    DestroyImmediate(*t.canvas);
    Step();
  }
}

// ---- Placing on the parent's plane -------------------------------------------------------------

// Bit patterns, so that even the sign of a zero has to agree.
std::array<std::uint32_t, 3> Bits(Vec3 v) {
  return {std::bit_cast<std::uint32_t>(v.x), std::bit_cast<std::uint32_t>(v.y),
          std::bit_cast<std::uint32_t>(v.z)};
}
std::array<std::uint32_t, 16> Bits(const Mat4& m) {
  std::array<std::uint32_t, 16> out{};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      out[static_cast<std::size_t>(r * 4 + c)] = std::bit_cast<std::uint32_t>(m.at(r, c));
  return out;
}

// The plain way a held item follows the pointer: to the world point, then flat onto the parent's
// plane plus the grab offset.
void PlaceThePlainWay(Transform& t, Vec3 world, const std::optional<Vec3>& offset) {
  t.set_position(world);
  const Vec3 local = t.localPosition();
  // The depth found for the world point is dropped before the offset is added, so the final z is
  // that of the offset. A local position of (3, 4, 9) with offset (0.37, -1.25, 0.5) ends at
  // (3.37, 2.75, 0.5), and without an offset at (3, 4, 0).
  Vec3 flat{local.x, local.y, 0};
  if (offset) flat = flat + *offset;
  t.set_localPosition(flat);
}

struct PlaceParent {
  const char* name;
  // Builds a new parent for a combination, or returns null to have the items placed at the root.
  std::function<Transform*()> make;
};
struct PlaceItem {
  const char* name;
  // Called twice with the same parent, so that the two items start out equal and differ only in
  // how they are placed.
  std::function<Transform&(Transform* parent, const char* name)> make;
};

// In one step the placement leaves every stored and derived value bit for bit where the two sets
// leave them (the rectangle's anchored position rounds through the anchor reference twice), also
// when placed again where it already is, and it counts as a change exactly when they do.
TEST_F(RectTransformTest, PlacingOnTheParentPlaneLeavesWhatTheTwoSetsLeave) {
  const std::vector<PlaceParent> parents = {
      {"a rect parent turned, scaled and off its centre",
       [] {
         auto rt = GameObject::Create("Parent")->AddComponent<RectTransform>();
         // Sizes and factors such as 333.3 and 0.3 have no exact binary form, so arithmetic done
         // in another order would show up in the last bits.
         rt->set_sizeDelta({333.3f, 177.7f});
         rt->set_pivot({0.3f, 0.8f});
         rt->set_localPosition({12.5f, -7.25f, 3});
         rt->set_localEulerAngles({0, 0, 17});
         rt->set_localScale({1.7f, 0.6f, 1});
         return static_cast<Transform*>(rt.get());
       }},
      {"a plain parent tilted out of the screen",
       [] {
         Transform& t = GameObject::Create("Parent")->transform();
         t.set_localPosition({1, 2, 3});
         t.set_localEulerAngles({20, 30, 0});
         t.set_localScale({2, 2, 2});
         return &t;
       }},
      {"no parent", [] { return static_cast<Transform*>(nullptr); }},
  };
  const std::vector<PlaceItem> items = {
      {"a centred rect",
       [](Transform* parent, const char* name) -> Transform& {
         return *GameObject::Create(name, parent)->AddComponent<RectTransform>();
       }},
      {"a stretched rect with its pivot in a corner",
       [](Transform* parent, const char* name) -> Transform& {
         auto rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
         rt->set_anchorMin({0.2f, 0.1f});
         rt->set_anchorMax({0.9f, 0.7f});
         rt->set_pivot({0.1f, 0.9f});
         rt->set_anchoredPosition3D({3.3f, -4.4f, 1.5f});
         return *rt;
       }},
      {"a plain transform",
       [](Transform* parent, const char* name) -> Transform& {
         Transform& t = GameObject::Create(name, parent)->transform();
         t.set_localPosition({0.5f, 0.25f, -2});
         return t;
       }},
  };
  // The third offset adds nothing in value yet is not the same as none: -0.0 plus 0 gives +0, so
  // an x of negative zero loses its sign, while adding -0.0 to y leaves it as it was. A shortcut
  // that skips zero offsets would fail here.
  const std::vector<std::optional<Vec3>> offsets = {std::nullopt, Vec3{0.37f, -1.25f, 0.5f},
                                                    Vec3{0, -0.0f, -0.0f}};
  const std::vector<Vec3> points = {{123.456f, -78.9f, 4.2f},
                                    {-0.0f, 0, 0},
                                    {1e6f, 1e-3f, -5},
                                    {-17.3f, 250.01f, 0},
                                    {-17.3f, 250.01f, 9.5f}};  // the last two differ in depth only
  for (const PlaceParent& parentCase : parents) {
    for (const PlaceItem& itemCase : items) {
      for (std::size_t o = 0; o < offsets.size(); ++o) {
        SCOPED_TRACE(std::string(parentCase.name) + ", " + itemCase.name + ", offset " +
                     std::to_string(o));
        // The items are new for a combination but stay in use through the list of points, so each
        // later placement starts from where the one before left off.
        Transform* parent = parentCase.make();
        Transform& placed = itemCase.make(parent, "Placed");
        Transform& plain = itemCase.make(parent, "Plain");
        for (const Vec3& point : points) {
          // Each point twice: the second time the item is already there.
          for (int again = 0; again < 2; ++again) {
            SCOPED_TRACE(again ? "again" : "first");
            const std::uint32_t placedStamp = placed.poseStamp();
            const std::uint32_t plainStamp = plain.poseStamp();
            const std::uint64_t revision = SceneRevision();
            placed.PlaceOnParentPlane(point, offsets[o]);
            PlaceThePlainWay(plain, point, offsets[o]);
            // Only whether the stamp moved is compared, since the plain way makes two sets and may
            // stamp more than once. When the item is already in place, both have to agree on
            // whether that counts as a change.
            EXPECT_EQ(placed.poseStamp() != placedStamp, plain.poseStamp() != plainStamp);
            if (placed.poseStamp() != placedStamp) {
              EXPECT_GT(SceneRevision(), revision);
            }
            // The placed item's world position is the one it kept, the plain one's is read fresh.
            EXPECT_EQ(Bits(placed.position()), Bits(plain.position()));
            EXPECT_EQ(Bits(placed.localPosition()), Bits(plain.localPosition()));
            EXPECT_EQ(Bits(placed.localToWorldMatrix()), Bits(plain.localToWorldMatrix()));
            if (const auto* rt = dynamic_cast<const RectTransform*>(&placed)) {
              // Both items come from the same maker, so when the first is a rect transform this
              // cast succeeds as well.
              const auto* plainRect = dynamic_cast<const RectTransform*>(&plain);
              EXPECT_EQ(Bits(rt->anchoredPosition3D()), Bits(plainRect->anchoredPosition3D()));
              EXPECT_EQ(rt->rect(), plainRect->rect());
            }
          }
        }
        // Destroying the parent takes both items with it. Without one they are separate roots and
        // need a call each; the references must not be used afterwards.
        DestroyImmediate(parent ? parent->gameObject() : placed.gameObject());
        if (!parent) DestroyImmediate(plain.gameObject());
      }
    }
  }
}

// The world position a placement keeps is dropped by every later change that moves the item:
// above it, of the item itself, or of its parent; it is right again after the next placement.
TEST_F(RectTransformTest, APlacedItemsKeptPositionFollowsEveryChangeAfterIt) {
  struct Tree {
    Ref<RectTransform> root, parent, other, item;
    Ref<GameObject> plainParent;
    // A bare pointer into the object below PlainParent; it is good until the root is destroyed at
    // the end of the case.
    Transform* plainItem = nullptr;
  };
  const std::vector<std::pair<const char*, std::function<void(Tree&)>>> cases = {
      {"the root moves",
       [](Tree& t) {
         t.root->set_localPosition({40, -30, 2});
       }},
      {"the root turns",
       [](Tree& t) {
         t.root->set_localEulerAngles({0, 0, 33});
       }},
      {"the parent is resized",
       [](Tree& t) {
         // The item hangs on the parent's upper-right corner, which goes from (150, 100) to (60,
         // 45), so it moves though none of its own fields change.
         t.parent->set_sizeDelta({120, 90});
       }},
      {"the parent's pivot moves",
       [](Tree& t) {
         // Measured from the new pivot, the upper-right corner is at (0, 200) where it was at
         // (150, 100), so the item shifts within its parent.
         t.parent->set_pivot({1, 0});
       }},
      {"the plain parent is scaled",
       [](Tree& t) {
         t.plainParent->transform().set_localScale({3, 0.5f, 1});
       }},
      {"the item's anchors move",
       [](Tree& t) {
         // The anchors now span the whole parent, and with a centred pivot the reference moves
         // from the corner to the middle. The anchored position stays, so the item itself moves.
         t.item->set_anchorMin({0, 0});
       }},
      {"the item is moved by its anchored position",
       [](Tree& t) {
         t.item->set_anchoredPosition({-25, 60});
       }},
      {"the item is reparented keeping its world pose",
       [](Tree& t) { t.item->SetParent(t.other.get(), true); }},
      {"the item is reparented keeping its anchored values",
       [](Tree& t) { t.item->SetParent(t.other.get(), false); }},
      {"the plain item is turned",
       [](Tree& t) {
         // A turn happens about the item's own origin, so its position should read the same as
         // before even though its matrix is new.
         t.plainItem->set_localEulerAngles({0, 0, 45});
       }},
  };
  for (const auto& [name, change] : cases) {
    SCOPED_TRACE(name);
    Tree t;
    t.root = MakeParent("Root");
    t.root->set_localScale({2, 2, 1});
    t.parent = MakeChild(*t.root, "Parent");
    t.parent->set_sizeDelta({300, 200});
    t.parent->set_anchoredPosition({50, 20});
    t.other = MakeChild(*t.root, "Other");
    t.other->set_anchoredPosition({-80, 10});
    // The turn makes the two ways of reparenting differ in more than a shift.
    t.other->set_localEulerAngles({0, 0, -20});
    t.item = MakeChild(*t.parent, "Item");
    t.item->set_anchorMin({1, 1});
    t.item->set_anchorMax({1, 1});
    t.plainParent = GameObject::Create("PlainParent", t.root.get());
    t.plainParent->transform().set_localPosition({5, 6, 0});
    t.plainItem = &GameObject::Create("PlainItem", &t.plainParent->transform())->transform();
    const Vec3 point{1.25f, -0.75f, 0.5f};
    // The cast gives both entries of the braced list the same type, without which the loop would
    // not compile. Placing comes right before the change so that there is a kept position that
    // could go stale.
    for (Transform* placed : {static_cast<Transform*>(t.item.get()), t.plainItem})
      placed->PlaceOnParentPlane(point, Vec3{0.5f, 0.5f, 0});
    change(t);
    // Both items are checked in all cases, including the one that the change does not touch, whose
    // kept position has to remain right.
    ExpectFresh(*t.item);
    ExpectFresh(*t.plainItem);
    // Placing again without the offset aims at a different spot than the first time, so the
    // earlier position cannot pass for the new one.
    for (Transform* placed : {static_cast<Transform*>(t.item.get()), t.plainItem})
      placed->PlaceOnParentPlane(point, std::nullopt);
    ExpectFresh(*t.item);
    ExpectFresh(*t.plainItem);
    // The whole tree hangs below Root, so this one call clears the case.
    DestroyImmediate(t.root->gameObject());
  }
}

}  // namespace
