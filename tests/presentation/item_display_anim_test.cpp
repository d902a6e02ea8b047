#include "presentation/item_display_anim.h"

#include <memory>
#include <string>
#include <vector>

#include "motion_fixture.h"
#include "platform/canvas.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"

using namespace engine;
using game::DisplayAnimType;
using game::ItemDisplayAnim;
using game::ItemDisplayAnim3;
using game::ItemDisplayInOrder;
using game::ItemDisplayInOrderAuto;
using presentation_tests::AddTo;

namespace {

class ItemDisplayAnimTest : public presentation_tests::CanvasMotionTest {
 protected:
  // A row of `n` items named "0", "1", ... under one parent.
  template <class Row>
  void MakeRow(Row& row, int n) {
    Ref<RectTransform> parent = MakeRect("Row", canvas_->transform());
    for (int i = 0; i < n; ++i)
      MakeRect(std::to_string(i), *parent);
    row.displayTranParent = Ref<Transform>(parent.get());
    row.finishEvent.AddListener([this] { ++finishes_; });
    row.Init();
  }
  // The items seen once their fades are over.
  static std::string Seen(const ItemDisplayInOrder& row) {
    std::string s;
    for (const auto& item : row.displayArray)
      if (item->gameObject().GetComponent<CanvasGroup>()->alpha() > 0.5f) s += item->name();
    return s;
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }

  int finishes_ = 0;
};

// Three items stepped forward and back: each step's result, what is seen after it, and the
// finishes so far. Steps past an end touch no item and fire no finish again, and the row stays
// reachable from there.
TEST_F(ItemDisplayAnimTest, RowStepsInOrderAndStopsAtBothEnds) {
  struct Step {
    char op;  // 'P' Play, 'N' ShowNext, 'F' ShowFinal
    bool result;
    std::string seen;
    int finishes;
  };
  struct Case {
    std::string name;
    DisplayAnimType type;
    bool displayLastItem;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"last item stays",
       DisplayAnimType::Fade,
       true,
       {{'P', true, "0", 0},
        {'N', true, "1", 0},
        {'N', false, "2", 1},
        {'N', false, "2", 1},
        {'N', false, "2", 1},
        {'F', true, "1", 1},
        {'F', false, "0", 2},
        {'F', false, "0", 2},
        {'F', false, "0", 2},
        {'N', true, "1", 2}}},
      {"last item goes",
       DisplayAnimType::Scale,
       false,
       {{'P', true, "0", 0},
        {'N', true, "1", 0},
        {'N', true, "2", 0},
        {'N', false, "", 1},
        {'N', false, "", 1},
        {'F', true, "2", 1}}},
      {"back before the first step",
       DisplayAnimType::Fade,
       true,
       {{'F', false, "", 0}, {'N', true, "0", 0}, {'F', false, "0", 0}}},
      {"move shows nothing",
       DisplayAnimType::Move,
       true,
       {{'P', true, "", 0}, {'N', true, "", 0}, {'N', false, "", 1}, {'N', false, "", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemDisplayInOrder row;
    row.displayAnimType = c.type;
    row.displayLastItem = c.displayLastItem;
    finishes_ = 0;
    MakeRow(row, 3);
    EXPECT_EQ(row.count(), 3);
    EXPECT_EQ(Seen(row), "");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& s = c.steps[i];
      bool result = true;
      if (s.op == 'P')
        row.Play();
      else
        result = s.op == 'N' ? row.ShowNext() : row.ShowFinal();
      Run(0.75);
      if (s.op != 'P') {
        EXPECT_EQ(result, s.result);
      }
      EXPECT_EQ(Seen(row), s.seen);
      EXPECT_EQ(finishes_, s.finishes);
    }
  }
  // An empty row finishes on its first step, and only then.
  for (bool displayLastItem : {true, false}) {
    SCOPED_TRACE(displayLastItem);
    ItemDisplayInOrder empty;
    empty.displayLastItem = displayLastItem;
    empty.finishEvent.AddListener([this] { ++finishes_; });
    finishes_ = 0;
    empty.Init();
    EXPECT_FALSE(empty.ShowNext());
    EXPECT_FALSE(empty.ShowNext());
    EXPECT_FALSE(empty.ShowFinal());
    EXPECT_EQ(finishes_, 1);
  }
}

// Six items in 3 s: a new one every 0.5 s after Play, the first counted as shown; a row that goes
// away with a step pending is left alone.
TEST_F(ItemDisplayAnimTest, AutoRowShowsOneItemPerSlice) {
  auto row = std::make_unique<ItemDisplayInOrderAuto>();
  row->duration = 3;
  MakeRow(*row, 6);
  EXPECT_EQ(Seen(*row), "0");
  row->Play();
  std::vector<int> indices;
  for (int i = 0; i < 6; ++i) {
    indices.push_back(row->currentIndex);
    Run(0.5);
  }
  EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(finishes_, 1);
  EXPECT_EQ(Seen(*row), "5");

  row->Play();
  Run(0.25);
  row.reset();
  Run(1);
}

// The default pop: 0.01 up to 1.1 in 0.5 s, settling at 1 by 1 s, the effect and sound at once,
// shown on its own top canvas that is gone after 1 s.
TEST_F(ItemDisplayAnimTest, ItemPopsInOnTopAndSettles) {
  Ref<RectTransform> item = MakeRect("Item", canvas_->transform());
  int shows = 0;
  Ref<ItemDisplayAnim> anim = AddTo<ItemDisplayAnim>(
      item->gameObject(), [](ItemDisplayAnim& a) { a.topLayerWhenAnim = true; });
  anim->showEvent.AddListener([&] { ++shows; });
  Ref<CanvasGroup> group = item->gameObject().GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts());

  item->gameObject().SendMessage("AnimPlay");
  EXPECT_EQ(shows, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts());
  EXPECT_FLOAT_EQ(item->localScale().x, 0.01f);
  EXPECT_EQ(Plays("小成功"), 1);
  Ref<Canvas> top = item->gameObject().GetComponent<Canvas>();
  ASSERT_TRUE(top);
  EXPECT_TRUE(top->overrideSorting());
  EXPECT_EQ(top->sortingOrder(), ItemDisplayAnim::kTopSortingOrder);
  Run(0.5);
  EXPECT_NEAR(item->localScale().x, 1.1f, 1e-3);
  Run(0.5);
  EXPECT_NEAR(item->localScale().x, 1.0f, 1e-3);
  Step();
  EXPECT_FALSE(item->gameObject().GetComponent<Canvas>());
}

// The third item show answers both show messages with its own show, and "Finish" fires its own
// finish event only.
TEST_F(ItemDisplayAnimTest, ThirdShowRunsItsOwnShowByName) {
  for (const std::string message : {"AnimPlay", "PlayAnim"}) {
    SCOPED_TRACE(message);
    Ref<RectTransform> item = MakeRect("Item3", canvas_->transform());
    Ref<ItemDisplayAnim3> anim = AddTo<ItemDisplayAnim3>(
        item->gameObject(), [](ItemDisplayAnim3& a) { a.scaleEndValue = 2; });
    int own = 0, base = 0;
    anim->finEvent.AddListener([&] { ++own; });
    static_cast<game::ItemDisplayAnimBase&>(*anim).finEvent.AddListener([&] { ++base; });
    Ref<CanvasGroup> group = item->gameObject().GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->alpha(), 0);

    item->gameObject().SendMessage(message);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, message + " 11"));
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FALSE(group->blocksRaycasts());
    ASSERT_TRUE(item->gameObject().GetComponent<Canvas>());
    const int sounds = Plays(ItemDisplayAnim3::kSound);
    Run(1.125);
    EXPECT_NEAR(item->localScale().x, 2, 1e-3);
    EXPECT_EQ(Plays(ItemDisplayAnim3::kSound), sounds + 1);
    EXPECT_FALSE(item->gameObject().GetComponent<Canvas>());

    item->gameObject().SendMessage("Finish");
    EXPECT_EQ(own, 1);
    EXPECT_EQ(base, 0);
  }
}

}  // namespace
