#include "interaction/scroll_view_drag_item.h"

#include <string>
#include <vector>

#include "data/display_sl.h"
#include "interaction/drag_btn.h"
#include "interaction/drag_scene.h"
#include "platform/scroll_view.h"
#include "platform/ui_widgets.h"
#include "presentation/buttons.h"
#include "presentation/item_select_effect.h"

using namespace drag_test;
using namespace game;

namespace {

// Receives the list's messages by name, with the object they carry.
std::vector<std::string> g_heard;
class CopyProbe : public Behaviour {
 public:
  void Started(Ref<GameObject> go) { g_heard.push_back("start " + (go ? go->name() : "none")); }
  void Ended(Ref<GameObject> go) { g_heard.push_back("end " + (go ? go->name() : "none")); }
  void Clicked(Ref<GameObject> go) { g_heard.push_back("click " + (go ? go->name() : "none")); }
};
const auto kRegCopyProbe = Register<CopyProbe, Behaviour>("ScrollCopyProbe")
                               .Method("Started", &CopyProbe::Started)
                               .Method("Ended", &CopyProbe::Ended)
                               .Method("Clicked", &CopyProbe::Clicked);

class ScrollViewDragItemTest : public DragScene {
 protected:
  ScrollViewDragItemTest() {
    g_heard.clear();
    probe_ = GameObject::Create("Probe");
    probe_->AddComponent<CopyProbe>();
  }
  // A 600 x 600 list at the screen centre scrolling as asked, with content three times its size
  // and one cell "Cell" at its centre whose hidden template "prefab" is made into a copy.
  Ref<ScrollRect> MakeList(bool horizontal, bool vertical) {
    Ref<Image> view = MakeImage("List", canvas_->transform(), {}, {600, 600});
    view->gameObject().SetActive(false);
    view->gameObject().AddComponent<Mask>();
    Ref<RectTransform> content = MakeRect("Content", view->transform(), {}, {1800, 1800});
    Ref<ScrollRect> list = view->gameObject().AddComponent<ScrollRect>();
    list->content = content;
    list->horizontal = horizontal;
    list->vertical = vertical;
    Ref<Image> cell = MakeImage("Cell", *content, {}, {120, 120});
    cell->gameObject().AddComponent<ScrollViewDragItemCreater>();
    MakeImage("prefab", cell->transform(), {}, {120, 120})
        ->gameObject()
        .AddComponent<ScrollViewDragItem>()
        ->groupId = "dresses";
    Ref<ScrollViewWithDragCreateBtn2> setup =
        view->gameObject().AddComponent<ScrollViewWithDragCreateBtn2>();
    setup->dragStartMsg = MyMessage(probe_, "Started", "", nullptr);
    setup->dragEndMsg = MyMessage(probe_, "Ended", "", nullptr);
    view->gameObject().SetActive(true);
    Step();
    return list;
  }
  // Copies made so far: clones of the template under the canvas.
  std::vector<Ref<ScrollViewDragItem>> Copies() {
    std::vector<Ref<ScrollViewDragItem>> out;
    for (Transform* t : canvas_->transform().children())
      if (t->gameObject().name() == "prefab(Clone)")
        out.push_back(t->gameObject().GetComponent<ScrollViewDragItem>());
    return out;
  }
  // Presses on the cell and moves 60 pixels along `dir` in a few frames.
  void DragFromCell(Vec2 dir) {
    touch_.Press(At({}));
    touch_.MoveTo(At(dir * 60.0f), 4);
  }

  Ref<GameObject> probe_;
};

// A drag across the scroll direction makes a copy under the finger, one along it scrolls; a list
// that scrolls both ways makes no copies.
TEST_F(ScrollViewDragItemTest, ADragAcrossTheListMakesACopy) {
  struct Case {
    std::string name;
    bool horizontal, vertical;
    Vec2 dir;
    bool copy;
  };
  const std::vector<Case> cases = {
      {"sideways list, upward drag", true, false, {0, 1}, true},
      {"sideways list, sideways drag", true, false, {1, 0}, false},
      {"upright list, sideways drag", false, true, {1, 0}, true},
      {"upright list, upward drag", false, true, {0, 1}, false},
      {"both ways, upward drag", true, true, {0, 1}, false},
      {"both ways, sideways drag", true, true, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_heard.clear();
    Ref<ScrollRect> list = MakeList(c.horizontal, c.vertical);
    const Vec2 content = list->content->anchoredPosition();
    DragFromCell(c.dir);
    const std::vector<Ref<ScrollViewDragItem>> copies = Copies();
    ASSERT_EQ(copies.size(), c.copy ? 1u : 0u);
    if (c.copy) {
      EXPECT_LT(
          Vec2::Distance(Vec2(copies[0]->transform().position()), Vec2(World(touch_.position()))),
          1e-3f)
          << "under the finger";
      EXPECT_EQ(list->content->anchoredPosition(), content) << "the list did not scroll";
      EXPECT_EQ(g_heard, (std::vector<std::string>{"start prefab(Clone)"}));
    } else {
      EXPECT_TRUE(g_heard.empty());
      if (!(c.horizontal && c.vertical)) {
        EXPECT_GT(Vec2::Distance(list->content->anchoredPosition(), content), 10) << "scrolled";
      }
    }
    touch_.Release();
    StepFor(0.2);
    for (const Ref<ScrollViewDragItem>& copy : copies)
      DestroyImmediate(copy->gameObject());
    DestroyImmediate(list->gameObject());
  }
}

// Released anywhere, the copy stays there, tells the scene once with itself, and follows no more.
TEST_F(ScrollViewDragItemTest, TheCopyStaysWhereItIsReleased) {
  MakeList(true, false);
  DragFromCell({0, 1});
  touch_.MoveTo(At({300, 350}), 6);
  Ref<ScrollViewDragItem> copy = Copies().at(0);
  EXPECT_TRUE(copy->isActive);
  touch_.Release();
  Step();
  const Vec3 dropped = copy->transform().position();
  EXPECT_LT(Vec2::Distance(Vec2(dropped), Vec2(World(At({300, 350})))), 1e-3f);
  EXPECT_FALSE(copy->isActive);
  touch_.Press(At({-500, -300}));
  touch_.MoveTo(At({-600, 0}), 5);
  touch_.Release();
  StepFor(0.5);
  EXPECT_EQ(copy->transform().position(), dropped) << "no longer follows the finger";
  EXPECT_EQ(g_heard, (std::vector<std::string>{"start prefab(Clone)", "end prefab(Clone)"}));
  EXPECT_EQ(copy->dragStartMsg.value.get(), &copy->gameObject());
  EXPECT_EQ(copy->dragEndMsg.value.get(), &copy->gameObject());
}

// The register holds weak handles: copies destroyed by hand or gone with their scene are dropped
// on every access, ClearGroup destroys exactly the copies of its group, and a group name that
// matches none only drops the dead entries.
TEST_F(ScrollViewDragItemTest, TheRegisterHoldsOnlyLiveCopies) {
  MakeList(true, false);
  for (int i = 0; i < 4; ++i) {
    DragFromCell({0, 1});
    touch_.Release();
    Step();
  }
  std::vector<Ref<ScrollViewDragItem>> copies = Copies();
  ASSERT_EQ(copies.size(), 4u);
  copies[0]->groupId = "hats";
  copies[1]->groupId = "hats";
  EXPECT_EQ(ScrollViewDragItem::ActiveScrollViewDragItems().size(), 4u);

  DestroyImmediate(copies[1]->gameObject());
  EXPECT_EQ(ScrollViewDragItem::ActiveScrollViewDragItems().size(), 3u);
  ScrollViewDragItem::ClearGroup("dresses");
  Step();
  EXPECT_FALSE(copies[2]);
  EXPECT_FALSE(copies[3]);
  ASSERT_TRUE(copies[0]) << "another group's copy stays";
  ASSERT_EQ(ScrollViewDragItem::ActiveScrollViewDragItems().size(), 1u);
  EXPECT_EQ(ScrollViewDragItem::ActiveScrollViewDragItems()[0], copies[0]);

  engine().RegisterSceneBuilder("Next", [] {});
  ASSERT_TRUE(engine().LoadScene("Next"));
  EXPECT_TRUE(ScrollViewDragItem::ActiveScrollViewDragItems().empty())
      << "the copies went with their scene";
  ScrollViewDragItem::ClearGroup("hats");  // nothing left to destroy
}

// Authoring a plain cell: a drag-out creator with the child "prefab" as its template (the older
// drag button removed), the template dressed as the cell, and a cell that taps with the list's
// click message carrying the cell. The older set-up gives the template a drag button whose only
// drop target is the list itself.
TEST_F(ScrollViewDragItemTest, AuthoringTurnsPlainCellsIntoDragOutCells) {
  Ref<Image> list = MakeImage("Shelf", canvas_->transform(), {}, {600, 200});
  Ref<Image> cell = MakeImage("Skirt", list->transform(), {0, 0}, {150, 110});
  cell->gameObject().AddComponent<DragBtnCreater>();
  Ref<ScrollViewWithDragCreateBtn2> setup =
      list->gameObject().AddComponent<ScrollViewWithDragCreateBtn2>();
  setup->clickMsg = MyMessage(probe_, "Clicked", "", nullptr);
  setup->InitItem(&cell->gameObject());

  EXPECT_FALSE(cell->gameObject().GetComponent<DragBtnCreater>());
  Ref<ScrollViewDragItemCreater> creater =
      cell->gameObject().GetComponent<ScrollViewDragItemCreater>();
  ASSERT_TRUE(creater);
  ASSERT_TRUE(creater->prafeb);
  EXPECT_EQ(creater->prafeb->name(), "prefab");
  EXPECT_TRUE(creater->prafeb->GetComponent<ScrollViewDragItem>());
  EXPECT_EQ(static_cast<RectTransform&>(creater->prafeb->transform()).sizeDelta(), Vec2(150, 110));
  EXPECT_EQ(creater->prafeb->GetComponent<SceneObjectInfo>()->valueName, "Skirt");
  EXPECT_EQ(cell->gameObject().GetComponent<SceneObjectInfo>()->valueName, "Skirt");
  EXPECT_TRUE(cell->gameObject().GetComponent<ItemSelectEffectBtn>());
  Step();
  touch_.TapOn("Canvas/Shelf/Skirt");
  EXPECT_EQ(g_heard, (std::vector<std::string>{"click Skirt"}));
  Step();
  EXPECT_EQ(ItemSelectEffectBG::instance->transform().parent(), &list->transform())
      << "the tap highlights the cell's parent";

  Ref<Image> older = MakeImage("Hat", list->transform(), {200, 0}, {100, 100});
  Ref<ScrollViewWithDragCreateBtn> oldSetup =
      list->gameObject().AddComponent<ScrollViewWithDragCreateBtn>();
  oldSetup->InitItem(&older->gameObject());
  Ref<DragBtnCreater> oldCreater = older->gameObject().GetComponent<DragBtnCreater>();
  ASSERT_TRUE(oldCreater && oldCreater->prafeb);
  Ref<DragBtn> button = oldCreater->prafeb->GetComponent<DragBtn>();
  ASSERT_TRUE(button);
  ASSERT_EQ(button->myTriggerCheck.targetTriggers.size(), 1u);
  EXPECT_EQ(button->myTriggerCheck.targetTriggers[0].get(), &list->gameObject());
}

}  // namespace
