/*
 * Plays whole dialogues on a panel built from named pieces and checks which pieces show at each
 * moment. The panel's editor set-up sorts the children into characters, texts and backgrounds;
 * Play then brings in the characters, then one text at a time, advanced by taps or by a timer.
 * After the last text the dialogue stops, the remaining pieces hide, and the finish event fires
 * once. The checks bracket each delay with a moment before and a moment after it.
 */
#include "presentation/plot_dialogue.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "presentation/motion_fixture.h"
#include "presentation/view_item_display.h"

using namespace engine;
using game::DisplayAnimType;
using game::PlotDialogueDisplayCreater;
using game::ViewItemDisplay;
using presentation_tests::AddTo;

namespace {

class PlotDialogueTest : public testing_support::UITest {
 protected:
  using Configure = std::function<void(PlotDialogueDisplayCreater&)>;

  // A panel over the screen with its pieces named as the scene names them, set up as the
  // editor sets it up, then created.
  Ref<PlotDialogueDisplayCreater> MakePanel(int chars, int texts, int bgs,
                                            const Configure& configure = {}) {
    Ref<Canvas> canvas = MakeCanvas("Canvas");
    Ref<RectTransform> panel = MakeRect("Plot", canvas->transform(), {}, {1920, 1080});
    for (int i = 0; i < chars; ++i)
      MakeRect("Char" + std::to_string(i), *panel);
    for (int i = 0; i < texts; ++i)
      MakeRect("Text" + std::to_string(i), *panel);
    for (int i = 0; i < bgs; ++i)
      MakeRect("BG" + std::to_string(i), *panel);
    // The panel is inactive while this runs, so the lists and flags are ready when the component
    // is created.
    Ref<PlotDialogueDisplayCreater> p =
        AddTo<PlotDialogueDisplayCreater>(panel->gameObject(), [&](PlotDialogueDisplayCreater& c) {
          // This also makes the next button that Tap looks for. It runs before the caller's
          // settings, so those have the last word.
          c.EditorInit();
          if (configure) configure(c);
        });
    p->finEvent.AddListener([this] { ++finishes_; });
    // Gives the component its first frame, after which the backgrounds are already showing.
    Step();
    return p;
  }
  // The flags follow the order of the given list, so they tell which piece shows as well as how
  // many.
  static std::vector<bool> Shown(const std::vector<Ref<Transform>>& pieces) {
    std::vector<bool> out;
    for (const auto& t : pieces)
      out.push_back(t->gameObject().GetComponent<ViewItemDisplay>()->isShowing());
    return out;
  }
  void Tap() { touch_.TapOn("Canvas/Plot/nextBtn"); }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }

  int finishes_ = 0;
};

using Flags = std::vector<bool>;

TEST_F(PlotDialogueTest, TapsAdvanceTheTextsInOrderAndTheEndHidesThePieces) {
  Ref<PlotDialogueDisplayCreater> p = MakePanel(1, 3, 1);
  EXPECT_EQ(Shown(p->bgs), Flags{true}) << "backgrounds are shown from the start";
  EXPECT_EQ(Shown(p->texts), (Flags{false, false, false}));

  p->Play();
  StepFor(0.35);
  EXPECT_EQ(Shown(p->characters), Flags{true});
  EXPECT_EQ(Shown(p->texts), (Flags{false, false, false})) << "the characters come first";
  StepFor(0.1);
  EXPECT_EQ(Shown(p->texts), (Flags{true, false, false}));
  StepFor(0.6);

  Tap();
  // A tap only hides the current text; the next one appears after a delay, within the 0.6 s
  // stepped below.
  EXPECT_EQ(Shown(p->texts), (Flags{false, false, false}));
  const int taps = Plays("dianji");
  Tap();
  EXPECT_EQ(Plays("dianji"), taps) << "a tap within 0.5 s of the last one does nothing";
  StepFor(0.6);
  EXPECT_EQ(Shown(p->texts), (Flags{false, true, false}));
  Tap();
  StepFor(0.6);
  EXPECT_EQ(Shown(p->texts), (Flags{false, false, true}));
  // One sound for each of the three texts shown.
  EXPECT_EQ(Plays("chuxian"), 3);

  const int endSounds = Plays("daojuchuxian");
  // A tap on the last text sets off two waits in a row: the stop comes between 0.45 and 0.55 s
  // after it, the finish between 0.95 and 1.1 s.
  Tap();
  StepFor(0.45);
  EXPECT_TRUE(p->isPlaying);
  StepFor(0.1);
  EXPECT_FALSE(p->isPlaying) << "stopped 0.5 s after the last text hid";
  EXPECT_EQ(Shown(p->characters), Flags{false});
  EXPECT_EQ(Shown(p->bgs), Flags{false});
  EXPECT_EQ(Plays("daojuchuxian"), endSounds + 1);
  StepFor(0.4);
  EXPECT_EQ(finishes_, 0);
  StepFor(0.15);
  EXPECT_EQ(finishes_, 1) << "finished 0.5 s after the backgrounds began to hide";
  // The finished panel lets touches through to whatever lies beneath it.
  EXPECT_FALSE(p->GetComponent<CanvasGroup>()->blocksRaycasts());
}

TEST_F(PlotDialogueTest, AutoPlayAdvancesEveryWaitWithoutTheNextButton) {
  Ref<PlotDialogueDisplayCreater> p = MakePanel(0, 2, 0, [](PlotDialogueDisplayCreater& c) {
    c.isAutoPlay = true;
    c.peopleStay = true;
  });
  EXPECT_FALSE(p->nextBtn->gameObject().activeSelf());
  p->Play();
  Step();
  EXPECT_EQ(Shown(p->texts), (Flags{true, false})) << "without characters: on the next frame";
  StepFor(1.4);
  EXPECT_EQ(Shown(p->texts), (Flags{true, false}));
  StepFor(0.15);
  EXPECT_EQ(Shown(p->texts), (Flags{false, false})) << "hidden about 1.5 s after the start";
  StepFor(0.5);
  EXPECT_EQ(Shown(p->texts), (Flags{false, true}));
  StepFor(1);
  EXPECT_EQ(finishes_, 0);
  // The texts hide at about 1.5 and 3 s and the stop follows 0.5 s later, near 3.5 s. The checks
  // stand on either side of it, at about 3.05 and 3.65 s.
  StepFor(0.6);
  EXPECT_EQ(finishes_, 1) << "without backgrounds the finish follows the stop by a frame";
}

TEST_F(PlotDialogueTest, WithoutTextsOneTapEndsTheDialogue) {
  for (int bgs : {0, 1}) {
    SCOPED_TRACE(bgs);
    // Both panels report to the same counter, so it starts again for each.
    finishes_ = 0;
    Ref<PlotDialogueDisplayCreater> p = MakePanel(1, 0, bgs);
    p->Play();
    StepFor(0.5);
    EXPECT_TRUE(p->nextBtn->GetComponent<ViewItemDisplay>()->isShowing());
    Tap();
    // With no text to hide, the tap stops the dialogue at once, without the 0.5 s wait. Only a
    // background delays the finish, by the time it takes to hide.
    EXPECT_FALSE(p->isPlaying);
    Step();
    EXPECT_EQ(finishes_, bgs == 0 ? 1 : 0);
    StepFor(0.5);
    EXPECT_EQ(finishes_, 1);
    // Removes the whole canvas, so that in the second round the tap's path leads to the new
    // panel's button.
    DestroyImmediate(p->transform().parent()->gameObject());
  }
}

TEST_F(PlotDialogueTest, TheEditorSortsThePanelsChildrenByName) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<RectTransform> panel = MakeRect("Plot", canvas->transform());
  // One name for each list, in mixed spellings, and "Panel", which must end up in none of them.
  for (const char* name : {"Char1", "Text_2", "bg", "Panel"})
    MakeRect(name, *panel);
  Ref<PlotDialogueDisplayCreater> p = AddTo<PlotDialogueDisplayCreater>(
      panel->gameObject(), [](PlotDialogueDisplayCreater& c) { c.EditorInit(); });
  ASSERT_EQ(p->characters.size(), 1u);
  ASSERT_EQ(p->texts.size(), 1u);
  ASSERT_EQ(p->bgs.size(), 1u);
  EXPECT_EQ(p->characters[0]->gameObject().name(), "Char1");
  EXPECT_EQ(p->texts[0]->gameObject().name(), "Text_2");
  EXPECT_EQ(p->bgs[0]->gameObject().name(), "bg");
  ASSERT_TRUE(p->nextBtn);
  // The button is kept as the last child, after all the pieces.
  EXPECT_EQ(p->nextBtn->transform().GetSiblingIndex(), panel->childCount() - 1);
  struct Expect {
    Ref<Transform> piece;
    DisplayAnimType type;
  };
  for (const Expect& e :
       {Expect{p->characters[0], DisplayAnimType::Move}, Expect{p->bgs[0], DisplayAnimType::Fade},
        Expect{&p->nextBtn->transform(), DisplayAnimType::FadeFast}}) {
    Ref<ViewItemDisplay> d = e.piece->gameObject().GetComponent<ViewItemDisplay>();
    EXPECT_EQ(d->displayAnimType, e.type) << e.piece->gameObject().name();
    EXPECT_FLOAT_EQ(d->SoundDelayTime, -1);
  }

  struct Case {
    std::string name;
    std::vector<std::string> keys;
    bool starts;
  } const cases[] = {
      {"Text_2", {"T", "Txt"}, true},  {"txt1", {"Txt"}, true},         {"bgm", {"BG"}, true},
      {"Panel", {"C", "Char"}, false}, {"aChar", {"C", "Char"}, false},
  };
  // A name matches when it begins with one of the keys, whatever the case: "txt1" matches "Txt",
  // while "aChar" holds "Char" but not at its start.
  for (const Case& c : cases)
    EXPECT_EQ(PlotDialogueDisplayCreater::StartWith(c.name, c.keys), c.starts) << c.name;
}

}  // namespace
