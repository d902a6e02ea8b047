#include "presentation/center_view.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/layout_groups.h"
#include "platform/prefs.h"
#include "platform/texture.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::Cartographie;
using game::CenterView;
using game::CenterViewItem;
using game::CenterViewPanel;
using game::PageIndicator;

namespace {

constexpr int kItems = 7;

std::shared_ptr<Sprite> MakeSprite(int px) {
  return Sprite::Create(std::make_shared<Texture>(px, px),
                        Rect{0, 0, static_cast<float>(px), static_cast<float>(px)});
}

// A horizontal carousel 1000 wide at the screen centre: seven items 200 x 100 in a row laid out
// by a group, "Item0" to "Item6".
class CenterViewTest : public testing_support::UITest {
 protected:
  void SetUp() override {
    canvas_ = MakeCanvas("Canvas");
    root_ = MakeRect("Root", canvas_->transform(), {}, {1920, 1080});
    Ref<Image> view = MakeImage("Carousel", *root_, {}, {1000, 300});
    content_ = MakeRect("Items", view->transform(), {}, {1400, 300});
    content_->gameObject().AddComponent<HorizontalLayoutGroup>();
    for (int i = 0; i < kItems; ++i)
      items_.push_back(MakeImage("Item" + std::to_string(i), *content_, {}, {200, 100}));
    view_ = view->gameObject().AddComponent<CenterView>();
    view_->content = content_;
    view_->vertical = false;
    view_->movementType = ScrollRect::MovementType::Unrestricted;
    view_->onPageChange.AddListener([this] { ++pageChanges_; });
    view_->onScrollOver.AddListener([this] { ++scrollOvers_; });
    view_->onSelect.AddListener([this] { ++selects_; });
  }

  float ContentX() const { return content_->anchoredPosition().x; }
  float Scale(int item) const { return items_[item]->transform().localScale().x; }
  std::vector<std::string> DrawOrder() const {
    std::vector<std::string> names;
    for (Transform* t : content_->children())
      names.push_back(t->gameObject().name());
    return names;
  }
  // Ends a drag with a last movement of `delta` in the release frame.
  void ReleaseWith(Vec2 delta) {
    auto& in = engine().Get<InputSystem>();
    in.SetTouch(0, touch_.position() + delta);
    in.ReleaseTouch(0);
    Step();
  }
  void Settle() { StepFor(1.5); }
  // Larger items are drawn later, each at the depth of its place.
  void ExpectDrawnByScale() const {
    for (int i = 0; i < content_->childCount(); ++i) {
      Transform& t = *content_->GetChild(i);
      EXPECT_FLOAT_EQ(t.localPosition().z, static_cast<float>(i));
      if (i > 0) {
        EXPECT_LE(static_cast<int>(content_->GetChild(i - 1)->localScale().x * 100),
                  static_cast<int>(t.localScale().x * 100));
      }
    }
  }

  Ref<Canvas> canvas_;
  Ref<RectTransform> root_, content_;
  std::vector<Ref<Image>> items_;
  Ref<CenterView> view_;
  int pageChanges_ = 0, scrollOvers_ = 0, selects_ = 0;
};

TEST_F(CenterViewTest, SetsItselfUpAfterLayoutScalingItemsByTheirDistance) {
  Step();
  EXPECT_FALSE(content_->GetComponent<HorizontalLayoutGroup>()->enabled())
      << "items keep their places";
  EXPECT_EQ(content_->pivot(), Vec2(0, 0.5f));
  EXPECT_EQ(view_->totalPage(), kItems - 1);
  EXPECT_FLOAT_EQ(ContentX(), -100) << "the first item at the centre";
  for (int i = 0; i < kItems; ++i)
    EXPECT_EQ(items_[i]->GetComponent<CenterViewItem>()->index, i);

  // Item i stands 200 i from the centre; the view is 1000 wide.
  const float expected[kItems] = {0.841f, 0.682f, 0.479f, 0.247f, 0, 0.247f, 0.2f};
  for (int i = 0; i < kItems; ++i) {
    EXPECT_NEAR(Scale(i), expected[i], 1e-3) << "Item" << i;
    EXPECT_FLOAT_EQ(items_[i]->transform().localScale().z, 0);
  }
  // Larger items are drawn over smaller ones; equal ones keep their order.
  const std::vector<std::string> order{"Item4", "Item6", "Item3", "Item5",
                                       "Item2", "Item1", "Item0"};
  EXPECT_EQ(DrawOrder(), order);
  for (int i = 0; i < kItems; ++i)
    EXPECT_FLOAT_EQ(content_->GetChild(i)->localPosition().z, static_cast<float>(i));

  // Set up again, every item keeps its page.
  view_->Init();
  for (int i = 0; i < kItems; ++i)
    EXPECT_EQ(items_[i]->GetComponent<CenterViewItem>()->index, i);
  EXPECT_EQ(DrawOrder(), order);
  EXPECT_FLOAT_EQ(ContentX(), -100);
}

TEST_F(CenterViewTest, DragsCarryOnWhenFlickedAndSnapToTheNearestItem) {
  Step();
  struct Case {
    const char* name;
    float distance, lastDelta;
    int holdFrames;
    int page;
  };
  // From page 0 (content at -100), leftwards: a flick doubles distance and last delta, a slow
  // drag adds them once, a slow drag that ends still stays where it is.
  const Case cases[] = {
      {"flick", 60, 10, 0, 1},          // -100 - 2 * 70 = -240: nearer Item1 (-300)
      {"slow", 60, 10, 60, 0},          // -170: nearer Item0
      {"slow, moving", 90, 20, 60, 1},  // -210
      {"slow, still", 97, 5, 60, 0},    // where it is: -197
  };
  const Vec2 start{960, 540};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (view_->currentPage() != 0) view_->GotoPage(0, false);
    ASSERT_FLOAT_EQ(ContentX(), -100);
    pageChanges_ = scrollOvers_ = 0;
    touch_.Press(start);
    touch_.MoveTo(start - Vec2{12, 0});  // the drag begins here
    for (int f = 1; f <= 5; ++f) {
      touch_.MoveTo(start - Vec2{12 + c.distance * static_cast<float>(f) / 5, 0});
      ExpectDrawnByScale();
    }
    EXPECT_NEAR(ContentX(), -100 - c.distance, 1e-3);
    EXPECT_LT(Scale(0), 0.841f) << "rescaled while dragging";
    touch_.Hold(c.holdFrames);
    ReleaseWith({-c.lastDelta, 0});
    EXPECT_EQ(view_->currentPage(), c.page);
    EXPECT_EQ(pageChanges_, 1) << "the snap moves the content";
    Settle();
    EXPECT_FLOAT_EQ(ContentX(), -100 - 200.0f * c.page);
    EXPECT_EQ(scrollOvers_, 1);
    ExpectDrawnByScale();
  }

  // Two fingers do not drag the view.
  touch_.Press(start);
  engine().Get<InputSystem>().SetTouch(1, {100, 100});
  touch_.MoveTo(start - Vec2{212, 0}, 5);
  EXPECT_FLOAT_EQ(ContentX(), -100);
  engine().Get<InputSystem>().ReleaseTouch(1);
  touch_.Release();
}

TEST_F(CenterViewTest, PagesByCallsAndByClicksOnItems) {
  Step();
  // To the page it shows: only the log line.
  view_->GotoPage(0);
  EXPECT_TRUE(log_.Contains(LogLevel::Info, "切换0"));
  EXPECT_EQ(pageChanges_, 0);

  view_->GotoPage(3, false);
  EXPECT_FLOAT_EQ(ContentX(), -700);
  EXPECT_EQ(pageChanges_, 1);
  EXPECT_NEAR(Scale(3), 0.841f, 1e-3);
  StepFrames(5);
  EXPECT_EQ(scrollOvers_, 0) << "placed at once, nothing to arrive at";

  // Animated: a fifth of the remaining way each frame, then in place.
  view_->GotoPage(2);
  Step();
  EXPECT_NEAR(ContentX(), -700 + 0.2f * 200, 1e-3);
  Step();
  EXPECT_NEAR(ContentX(), -660 + 0.2f * 160, 1e-3);
  Settle();
  EXPECT_FLOAT_EQ(ContentX(), -500);
  EXPECT_EQ(scrollOvers_, 1);
  EXPECT_EQ(view_->CenterItem().get(), &items_[2]->transform());

  view_->GotoPage(kItems - 1, false);
  EXPECT_FALSE(view_->HasNextPage());
  view_->NextPage();
  EXPECT_EQ(view_->currentPage(), kItems - 1);
  view_->GotoPage(0, false);
  EXPECT_FALSE(view_->HasPrevPage());
  view_->PrevPage();
  view_->NextPage();
  EXPECT_EQ(view_->currentPage(), 1);
  Settle();

  // Clicks: only the centred item selects; with click-to-centre another item is brought in.
  touch_.Tap(touch_.ScreenPointOf(items_[2]->gameObject()));
  EXPECT_EQ(view_->currentPage(), 1);
  touch_.Tap(touch_.ScreenPointOf(items_[1]->gameObject()));
  EXPECT_EQ(selects_, 1);
  for (int i = 0; i < kItems; ++i)
    items_[i]->GetComponent<CenterViewItem>()->clickToCenter = true;
  touch_.Tap(touch_.ScreenPointOf(items_[2]->gameObject()));
  EXPECT_EQ(view_->currentPage(), 2);
  EXPECT_EQ(selects_, 1);
  Settle();
  touch_.Tap(touch_.ScreenPointOf(items_[2]->gameObject()));
  EXPECT_EQ(selects_, 2);
}

// The carousel on its panel, with the arrows and a row of dots.
class CenterViewPanelTest : public CenterViewTest {
 protected:
  void SetUp() override {
    CenterViewTest::SetUp();
    for (int i = 0; i < kItems; ++i) {
      normal_.push_back(MakeSprite(20));
      lit_.push_back(MakeSprite(20));
    }
    auto dots =
        MakeRect("Dots", *root_, {0, -400}, {400, 40})->gameObject().AddComponent<PageIndicator>();
    dots->defaultState = normal_;
    dots->selectedState = lit_;
    dots->space = 10;
    view_->pageIndicator = dots;
    indicator_ = dots;
    zuo_ = MakeImage("Zuo", *root_, {-800, 0}, {80, 80})->gameObject().AddComponent<Button>();
    you_ = MakeImage("You", *root_, {800, 0}, {80, 80})->gameObject().AddComponent<Button>();
    panel_ = root_->gameObject().AddComponent<CenterViewPanel>();
    panel_->jt_zuo = &zuo_->gameObject();
    panel_->jt_you = &you_->gameObject();
    panel_->rect = dynamic_cast<RectTransform*>(&items_[0]->transform());
  }

  int LitDot() const {
    int lit = -1;
    for (int i = 0; i < indicator_->transform().childCount(); ++i)
      if (indicator_->transform().GetChild(i)->gameObject().GetComponent<Image>()->sprite() ==
          lit_[i]) {
        EXPECT_EQ(lit, -1) << "one dot lit";
        lit = i;
      }
    return lit;
  }

  std::vector<std::shared_ptr<Sprite>> normal_, lit_;
  Ref<PageIndicator> indicator_;
  Ref<Button> zuo_, you_;
  Ref<CenterViewPanel> panel_;
};

TEST_F(CenterViewPanelTest, ArrowsAndDotsFollowThePage) {
  Step();
  EXPECT_EQ(CenterViewPanel::instance.get(), panel_.get());
  ASSERT_EQ(panel_->centerView().get(), view_.get());
  // Set up by itself and by its panel: one row of dots, centred, and the pages in order.
  Transform& row = indicator_->transform();
  ASSERT_EQ(row.childCount(), kItems);
  for (int i = 0; i < kItems; ++i) {
    auto& dot = dynamic_cast<RectTransform&>(*row.GetChild(i));
    EXPECT_EQ(dot.gameObject().name(), "PageItem");
    EXPECT_EQ(dot.sizeDelta(), Vec2(20, 20));
    EXPECT_FLOAT_EQ(dot.anchoredPosition().x, -90.0f + 30.0f * i);
  }
  EXPECT_EQ(LitDot(), 0);
  EXPECT_EQ(view_->CenterItem().get(), &items_[0]->transform());

  // The next-page arrow shows while there is a next page; the other from page 1 on.
  struct Case {
    int page;
    bool zuo, you;
  };
  for (const Case& c :
       {Case{1, true, true}, Case{5, true, true}, Case{6, false, true}, Case{0, true, false}}) {
    SCOPED_TRACE(c.page);
    view_->GotoPage(c.page, false);
    EXPECT_EQ(LitDot(), c.page);
    EXPECT_EQ(zuo_->gameObject().activeSelf(), c.zuo);
    EXPECT_EQ(you_->gameObject().activeSelf(), c.you);
  }

  // The arrows page the view: the left one on, the right one back; a dot shows its page.
  touch_.TapOn("Zuo");
  EXPECT_EQ(view_->currentPage(), 1);
  Settle();
  EXPECT_FLOAT_EQ(ContentX(), -300);
  touch_.TapOn("You");
  EXPECT_EQ(view_->currentPage(), 0);
  touch_.Tap(touch_.ScreenPointOf(row.GetChild(4)->gameObject()));
  EXPECT_EQ(view_->currentPage(), 4);
  EXPECT_EQ(LitDot(), 4);
  Settle();
  EXPECT_FLOAT_EQ(ContentX(), -900);

  // A drag to another page moves the dots too.
  touch_.Press({960, 540});
  touch_.MoveTo({948, 540});
  touch_.MoveTo({848, 540}, 5);
  touch_.Release();
  EXPECT_EQ(view_->currentPage(), 5);
  EXPECT_EQ(LitDot(), 5);
}

TEST_F(CenterViewPanelTest, TabsSwitchBetweenTwoCarousels) {
  auto heroes = MakeRect("Heroes", *root_);
  auto monsters = MakeRect("Monsters", *root_);
  auto hero = MakeImage("CartographiePlane_Hero", *root_, {-300, 450}, {100, 60})
                  ->gameObject()
                  .AddComponent<Button>();
  auto monster = MakeImage("CartographiePlane_Monster", *root_, {300, 450}, {100, 60})
                     ->gameObject()
                     .AddComponent<Button>();
  auto tabs = root_->gameObject().AddComponent<Cartographie>();
  tabs->CartographiePlane_Hero = hero;
  tabs->CartographiePlane_Monster = monster;
  tabs->CenterViewPanel = &heroes->gameObject();
  tabs->CenterViewPanel_1 = &monsters->gameObject();
  Step();
  touch_.TapOn("CartographiePlane_Monster");
  EXPECT_TRUE(tabs->isMonster);
  EXPECT_TRUE(monsters->gameObject().activeSelf());
  EXPECT_FALSE(heroes->gameObject().activeSelf());
  touch_.TapOn("CartographiePlane_Hero");
  EXPECT_FALSE(tabs->isMonster);
  EXPECT_TRUE(heroes->gameObject().activeSelf());
  EXPECT_FALSE(monsters->gameObject().activeSelf());

  tabs->Sound();
  EXPECT_EQ(prefs::GetInt("Sound", 0), 1);
  tabs->Sound();
  EXPECT_FALSE(prefs::HasKey("Sound"));
}

}  // namespace
