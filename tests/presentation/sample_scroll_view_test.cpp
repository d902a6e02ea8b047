/*
 * Drives two scrolling lists, and a builder that makes one of them, over a shared vertical list.
 * The lists roll the scrollbar value and the content follows it, so most checks read the bar: 1 is
 * the top of the content and 0 the bottom. SampleScrollView2 works on items already in the
 * content, while SampleScrollView fills the content itself with one cell per template.
 * SampleScrollViewCreater builds such a cell list from its own children. Both lists do part of
 * their set-up in the first Step after they are added, so their option fields are set before it.
 */
#include "presentation/sample_scroll_view.h"

#include <string>
#include <vector>

#include "games/dress_up/dress_up_item.h"
#include "platform/input.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::SampleScrollView;
using game::SampleScrollView2;
using game::SampleScrollViewButton;
using game::SampleScrollViewCreater;

namespace {

// A vertical list 400 x 300 at the screen centre whose content is 1000 high, with a vertical
// scrollbar; the list starts at the top (scrollbar value 1).
class ScrollListTest : public testing_support::UITest {
 protected:
  ScrollListTest() {
    canvas_ = MakeCanvas("Canvas");
    view_ = MakeImage("List", canvas_->transform(), {}, {400, 300});
    view_->gameObject().AddComponent<Mask>();
    content_ = MakeRect("Content", view_->transform());
    // Anchored and pivoted at the view's top edge, so anchoredPosition.y is the distance scrolled:
    // 0 at the top and 1000 - 300 = 700 at the bottom. The zero width in sizeDelta makes the
    // content as wide as the view.
    content_->set_anchorMin({0, 1});
    content_->set_anchorMax({1, 1});
    content_->set_pivot({0.5f, 1});
    content_->set_sizeDelta({0, 1000});
    scroll_ = view_->gameObject().AddComponent<ScrollRect>();
    scroll_->content = content_;
    scroll_->horizontal = false;
    bar_ = MakeRect("Bar", canvas_->transform(), {300, 0}, {20, 300})
               ->gameObject()
               .AddComponent<Scrollbar>();
    bar_->direction = SliderDirection::BottomToTop;
    scroll_->set_verticalScrollbar(bar_);
  }

  Ref<Button> MakeButton(const std::string& name, Vec2 pos) {
    return MakeImage(name, canvas_->transform(), pos, {60, 60})
        ->gameObject()
        .AddComponent<Button>();
  }
  Ref<RectTransform> AddItem(const std::string& name, float height) {
    return MakeRect(name, *content_, {}, {100, height});
  }

  Ref<Canvas> canvas_;
  Ref<Image> view_;
  Ref<RectTransform> content_;
  Ref<ScrollRect> scroll_;
  Ref<Scrollbar> bar_;
};

TEST_F(ScrollListTest, PickerListRollsToTheBottomTheTopAndTheCentre) {
  auto list = view_->gameObject().AddComponent<SampleScrollView2>();
  list->moveTopBtn = MakeButton("Top", {-600, 200});
  list->moveBottomBtn = MakeButton("Bottom", {-600, -200});
  Step();
  ASSERT_FLOAT_EQ(bar_->value(), 1);
  EXPECT_EQ(list->content().get(), content_.get()) << "the first child of the viewport";
  EXPECT_EQ(list->scrollbar().get(), bar_.get()) << "the bar of the axis it scrolls";
  EXPECT_TRUE(list->moveTopBtn->gameObject().activeSelf() == false) << "already at the top";

  // The roll starts a fifth of the way along and arrives after 80 % of the time.
  touch_.TapOn("Bottom");
  // The roll moves at a pace of the whole distance in 0.5 s but starts 0.2 in. From 1 to 0 the
  // value is 1 - (0.2 + t / 0.5), which gives 0.8 at the tap, 0.4 after 0.2 s and 0 after 0.4 s.
  EXPECT_FLOAT_EQ(bar_->value(), 0.8f);
  StepFor(0.2);
  EXPECT_NEAR(bar_->value(), 0.4f, 0.04f);
  StepFor(0.2);
  EXPECT_NEAR(bar_->value(), 0, 1e-5);
  EXPECT_NEAR(content_->anchoredPosition().y, 700, 1e-2) << "the list follows its scrollbar";
  EXPECT_FALSE(list->moveBottomBtn->gameObject().activeSelf());
  EXPECT_TRUE(list->moveTopBtn->gameObject().activeSelf());

  // ToTop jumps to 0 and rolls past 1, where the bar holds.
  list->ToCenter(0.5f);
  // The bar is moved to the middle first, so that the jump to 0 can be told from the 0 the last
  // roll left behind.
  EXPECT_FLOAT_EQ(bar_->value(), 0.5f);
  list->ToTop();
  EXPECT_FLOAT_EQ(bar_->value(), 0);
  StepFor(0.6);
  EXPECT_FLOAT_EQ(bar_->value(), 1);

  // A new roll replaces the running one.
  list->MoveToBottom();
  StepFor(0.15);
  list->MoveToTop();
  // A start value below 1 shows that the first roll had left the top before it was cut short. If
  // it went on running, it would pull the bar down again and the bar would not end at exactly 1.
  const float from = list->startValue;
  EXPECT_LT(from, 1);
  StepFor(0.5);
  EXPECT_FLOAT_EQ(bar_->value(), 1);

  // A release anywhere gives the list its scrolling back.
  scroll_->set_enabled(false);
  // The point lies away from both buttons, so the release alone, not a click, turns scrolling on
  // again.
  touch_.Tap({100, 100});
  EXPECT_TRUE(scroll_->enabled());
}

TEST_F(ScrollListTest, PickerListShowsHidesAndSizesItsItems) {
  // Cells get the padding at start, never less than the smallest height.
  auto a = AddItem("A", 50), b = AddItem("B", 80);
  auto list = view_->gameObject().AddComponent<SampleScrollView2>();
  list->padding = 10;
  Step();
  // 50 + 10 is 60, which is under the smallest height and becomes 70; 80 + 10 is 90 and stays.
  EXPECT_FLOAT_EQ(a->rect().height, 70);
  EXPECT_FLOAT_EQ(b->rect().height, 90);

  // Dress-up items fill the list's height when they are fewer than it holds.
  struct Case {
    bool autoHeight;
    std::vector<float> heights, expected;
    bool raised;
  };
  // The list is 300 high, so two items have a share of 150 each: more than 120 and 50, which are
  // raised, but less than 200 and 180, which stay. The padding of 10 is not added here. With
  // autoHeight each item takes the full 300 and the call returns false.
  const Case cases[] = {
      {false, {120, 50}, {150, 150}, true},
      {false, {200, 180}, {200, 180}, false},
      {false, {40, 40, 40, 40, 40}, {70, 70, 70, 70, 70}, false},  // 70 already fills a fifth
      {true, {120, 50}, {300, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.heights));
    // Walks a copy of the child list, because destroying a child at once changes the list itself.
    for (Transform* t : std::vector<Transform*>(content_->children()))
      DestroyImmediate(t->gameObject());
    std::vector<Ref<RectTransform>> items;
    for (float h : c.heights) {
      items.push_back(AddItem("Dress", h));
      items.back()->gameObject().AddComponent<game::DressUpDataItem>();
    }
    list->autoHeight = c.autoHeight;
    EXPECT_EQ(list->UpdateItemHeight(), c.raised);
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_FLOAT_EQ(items[i]->rect().height, c.expected[i]);
      EXPECT_FLOAT_EQ(items[i]->rect().width, 100) << "width kept";
    }
  }

  // Hide needs a display; Show brings one.
  list->Hide();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "no ViewItemDisplay"));
  list->Show();
  auto display = list->GetComponent<game::ViewItemDisplay>();
  ASSERT_TRUE(display);
  EXPECT_TRUE(display->isShowing());
  StepFor(1.0);
  list->Hide();
  EXPECT_FALSE(display->isShowing());
}

TEST_F(ScrollListTest, ButtonListWrapsTemplatesInCellsAndRollsIntoView) {
  auto templates = MakeRect("Templates", canvas_->transform(), {0, 600});
  for (const char* name : {"Cake", "Cream", "Fruit"})
    MakeImage(name, *templates, {}, {90, 90});
  AddItem("Old", 40);
  auto list = view_->gameObject().AddComponent<SampleScrollView>();
  list->dataParent = templates;
  list->btnWidth = 120;
  list->btnHeight = 100;
  EXPECT_FLOAT_EQ(view_->GetComponent<CanvasGroup>()->alpha(), 0) << "hidden until placed";
  Step();
  // The old cells go at the end of the frame; one cell per template follows.
  ASSERT_EQ(content_->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    auto& pack = dynamic_cast<RectTransform&>(*content_->GetChild(i));
    EXPECT_EQ(pack.gameObject().name(), "ButtonPack");
    EXPECT_EQ(pack.sizeDelta(), Vec2(120, 100));
    ASSERT_EQ(pack.childCount(), 1);
    EXPECT_EQ(pack.GetChild(0)->localPosition(), Vec3());
  }
  EXPECT_EQ(content_->GetChild(1)->GetChild(0)->gameObject().name(), "Cream(Clone)");
  EXPECT_EQ(templates->childCount(), 3) << "templates are copied, not moved";
  StepFor(0.05);
  EXPECT_FLOAT_EQ(view_->GetComponent<CanvasGroup>()->alpha(), 1);
  // Once placed, the list stands at its bottom end, not at the top.
  EXPECT_FLOAT_EQ(bar_->value(), 0);

  // Items given at run time are moved into cells of their own, once.
  auto loose = MakeRect("Loose", canvas_->transform(), {500, 500});
  // This item already sits in a cell, so of the two items given just the loose one adds a cell: 3
  // + 1 = 4.
  auto packed = Ref<Transform>(content_->GetChild(0)->GetChild(0));
  list->InitWithData({loose, packed});
  ASSERT_EQ(content_->childCount(), 4);
  EXPECT_EQ(loose->parent(), content_->GetChild(3));
  EXPECT_EQ(loose->localPosition(), Vec3());

  // ToTop rolls from 0 up to 1 over the duration.
  list->ToTop();
  EXPECT_FLOAT_EQ(bar_->value(), 0);
  StepFor(0.25);
  // Half way after 0.25 s means 0.5 s for the whole roll, without the head start that
  // SampleScrollView2 has. The tolerance of 0.04 is 0.02 s at that speed.
  EXPECT_NEAR(bar_->value(), 0.5f, 0.04f);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(bar_->value(), 1);
}

TEST_F(ScrollListTest, BuilderTurnsItsChildrenIntoACellListFromTheShippedTemplate) {
  auto builder = MakeRect("Builder", canvas_->transform(), {}, {600, 900});
  for (const char* name : {"A", "B"})
    MakeImage(name, *builder, {}, {200, 100});
  auto creater = builder->gameObject().AddComponent<SampleScrollViewCreater>();
  creater->itemComponentNames = {"SampleScrollViewButton", ""};
  // These go on the drag copy, the names above on the item itself.
  creater->prefabComponentNames = {"CanvasGroup"};
  creater->EditorInit();

  Transform* made = builder->Find("SampleScrollView");
  ASSERT_TRUE(made);
  ASSERT_EQ(creater->sampleScrollView.get(),
            made->gameObject().GetComponent<SampleScrollView>().get());
  EXPECT_FALSE(builder->Find("ItemsParent")) << "gone, so the list does not rebuild at start";
  SampleScrollView& list = *creater->sampleScrollView;
  EXPECT_FLOAT_EQ(list.btnWidth, 600) << "the list's width";
  EXPECT_FLOAT_EQ(list.btnHeight, 400) << "raised to share the list's 800 among two items";
  Ref<Transform> cells = list.content();
  ASSERT_TRUE(cells);
  ASSERT_EQ(cells->childCount(), 2);

  // Built again, each item keeps one drag copy, which carries none of the item's own pieces.
  creater->EditorInit();
  EXPECT_EQ(cells->childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    Transform& item = *cells->GetChild(i)->GetChild(0);
    SCOPED_TRACE(item.gameObject().name());
    EXPECT_TRUE(item.gameObject().GetComponent<SampleScrollViewButton>());
    // Counted one by one, because Find returns a single child and would not reveal a second copy.
    int copies = 0;
    for (Transform* c : item.children())
      copies += c->gameObject().name() == "Prefab";
    EXPECT_EQ(copies, 1);
    Transform* prefab = item.Find("Prefab");
    ASSERT_TRUE(prefab);
    EXPECT_EQ(prefab->localPosition(), Vec3());
    EXPECT_FALSE(prefab->gameObject().GetComponent<SampleScrollViewButton>());
    EXPECT_TRUE(prefab->gameObject().GetComponent<CanvasGroup>());
  }
}

}  // namespace
