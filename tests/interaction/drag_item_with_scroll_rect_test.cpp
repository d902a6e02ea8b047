#include "interaction/drag_item_with_scroll_rect.h"

#include <string>
#include <vector>

#include "interaction/drag_scene.h"
#include "platform/scroll_view.h"

using namespace drag_test;
using game::DragItem;
using game::DragItemWithScrollRect;

namespace {

// A vertical list (a 400 x 400 view with content 2000 high) whose middle cell holds the real
// item, a dress; the transparent proxy lies over the cell outside the list, so that the list
// itself never sees the press. One world unit is 100 screen pixels.
class ScrollProxyTest : public DragScene {
 protected:
  ScrollProxyTest() {
    Ref<Image> view = MakeImage("List", canvas_->transform(), {}, {400, 400});
    list_ = view->gameObject().AddComponent<ScrollRect>();
    content_ = MakeRect("Content", view->transform(), {}, {400, 2000});
    list_->content = content_;
    list_->horizontal = false;
    Ref<RectTransform> cell = MakeRect("Cell", *content_, {}, {160, 120});
    dress_ = MakeImage("Dress", *cell, {}, {160, 120})->gameObject().AddComponent<DragItem>();
    dress_->clickEvent.AddListener([this] { ++clicks_; });
    Ref<Image> proxy = MakeImage("Proxy", canvas_->transform(), {}, {10, 10});
    proxyItem_ = proxy->gameObject().AddComponent<DragItem>();
    proxyItem_->playForever = true;
    proxy_ = proxy->gameObject().AddComponent<DragItemWithScrollRect>();
    proxy_->activationDragItem = dress_;
    proxy_->content = Ref<Transform>(content_.get());
    Step();
    proxyItem_->Play();
    contentHome_ = content_->position();
  }

  // Presses on the proxy and moves the finger by `travel` world units in `frames` even steps.
  void PressAndTravel(Vec2 travel, int frames) {
    touch_.PressOn("Proxy");
    touch_.MoveTo(touch_.position() + travel * 100.0f, frames);
  }
  float ContentTravelY() const { return content_->position().y - contentHome_.y; }

  Ref<ScrollRect> list_;
  Ref<RectTransform> content_;
  Ref<DragItem> dress_;
  Ref<DragItem> proxyItem_;
  Ref<DragItemWithScrollRect> proxy_;
  Vec3 contentHome_;
  int clicks_ = 0;
};

TEST_F(ScrollProxyTest, TheProxyTakesTheRealItemsSizeAndIsInvisible) {
  EXPECT_EQ(proxy_->size, Vec2(160, 120));
  auto& rect = static_cast<RectTransform&>(proxy_->transform());
  EXPECT_FLOAT_EQ(rect.width(), 160);
  EXPECT_FLOAT_EQ(rect.height(), 120);
  EXPECT_FLOAT_EQ(proxy_->GetComponent<CanvasGroup>()->alpha(), 0);
}

// Travel along the list scrolls it with the finger; travel across it while staying within the
// benchmark along it hands the press over to the real item; a travel beyond the benchmark on
// both axes only scrolls.
TEST_F(ScrollProxyTest, TravelScrollsOrPullsTheRealItemOut) {
  struct Case {
    std::string name;
    Vec2 travel;
    int frames;
    bool pulled;
    float scrolled;
  };
  const std::vector<Case> cases = {
      {"along the list", {0.3f, 2.0f}, 1, false, 2.0f},
      {"across the list", {1.2f, 0.5f}, 1, true, 0.5f},
      {"beyond on both axes", {1.2f, 1.1f}, 1, false, 1.1f},
      {"diagonal, step by step", {2.0f, 2.0f}, 10, false, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressAndTravel(c.travel, c.frames);
    Step();
    EXPECT_EQ(dress_->isPickUp, c.pulled);
    EXPECT_EQ(dress_->isActive, c.pulled);
    EXPECT_EQ(proxyItem_->isPickUp, !c.pulled);
    EXPECT_EQ(proxy_->isPlaying, !c.pulled);
    EXPECT_NEAR(ContentTravelY(), c.scrolled, 1e-3);
    EXPECT_NEAR(content_->position().x, contentHome_.x, 1e-4) << "never across the list";
    if (c.pulled) {
      EXPECT_EQ(proxy_->transform().localPosition(), Vec3(0, 0, 0)) << "the proxy snapped home";
      touch_.MoveTo({1400, 300}, 5);
      EXPECT_LT(Vec2::Distance(Vec2(dress_->transform().position()), Vec2(World({1400, 300}))),
                1e-3)
          << "the real item follows the same press";
      EXPECT_NEAR(ContentTravelY(), c.scrolled, 1e-3) << "the list stays where it was";
    }
    touch_.Release();
    StepFor(0.3);
    EXPECT_FALSE(dress_->isPickUp);
    EXPECT_EQ(dress_->transform().parent(), content_->Find("Cell"))
        << "released away from any target, the dress goes home to its cell";
    EXPECT_EQ(proxy_->transform().GetSiblingIndex(), canvas_->transform().childCount() - 1)
        << "the proxy lies on top again";
    content_->set_position(contentHome_);
    dress_->isActive = false;
  }
  EXPECT_EQ(clicks_, 0);
}

// A short, still tap on the proxy clicks the real item; a longer press or a wider move does not.
TEST_F(ScrollProxyTest, AShortTapClicksTheRealItem) {
  proxy_->isCanClick = true;
  struct Case {
    int frames;  // press to release, at 60 frames a second
    float pixels;
    int clicks;
  };
  for (const Case& c : {Case{12, 30, 1}, Case{18, 30, 0}, Case{12, 60, 0}}) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.pixels << " px");
    clicks_ = 0;
    touch_.PressOn("Proxy");
    touch_.MoveTo(touch_.position() + Vec2{c.pixels, 0}, c.frames - 1);
    touch_.Release();
    EXPECT_EQ(clicks_, c.clicks);
    EXPECT_FALSE(dress_->isPickUp) << "a tap pulls nothing out";
    StepFor(0.3);
  }
}

}  // namespace
