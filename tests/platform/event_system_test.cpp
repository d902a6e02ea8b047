/*
 * Drives UI hit testing and pointer event delivery from built scenes to the handlers that react.
 * Hit tests lay images over a screen point and compare the names found there, front first; event
 * tests move a simulated finger or mouse and compare the "Object.Event" lines that handler
 * components add to the shared g_events. SetUp empties that list, so each test starts without
 * lines from the one before. The hit cache is also checked on its own: when it rebuilds, and that
 * after a change it answers just as a newly made cache does.
 */
#include "platform/event_system.h"

#include <gmock/gmock.h>

#include <functional>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "platform/input.h"
#include "platform/layout_groups.h"
#include "platform/scroll_view.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "support/fake_pictures.h"
#include "support/ui_fixture.h"

using namespace engine;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing_support::UITest;

namespace {

// One list for all objects, so the order of lines shows the order of calls across objects as well
// as within one.
std::vector<std::string> g_events;

void Log(const Component& c, const char* what) {
  g_events.push_back(c.gameObject().name() + "." + what);
}

// Presses, releases, clicks, enters and exits.
class TapLog : public Behaviour,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler,
               public PointerEnterHandler,
               public PointerExitHandler {
 public:
  // Runs after "Down" is logged, so a callback that throws still leaves its line in g_events.
  std::function<void(PointerEventData&)> onDown;
  void OnPointerDown(PointerEventData& e) override {
    Log(*this, "Down");
    if (onDown) onDown(e);
  }
  void OnPointerUp(PointerEventData&) override { Log(*this, "Up"); }
  void OnPointerClick(PointerEventData&) override { Log(*this, "Click"); }
  void OnPointerEnter(PointerEventData&) override { Log(*this, "Enter"); }
  void OnPointerExit(PointerEventData&) override { Log(*this, "Exit"); }
};

// Drags (and presses, without clicks), remembering the last event's data.
class DragLog : public Behaviour,
                public PointerDownHandler,
                public PointerUpHandler,
                public InitializePotentialDragHandler,
                public BeginDragHandler,
                public DragHandler,
                public EndDragHandler {
 public:
  PointerEventData last;
  // Off where the number of drag steps should not matter to the expected list; `last` is still
  // updated on each drag.
  bool logDrags = true;
  void OnPointerDown(PointerEventData& e) override { Note(e, "Down"); }
  void OnPointerUp(PointerEventData& e) override { Note(e, "Up"); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Note(e, "InitDrag"); }
  void OnBeginDrag(PointerEventData& e) override { Note(e, "BeginDrag"); }
  void OnDrag(PointerEventData& e) override {
    last = e;
    if (logDrags) Log(*this, "Drag");
  }
  void OnEndDrag(PointerEventData& e) override { Note(e, "EndDrag"); }

 private:
  // Copies the data as it is during the call. After a whole gesture `last` therefore holds what
  // OnEndDrag saw, and stays readable once the event system has dropped the finger.
  void Note(PointerEventData& e, const char* what) {
    last = e;
    Log(*this, what);
  }
};

class EventSystemTest : public UITest {
 public:
  void SetUp() override { g_events.clear(); }
  // Half of 1920 by 1080. Canvas positions count from here: an image at {300, 0} on an overlay
  // canvas is found at Centre() + {300, 0}.
  static Vec2 Centre() { return {960, 540}; }
  testing_support::FakePictures pictures_;
};

// ---- Hit testing ----------------------------------------------------------------------------

struct HitCase {
  const char* name;
  std::function<void(EventSystemTest&)> build;  // objects under a root named "Case"
  std::vector<std::string> hits;                // at the screen centre, front first
};

TEST_F(EventSystemTest, HitTestOrderAndFilters) {
  using T = EventSystemTest;
  // The left half of the picture is transparent.
  auto sprite =
      pictures_.Sprite({100, 100}, 100, [](Vec2 uv) { return uv.x < 0.5f ? 0.0f : 1.0f; });

  // The hit lists are compared whole and in order, so an image that should have been filtered out
  // fails its case as an extra name.
  const std::vector<HitCase> cases = {
      {"later siblings are in front; children are in front of their parent",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         auto a = t.MakeImage("A", c->transform());
         t.MakeImage("A1", a->transform());
         t.MakeImage("B", c->transform());
       },
       {"B", "A1", "A"}},
      {"a higher sorting order is in front whatever the hierarchy order",
       [](T& t) {
         // Two separate canvases are needed here, so "Case" is a plain rectangle and both are
         // moved under it; the cleanup by name then removes them together.
         auto root = t.MakeRect("Case", *Find("Scratch")->transform().parent());
         // Made before LowCanvas, so hierarchy order alone would put Low in front; order 5 against
         // 0 reverses that.
         auto high = t.MakeCanvas("HighCanvas", 5);
         high->transform().SetParent(&root.get()->transform(), false);
         t.MakeImage("High", high->transform());
         auto low = t.MakeCanvas("LowCanvas", 0);
         low->transform().SetParent(&root.get()->transform(), false);
         t.MakeImage("Low", low->transform());
       },
       {"High", "Low"}},
      {"a nested canvas with override sorting 88 is above later siblings",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         auto lifted = t.MakeSortedCanvas("Lifted", c->transform(), 88);
         t.MakeImage("Item", lifted->transform());
         t.MakeImage("Later", c->transform());
       },
       {"Item", "Later"}},
      {"a nested canvas without override sorting draws in hierarchy order",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         auto nested = t.MakeSortedCanvas("Nested", c->transform(), 88);
         // Same scene as the case before, with the order of 88 still set but no longer applied, so
         // the later sibling wins again.
         nested->set_overrideSorting(false);
         t.MakeImage("Item", nested->transform());
         t.MakeImage("Later", c->transform());
       },
       {"Later", "Item"}},
      {"a nested canvas needs its own raycaster",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         auto nested = t.MakeSortedCanvas("Nested", c->transform(), 88);
         // The raycaster of the outer canvas does not stand in for the missing one, so Item is not
         // found although it lies over the centre.
         DestroyImmediate(*nested->GetComponent<GraphicRaycaster>());
         t.MakeImage("Item", nested->transform());
         t.MakeImage("Back", c->transform(), {}, {300, 300})->transform().SetAsFirstSibling();
       },
       {"Back"}},
      {"a group that stops blocking raycasts hides its subtree; alpha 0 alone does not",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         t.MakeImage("Back", c->transform());
         auto off = t.MakeImage("Off", c->transform());
         off->gameObject().AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
         t.MakeImage("OffChild", off->transform());
         auto faded = t.MakeImage("Faded", c->transform());
         faded->gameObject().AddComponent<CanvasGroup>()->set_alpha(0);
         // Faded is now invisible twice over, by its group and by its colour, and still takes the
         // hit: visibility and blocking are separate settings.
         faded->set_color(Color::Clear());
       },
       {"Faded", "Back"}},
      {"a group that ignores its parents blocks again below a non-blocking one",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         auto off = t.MakeRect("Off", c->transform());
         off->gameObject().AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
         t.MakeImage("Hidden", off->transform());
         auto own = t.MakeImage("Own", off->transform());
         // Own's new group blocks by default, and ignoring its parents cuts off the setting
         // inherited from Off. Hidden has no such group and stays unreachable.
         own->gameObject().AddComponent<CanvasGroup>()->set_ignoreParentGroups(true);
       },
       {"Own"}},
      {"raycast target off, disabled image, inactive object, disabled raycaster",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         t.MakeImage("Back", c->transform());
         t.MakeImage("NoTarget", c->transform())->set_raycastTarget(false);
         t.MakeImage("Disabled", c->transform())->set_enabled(false);
         t.MakeImage("Inactive", c->transform())->gameObject().SetActive(false);
         // Order 9 would put this canvas first, so its image would head the list if the disabled
         // raycaster still counted.
         auto other = t.MakeCanvas("OtherCanvas", 9);
         other->transform().SetParent(&c->transform(), false);
         other->GetComponent<GraphicRaycaster>()->set_enabled(false);
         t.MakeImage("Unraycast", other->transform());
       },
       {"Back"}},
      {"a disabled canvas hides its images",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         t.MakeImage("Img", c->transform());
         c->set_enabled(false);
       },
       {}},
      {"transparent pixels under the alpha threshold miss the image",
       [&sprite](T& t) {
         auto c = t.MakeCanvas("Case");
         t.MakeImage("Back", c->transform());
         // The image's middle is 40 to the right, so the screen centre falls on its left half,
         // where alpha 0 is under the threshold of 0.1. OpaqueRight2 is shifted the other way and
         // is met at alpha 1.
         auto left = t.MakeImage("OpaqueRight", c->transform(), {40, 0});  // centre: its left
         left->set_sprite(sprite);
         left->set_alphaHitTestMinimumThreshold(0.1f);
         auto right = t.MakeImage("OpaqueRight2", c->transform(), {-40, 0});  // its right part
         right->set_sprite(sprite);
         right->set_alphaHitTestMinimumThreshold(0.1f);
         // Also met on its transparent half, but with no threshold set the picture's alpha is not
         // consulted. As first sibling it comes last in the list.
         auto noTest = t.MakeImage("NoThreshold", c->transform(), {40, 0});
         noTest->set_sprite(sprite);
         noTest->transform().SetAsFirstSibling();
       },
       {"OpaqueRight2", "Back", "NoThreshold"}},
      {"a mask clips its subtree to its rectangle",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         // The viewport spans 150 to 250 right of the centre. Cell is shifted back by 200 and
         // covers the centre itself, but that lies outside the mask, so it is not hit.
         auto view = t.MakeImage("Viewport", c->transform(), {200, 0}, {100, 100});
         view->gameObject().AddComponent<Mask>();
         t.MakeImage("Cell", view->transform(), {-200, 0}, {100, 100});  // at the centre
         auto inner = t.MakeImage("Inner", c->transform(), {}, {100, 100});
         inner->gameObject().AddComponent<Mask>();
         t.MakeImage("InnerCell", inner->transform());
       },
       {"InnerCell", "Inner"}},
      {"overlay canvases are in front of camera canvases",
       [](T& t) {
         auto root = t.MakeRect("Case", *Find("Scratch")->transform().parent());
         auto cam = t.MakeMainCamera();
         // Under the case's root, so that the cleanup destroys the camera too and later cases do
         // not find it.
         cam->transform().SetParent(&root->transform(), true);
         // Order 50 against the overlay's 0: the kind of canvas decides before the sorting order
         // does.
         auto world = t.MakeCanvas("CamCanvas", 50, cam);
         world->transform().SetParent(&root->transform(), false);
         t.MakeImage("OnCamera", world->transform());
         auto overlay = t.MakeCanvas("Overlay", 0);
         overlay->transform().SetParent(&root->transform(), false);
         t.MakeImage("OnOverlay", overlay->transform());
       },
       {"OnOverlay", "OnCamera"}},
      {"an image turned away is skipped unless the raycaster keeps reversed ones",
       [](T& t) {
         auto c = t.MakeCanvas("Case");
         t.MakeImage("Flipped", c->transform())->transform().set_localEulerAngles({0, 180, 0});
         auto c2 = t.MakeCanvas("Keeps", 1);
         c2->transform().SetParent(&c->transform(), false);
         // Without this the nested canvas would follow hierarchy order and its order of 1 would
         // not count.
         c2->set_overrideSorting(true);
         c2->GetComponent<GraphicRaycaster>()->set_ignoreReversedGraphics(false);
         t.MakeImage("FlippedKept", c2->transform())->transform().set_localEulerAngles({0, 180, 0});
         // A negative scale mirrors the picture but does not turn its face away, so it is hit even
         // with a raycaster that ignores reversed images.
         t.MakeImage("Mirrored", c->transform())->transform().set_localScale({-1, 1, 1});
       },
       {"FlippedKept", "Mirrored"}},
  };
  // Two of the builders hang their root beside Scratch by way of its parent, so both objects must
  // exist before the loop runs. They carry no graphic and so add no hits.
  GameObject::Create("ScratchRoot");
  GameObject::Create("Scratch", &Find("ScratchRoot")->transform());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever a case leaves behind would turn up in the next one's list, which is why the roots
    // are destroyed at once and until Find returns none.
    c.build(*this);
    EXPECT_THAT(HitNames(Centre()), ElementsAreArray(c.hits));
    // Each case builds under a root named "Case" (or a canvas of that name).
    for (Ref<GameObject> g = Find("Case"); g; g = Find("Case"))
      DestroyImmediate(*g);
  }
}

TEST_F(EventSystemTest, CacheFollowsMovesAndResultsExpireWithTheFrame) {
  auto c = MakeCanvas("Canvas");
  auto img = MakeImage("Img", c->transform(), {}, {100, 100});
  auto& cache = engine().Get<UIHitCache>();
  EXPECT_THAT(HitNames(Centre()), ElementsAre("Img"));
  // Read after the first query, which has brought the cache up to date, so that a second query of
  // the same scene must leave the count alone.
  long long built = cache.rebuilds();
  EXPECT_THAT(HitNames(Centre()), ElementsAre("Img"));
  EXPECT_EQ(cache.rebuilds(), built) << "nothing changed, nothing rebuilt";

  // The 100 wide image shrinks to 10, reaching only 5 from the centre. The probe at 30 would hit
  // at full size, so a stale rectangle shows up as a hit.
  img->transform().set_localScale({0.1f, 0.1f, 1});  // as a pop-in tween starts
  EXPECT_THAT(HitNames(Centre() + Vec2{30, 0}), IsEmpty());
  img->transform().set_localScale({1, 1, 1});
  img->rectTransform().set_anchoredPosition({300, 0});
  EXPECT_THAT(HitNames(Centre() + Vec2{300, 0}), ElementsAre("Img"));
  EXPECT_GT(cache.rebuilds(), built);

  auto hits = EventSystem::Current().RaycastAll(Centre() + Vec2{300, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject(), &img->gameObject());
  // On an overlay canvas world units are screen pixels, hence 960 + 300.
  EXPECT_NEAR(hits[0].worldPosition.x, 960 + 300, 1e-3f);
  // The object is really gone after the Step, while `hits` is still held; its accessors have to
  // notice that instead of returning the old address.
  Destroy(img->gameObject());
  Step();
  EXPECT_FALSE(hits[0].gameObject()) << "a result from an ended frame reads as none";
  EXPECT_FALSE(hits[0].graphic());
}

TEST_F(EventSystemTest, TurnedImagesAndCameraCanvasResults) {
  auto c = MakeCanvas("Canvas");
  auto diamond = MakeImage("Diamond", c->transform(), {}, {100, 100});
  // Half the diagonal is about 70.7. The point {45, 45} lies within those bounds, but 45 + 45 = 90
  // is more than 70.7, so it is beyond the slanted edge.
  diamond->transform().set_localEulerAngles({0, 0, 45});
  // Inside the turned square's screen bounds but outside the square itself.
  EXPECT_THAT(HitNames(Centre() + Vec2{45, 45}), IsEmpty());
  // 60 is past the unturned half width of 50 but short of the corner at 70.7, so only the turned
  // shape contains it.
  EXPECT_THAT(HitNames(Centre() + Vec2{60, 0}), ElementsAre("Diamond"));
  // The diamond also covers {54, 0}, the point probed next, and would be a second hit there.
  DestroyImmediate(c->gameObject());

  // Seen through a camera: the distance runs from the near plane to the canvas plane.
  auto cam = MakeMainCamera();
  auto camCanvas = MakeCanvas("CamCanvas", 0, cam);
  MakeImage("Far", camCanvas->transform(), {}, {200, 200});
  auto hits = EventSystem::Current().RaycastAll(Centre() + Vec2{54, 0});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0].distance, 100 - cam->nearClipPlane, 1e-3f);
  // The 54 pixels become 0.54 units, a hundredth of a unit for each pixel, unlike the overlay case
  // where the two are equal.
  EXPECT_NEAR(hits[0].worldPosition.x, 0.54f, 1e-4f);
  EXPECT_NEAR(hits[0].worldPosition.z, 90, 1e-3f);
  EXPECT_EQ(hits[0].eventCamera(), cam);
  EXPECT_EQ(hits[0].module(), camCanvas->GetComponent<GraphicRaycaster>());
}

// Every hit under `screen` with its values to the last bit.
std::vector<std::string> Hits(UIHitCache& cache, Vec2 screen) {
  std::vector<RaycastResult> out;
  cache.RaycastAll(screen, out);
  std::vector<std::string> lines;
  for (const RaycastResult& r : out) {
    std::ostringstream line;
    // Nine significant digits tell any two different floats apart, so equal text means equal
    // values; the default of six would hide small differences.
    line << std::setprecision(9) << r.index << " "
         << (r.gameObject() ? r.gameObject()->name() : "?") << " at " << r.worldPosition
         << " distance " << r.distance << " depth " << r.depth << " order " << r.sortingOrder
         << " from " << r.screenPosition;
    lines.push_back(line.str());
  }
  return lines;
}

struct MoveCase {
  const char* name;
  // Run once the cache has already answered for the unchanged scene.
  std::function<void()> change;
};

// The cache fits moved entries again without walking the scenes, and makes the hits of plain
// entries (straight, unfiltered, unmasked, on an overlay canvas) by a shortcut; whatever changed,
// its hits must be exactly those of a cache that walks the scenes afresh and takes the general way
// for every entry, over the whole screen.
TEST_F(EventSystemTest, AfterChangesTheCacheHitsAsAFreshGeneralWalkDoes) {
  // The left half of the picture is transparent.
  auto halfClear =
      pictures_.Sprite({100, 100}, 100, [](Vec2 uv) { return uv.x < 0.5f ? 0.0f : 1.0f; });
  // The cases capture these by reference, and the loop assigns them anew for each scene, so a
  // change acts on the scene just built.
  Ref<Camera> cam;
  Ref<RectTransform> panel, tilted, flipped, listRect, groupRect, item;
  Ref<Canvas> lifted;
  Ref<Image> spare, cell;
  Ref<ScrollRect> list;
  Ref<HorizontalLayoutGroup> group;
  const std::vector<MoveCase> cases = {
      {"an image moves",
       [&] {
         tilted->set_anchoredPosition({150, -60});
       }},
      {"its parent turns",
       [&] {
         // Tilted and Flipped move on screen with the panel although their own local values stay
         // the same.
         panel->set_localEulerAngles({0, 0, 20});
       }},
      {"a turned-away image turns back",
       [&] {
         // It starts at 120 degrees, past edge-on and so facing away; at 0 it has to appear among
         // the hits.
         flipped->set_localEulerAngles({0, 0, 0});
       }},
      {"an image turns away",
       [&] {
         // Sets all three angles, so the 30 degree tilt goes as well and only the half turn
         // remains.
         tilted->set_localEulerAngles({0, 180, 0});
       }},
      {"the masked list scrolls", [&] { list->set_verticalNormalizedPosition(0); }},
      {"the masked list moves",
       [&] {
         listRect->set_anchoredPosition({300, -300});
       }},
      {"a layout group spaces its children",
       [&] {
         group->spacing = 40;
         // Applies the new spacing now. No frame is stepped between the change and the probes, so
         // without this the cells could still be in their old places.
         Canvas::ForceUpdateCanvases();
       }},
      {"the camera moves",
       [&] {
         cam->transform().set_position({2, 1, -10});
       }},
      {"the camera turns",
       [&] {
         cam->transform().set_localEulerAngles({0, 0, 8});
       }},
      {"the camera's parent moves",
       [&] {
         // Moves the camera in the world while its own local position stays as it was.
         cam->transform().parent()->set_position({1.5f, -0.5f, 0});
       }},
      {"the camera's near plane moves with a pose",
       [&] {
         // Hit distances start at the near plane, so they change for the camera canvas although
         // neither it nor the camera has moved.
         cam->nearClipPlane = 2;
         tilted->set_sizeDelta({120, 80});
       }},
      {"the screen is resized", [&] { Screen::SetResolution(1280, 720); }},
      {"a tween moves a lifted item",
       [&] {
         tweens::AnchorPosTo(*item, {-300, -200}, 0.5);
         // Half of the tween's 0.5 seconds, so the probes meet the item on its way and not at
         // rest.
         StepFor(0.25);
       }},
      {"a turned image turns straight",
       [&] {
         // At 0 the image becomes a plain entry, so the cache must move it from the general way to
         // the shortcut.
         tilted->set_localEulerAngles({0, 0, 0});
       }},
      {"a straight image is mirrored",
       [&] {
         item->set_localScale({-1, 1, 1});
       }},
      {"a straight image is resized",
       [&] {
         item->set_sizeDelta({300, 90});
       }},
      {"an image goes under the mask", [&] { tilted->SetParent(list->content.get(), false); }},
      {"a straight image goes under the mask",
       [&] { groupRect->GetChild(0)->SetParent(list->content.get(), false); }},
      {"the panel is hidden", [&] { panel->gameObject().SetActive(false); }},
      {"an image is disabled", [&] { panel->GetComponent<Image>()->set_enabled(false); }},
      {"an image is enabled", [&] { spare->set_enabled(true); }},
      {"an image stops being a raycast target", [&] { cell->set_raycastTarget(false); }},
      {"a mask is added", [&] { panel->gameObject().AddComponent<Mask>(); }},
      {"the list's mask is removed", [&] { DestroyImmediate(*listRect->GetComponent<Mask>()); }},
      {"siblings change order", [&] { panel->SetAsLastSibling(); }},
      {"a canvas sorts lower", [&] { lifted->set_sortingOrder(-3); }},
      {"an alpha threshold is set",
       [&] { panel->GetComponent<Image>()->set_alphaHitTestMinimumThreshold(0.1f); }},
      {"an alpha threshold is cleared", [&] { cell->set_alphaHitTestMinimumThreshold(0); }},
  };
  auto& cache = engine().Get<UIHitCache>();
  // The whole scene is built again for each case, so a change is measured from the same start and
  // does not add to the one before.
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The resize case leaves the screen at 1280 by 720, and the positions below are laid out for
    // the full size.
    Screen::SetResolution(1920, 1080);
    cam = MakeMainCamera();
    // Gives the camera a parent that one of the cases can move.
    Ref<GameObject> rig = GameObject::Create("Rig");
    cam->transform().SetParent(&rig->transform(), true);
    auto canvas = MakeCanvas("Canvas");
    panel = MakeImage("Panel", canvas->transform(), {-400, 100}, {600, 400})->rectTransform();
    panel->GetComponent<Image>()->set_sprite(halfClear);
    tilted = MakeImage("Tilted", *panel, {}, {200, 200})->rectTransform();
    tilted->set_localEulerAngles({0, 0, 30});
    flipped = MakeImage("Flipped", *panel, {150, 100}, {200, 200})->rectTransform();
    flipped->set_localEulerAngles({0, 120, 0});
    listRect = MakeImage("List", canvas->transform(), {400, 100}, {400, 300})->rectTransform();
    listRect->gameObject().AddComponent<Mask>();
    // Anchored along the top edge and as wide as the list. Its height of 600 holds five rows at
    // 120 apart, centred from -60 down to -540, while the list shows 300, so there are 300 left to
    // scroll.
    auto content = MakeRect("Content", *listRect);
    content->set_anchorMin({0, 1});
    content->set_anchorMax({1, 1});
    content->set_pivot({0.5f, 1});
    content->set_sizeDelta({0, 600});
    for (int i = 0; i < 5; ++i)
      MakeImage("Row" + std::to_string(i), *content, {0, -60.0f - 120.0f * i}, {380, 100});
    list = listRect->gameObject().AddComponent<ScrollRect>();
    list->content = content;
    list->horizontal = false;
    groupRect = MakeRect("Group", canvas->transform(), {0, -350}, {600, 120});
    group = groupRect->gameObject().AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < 3; ++i)
      MakeImage("Cell" + std::to_string(i), *groupRect);
    // The middle cell gets the alpha test, so it is a filtered entry from the start. The first
    // cell stays plain and is the one a case moves under the mask.
    cell = groupRect->GetChild(1)->GetComponent<Image>();
    cell->set_sprite(halfClear);
    cell->set_alphaHitTestMinimumThreshold(0.1f);
    spare = MakeImage("Spare", canvas->transform(), {700, 400}, {300, 200});
    // Disabled before the cache first sees the scene, so enabling it later must bring in an image
    // that had no hits until then.
    spare->set_enabled(false);
    lifted = MakeSortedCanvas("Lifted", canvas->transform(), 88);
    item = MakeImage("Item", lifted->transform(), {-200, -150}, {150, 150})->rectTransform();
    auto camCanvas = MakeCanvas("CamCanvas", 0, cam);
    MakeImage("Far", camCanvas->transform(), {500, -300}, {300, 300});
    // Lets the layout group and the list settle first, so that the change under test is the only
    // difference the cache meets.
    Step();

    // 24 columns by 18 rows, 432 points in all.
    std::vector<Vec2> points;
    for (float x = 20; x < 1920; x += 80)
      for (float y = 15; y < 1080; y += 60)
        points.push_back({x, y});
    // Warms the cache on the unchanged scene. Without this the first query after the change would
    // build it from nothing and the update would go untested.
    for (Vec2 p : points)
      (void)Hits(cache, p);
    c.change();
    // Taken in full before the fresh cache exists, so these answers rest on the engine's cache
    // alone.
    std::vector<std::vector<std::string>> seen;
    for (Vec2 p : points)
      seen.push_back(Hits(cache, p));
    UIHitCache fresh{UIHitCache::Paths::GeneralOnly};
    // Two empty lists are equal too, so the comparison would mean little on a blank scene;
    // counting the points with hits rules that out.
    int withHits = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      EXPECT_EQ(seen[i], Hits(fresh, points[i])) << "at " << points[i];
      withHits += seen[i].empty() ? 0 : 1;
    }
    EXPECT_GT(withHits, 30) << "the scene covers much of the screen";
    DestroyImmediate(canvas->gameObject());
    DestroyImmediate(camCanvas->gameObject());
    DestroyImmediate(*rig);  // and the camera with it
    Step();
  }
}

// ---- Event sequences ------------------------------------------------------------------------

TEST_F(EventSystemTest, TapDeliversEnterDownUpClickExit) {
  auto c = MakeCanvas("Canvas");
  MakeImage("Btn", c->transform())->gameObject().AddComponent<TapLog>();
  // The finger counts as over the button only while it touches, so Enter comes before Down and
  // Exit after the click.
  touch_.TapOn("Btn");
  EXPECT_THAT(g_events, ElementsAre("Btn.Enter", "Btn.Down", "Btn.Up", "Btn.Click", "Btn.Exit"));
}

// Enter and Exit go to every enabled handler up the parents, innermost first, while Down, Up and
// Click stop at the first object that handles them. Once Middle's handler is disabled, Outer takes
// its place for the press.
TEST_F(EventSystemTest, EventsGoToTheFirstEnabledHandlerWalkingUp) {
  auto c = MakeCanvas("Canvas");
  auto outer = MakeImage("Outer", c->transform());
  outer->gameObject().AddComponent<TapLog>();
  auto middle = MakeRect("Middle", outer->transform());
  auto middleLog = middle->gameObject().AddComponent<TapLog>();
  MakeImage("Leaf", middle->transform());  // no handlers of its own
  touch_.TapOn("Leaf");
  EXPECT_THAT(g_events, ElementsAre("Middle.Enter", "Outer.Enter", "Middle.Down", "Middle.Up",
                                    "Middle.Click", "Middle.Exit", "Outer.Exit"));
  g_events.clear();
  middleLog->set_enabled(false);
  touch_.TapOn("Leaf");
  EXPECT_THAT(g_events,
              ElementsAre("Outer.Enter", "Outer.Down", "Outer.Up", "Outer.Click", "Outer.Exit"));
}

TEST_F(EventSystemTest, DragPastTheThresholdCancelsThePressOfAnotherHandler) {
  auto c = MakeCanvas("Canvas");
  auto board = MakeImage("Board", c->transform(), {}, {800, 400});
  auto drag = board->gameObject().AddComponent<DragLog>();
  // The moves are split into steps, and one Drag line for each would tie the expected lists to the
  // step count.
  drag->logDrags = false;
  MakeImage("Btn", board->transform())->gameObject().AddComponent<TapLog>();

  // Below the threshold (10 pixels) a press and release is still a tap.
  touch_.Press(Centre());
  // InitDrag is expected even for this short move: it is sent with the press, before it is known
  // whether a drag will follow.
  touch_.MoveTo(Centre() + Vec2{6, 0}, 3);
  touch_.Release();
  EXPECT_THAT(g_events, ElementsAre("Btn.Enter", "Btn.Down", "Board.InitDrag", "Btn.Up",
                                    "Btn.Click", "Btn.Exit"));
  g_events.clear();

  // Past it, the drag handler above takes over: the button gets up, and no click.
  touch_.Press(Centre());
  // Btn.Up is logged right after BeginDrag, while the finger is still down, so the later release
  // adds no second Up and no click.
  touch_.MoveTo(Centre() + Vec2{30, 0}, 3);
  touch_.Release();
  EXPECT_THAT(g_events, ElementsAre("Btn.Enter", "Btn.Down", "Board.InitDrag", "Board.BeginDrag",
                                    "Btn.Up", "Board.EndDrag", "Btn.Exit"));
  // `last` is the data of OnEndDrag: the drag is still marked as running there, but the press was
  // given up when the drag began.
  EXPECT_TRUE(drag->last.dragging);
  EXPECT_EQ(drag->last.pointerDrag, &board->gameObject());
  EXPECT_FALSE(drag->last.pointerPress);

  // A higher threshold keeps the same gesture a tap.
  g_events.clear();
  // The same 30 pixels are now under the limit.
  EventSystem::Current().pixelDragThreshold = 50;
  touch_.Drag(Centre(), Centre() + Vec2{30, 0}, 3);
  EXPECT_THAT(g_events, testing::Contains("Btn.Click"));
  EXPECT_THAT(g_events, testing::Not(testing::Contains("Board.BeginDrag")));
}

TEST_F(EventSystemTest, DragEndingOverAnotherObject) {
  auto c = MakeCanvas("Canvas");
  MakeImage("Target", c->transform(), {300, 0})->gameObject().AddComponent<TapLog>();
  // Knife's component handles no Enter or Exit, so only the target logs those.
  auto knife = MakeImage("Knife", c->transform(), {-300, 0});
  auto log = knife->gameObject().AddComponent<DragLog>();
  log->logDrags = false;
  // The knife follows the finger, as a drag handler in a game would.
  touch_.Press(touch_.ScreenPointOf("Knife"));
  for (int i = 1; i <= 6; ++i) {
    // The finger goes from -200 to 300 around the centre in steps of 100. The knife is set to its
    // position after each move, so during a move it still lies one step behind.
    touch_.MoveTo(Centre() + Vec2{-300.0f + 100.0f * static_cast<float>(i), 0});
    knife->rectTransform().set_anchoredPosition(touch_.position() - Centre());
  }
  touch_.Release();
  // The target sees the pointer enter and leave but gets no press, release or click.
  EXPECT_THAT(g_events, ElementsAre("Knife.Down", "Knife.InitDrag", "Knife.BeginDrag",
                                    "Target.Enter", "Knife.Up", "Knife.EndDrag", "Target.Exit"));
}

TEST_F(EventSystemTest, EventDataCarriesPositionsIdsAndPressCamera) {
  auto cam = MakeMainCamera();
  auto c = MakeCanvas("Canvas", 0, cam);
  auto pad = MakeImage("Pad", c->transform(), {}, {600, 600});
  auto log = pad->gameObject().AddComponent<DragLog>();
  // A finger of its own with id 3, so the test can tell that the id is passed on and that
  // pointer(3) finds this finger's data.
  testing_support::TouchDriver second(engine(), 3);
  second.Press(Centre() + Vec2{10, 10});
  second.MoveTo(Centre() + Vec2{40, 30}, 2);
  const PointerEventData& d = log->last;
  EXPECT_EQ(d.pointerId, 3);
  EXPECT_EQ(d.pressPosition, (Centre() + Vec2{10, 10}));
  EXPECT_EQ(d.position, (Centre() + Vec2{40, 30}));
  // The way from {10, 10} to {40, 30} is made in two steps of {15, 10}: delta is the last step
  // only, while position less pressPosition gives the whole move.
  EXPECT_EQ(d.delta, Vec2(15, 10));
  EXPECT_EQ(d.pressEventCamera, cam);
  EXPECT_EQ(d.pointerPress, &pad->gameObject());
  EXPECT_EQ(d.pointerDrag, &pad->gameObject());
  ASSERT_NE(EventSystem::Current().pointer(3), nullptr);
  second.Release();
  EXPECT_EQ(EventSystem::Current().pointer(3), nullptr) << "a lifted finger's data is dropped";
}

TEST_F(EventSystemTest, TwoFingersPressTwoButtonsIndependently) {
  auto c = MakeCanvas("Canvas");
  MakeImage("Left", c->transform(), {-300, 0})->gameObject().AddComponent<TapLog>();
  MakeImage("Right", c->transform(), {300, 0})->gameObject().AddComponent<TapLog>();
  // The presses overlap: finger 0 lifts while finger 1 still holds, so Left must get its click and
  // exit without disturbing Right.
  testing_support::TouchDriver a(engine(), 0), b(engine(), 1);
  a.PressOn("Left");
  b.PressOn("Right");
  a.Release();
  b.Release();
  EXPECT_THAT(g_events,
              ElementsAre("Left.Enter", "Left.Down", "Right.Enter", "Right.Down", "Left.Up",
                          "Left.Click", "Left.Exit", "Right.Up", "Right.Click", "Right.Exit"));
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsWithoutAPress) {
  auto c = MakeCanvas("Canvas");
  MakeImage("A", c->transform(), {-200, 0})->gameObject().AddComponent<TapLog>();
  MakeImage("B", c->transform(), {200, 0})->gameObject().AddComponent<TapLog>();
  touch_.UseMouse();
  auto& in = engine().Get<InputSystem>();
  // Moves the mouse without any button; the position takes effect in the Step that follows. A.Exit
  // is expected ahead of B.Enter when it passes straight from one to the other.
  in.SetMousePosition(Centre() + Vec2{-200, 0});
  Step();
  in.SetMousePosition(Centre() + Vec2{200, 0});
  Step();
  in.SetMousePosition({5, 5});
  Step();
  EXPECT_THAT(g_events, ElementsAre("A.Enter", "A.Exit", "B.Enter", "B.Exit"));
  g_events.clear();
  // A mouse that jumps onto B presses first and enters in the same frame; it stays over B.
  touch_.TapOn("B");
  EXPECT_THAT(g_events, ElementsAre("B.Down", "B.Enter", "B.Up", "B.Click"));
}

// A spotlight overlay lets presses through to one target only, by casting the same event
// against everything under the pointer and sending it to the target.
class PassThrough : public Behaviour,
                    public PointerDownHandler,
                    public PointerUpHandler,
                    public PointerClickHandler {
 public:
  // With no target set, events end at the overlay.
  Ref<GameObject> target;
  void OnPointerDown(PointerEventData& e) override { Pass(e, PointerEvent::Down); }
  void OnPointerUp(PointerEventData& e) override { Pass(e, PointerEvent::Up); }
  void OnPointerClick(PointerEventData& e) override { Pass(e, PointerEvent::Click); }

 private:
  // The overlay is itself among the hits, in front, so the search runs through the whole list to
  // the target behind it. Returning at the first match delivers the event once; if the target is
  // not under the pointer, nothing is sent.
  void Pass(PointerEventData& e, PointerEvent kind) {
    std::vector<RaycastResult> hits;
    EventSystem::Current().RaycastAll(e, hits);
    for (const auto& h : hits)
      if (target && h.gameObject() == target) {
        EventSystem::Execute(*target, kind, e);
        return;
      }
  }
};

TEST_F(EventSystemTest, SpotlightPassesPressesToItsTargetOnly) {
  auto c = MakeCanvas("Canvas");
  auto btn = MakeImage("Btn", c->transform(), {-200, 0});
  auto clicks = 0;
  btn->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  MakeImage("Other", c->transform(), {200, 0})->gameObject().AddComponent<TapLog>();
  // Last sibling and as large as the screen, so it is the front hit for each tap; its clear colour
  // does not prevent that.
  auto overlay = MakeImage("Overlay", c->transform(), {}, {1920, 1080});
  overlay->set_color(Color::Clear());
  auto pass = overlay->gameObject().AddComponent<PassThrough>();
  pass->target = &btn->gameObject();

  touch_.TapOn("Btn");
  EXPECT_EQ(clicks, 1);
  touch_.TapOn("Other");
  EXPECT_THAT(g_events, IsEmpty()) << "the overlay swallows presses elsewhere";
  pass->target = nullptr;
  touch_.TapOn("Btn");
  EXPECT_EQ(clicks, 1);
  // Hidden and not blocking, the overlay lets everything through by itself.
  overlay->gameObject().AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
  // The count goes up although the target is still null, so this click reached the button directly
  // and not through Pass.
  touch_.TapOn("Btn");
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndDeliveryGoesOn) {
  auto c = MakeCanvas("Canvas");
  auto img = MakeImage("Btn", c->transform());
  auto bad = img->gameObject().AddComponent<TapLog>();
  bad->onDown = [](PointerEventData&) { throw std::runtime_error("boom"); };
  // A second handler on the same object, after the throwing one. Two "Down" lines show that it was
  // still called, and two clicks show that the press itself survived the exception.
  img->gameObject().AddComponent<TapLog>();
  touch_.TapOn("Btn");
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "boom"));
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Btn.Down"), 2);
  EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "Btn.Click"), 2);
}

TEST_F(EventSystemTest, SwitchedOffEventSystemDeliversNothing) {
  auto c = MakeCanvas("Canvas");
  MakeImage("Btn", c->transform())->gameObject().AddComponent<TapLog>();
  // Not even Enter may be logged while this is off.
  EventSystem::Current().enabled = false;
  touch_.TapOn("Btn");
  EXPECT_THAT(g_events, IsEmpty());
  EventSystem::Current().enabled = true;
  touch_.TapOn("Btn");
  EXPECT_THAT(g_events, testing::Contains("Btn.Click"));
}

}  // namespace
