#include "interaction/dian_xian_game.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/delay_call.h"
#include "interaction/drag_scene.h"
#include "interaction/line_cutting.h"

using namespace drag_test;
using game::DianXianGame;

namespace {

class DianXianGameTest : public DragScene {
 protected:
  // Two plugs on their sockets at the left, two terminals of the same names at the right, each
  // with its unconnected and connected pictures, and the shared wire.
  void SetUp() override {
    game_ = MakeRect("Wires", canvas_->transform())->gameObject().AddComponent<DianXianGame>();
    const std::vector<std::string> names{"Red", "Blue"};
    for (std::size_t i = 0; i < names.size(); ++i) {
      const float y = i == 0 ? 250.0f : -250.0f;
      Ref<RectTransform> socket = MakeRect(names[i] + "Socket", *shelf_, {0, y});
      Ref<Image> plug = MakeImage(names[i], *socket);
      Ref<game::DragItem> item = plug->gameObject().AddComponent<game::DragItem>();
      plug->gameObject().AddComponent<game::ItemActionTrigger>();
      game_->dragItems.push_back(item);
      Ref<Image> terminal = MakeTarget(names[i], {400, -y});
      game_->jieXianZhuArray.push_back(Ref<Transform>(&terminal->transform()));
      game_->beforeDianXianArray.push_back(
          Ref<Transform>(MakeRect("Before", terminal->transform()).get()));
      game_->afterDianXianArray.push_back(
          Ref<Transform>(MakeRect("After", terminal->transform()).get()));
      game_->colors.push_back(i == 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    }
    Ref<RectTransform> wire = MakeRect("Wire", canvas_->transform());
    game_->drawLineManager = wire->gameObject().AddComponent<game::DrawLineManager>();
    game_->drawLineManager->image = MakeImage("WireImage", *wire, {}, {10, 10});
    game_->finEvent.AddListener([this] { journal_.push_back("fin"); });
    Step();
  }
  Ref<game::DragItem> Plug(int i) { return game_->dragItems[static_cast<std::size_t>(i)]; }
  Transform& Terminal(int i) { return *game_->jieXianZhuArray[static_cast<std::size_t>(i)]; }
  bool Buzzing() {
    const auto& a = game::Singleton<game::LoopExec>::Instance()->actions;
    return std::any_of(a.begin(), a.end(),
                       [](const auto& x) { return x.key == DianXianGame::kSoundKey; });
  }
  bool WireShown() { return game_->drawLineManager->image->gameObject().activeSelf(); }
  float Alpha(Transform& t) { return t.GetComponent<CanvasGroup>()->alpha(); }
  // Carries plug i to terminal j and lets go there.
  void Carry(int i, int j) {
    touch_.Press(Screen(Plug(i)->transform()));
    touch_.MoveTo(Screen(Terminal(j)), 12);
    touch_.Release();
  }

  Ref<DianXianGame> game_;
};

// A plug on the wrong terminal sounds the error and goes home with the score unchanged and the
// hint still looping; on the right one it vanishes into it and the terminal shows its connected
// look. The buzz and the wire last while a plug is held; the last connection is the big success.
TEST_F(DianXianGameTest, WrongThenRightTerminalsToTheBigSuccess) {
  EXPECT_EQ(game_->guidePos1.get(), Plug(0)->transform().parent());
  EXPECT_EQ(game_->guidePos2.get(), &Terminal(0));
  game_->Play();
  StepFor(1.1);

  touch_.Press(Screen(Plug(0)->transform()));
  EXPECT_TRUE(WireShown());
  EXPECT_EQ(game_->drawLineManager->image->color().r, 1);
  EXPECT_TRUE(Buzzing());
  StepFor(1.05);
  EXPECT_GE(Plays("电流"), 2);
  touch_.MoveTo(Screen(Terminal(1)), 12);
  EXPECT_EQ(Plays("错误音"), 1);
  EXPECT_EQ(game_->score, 0);
  EXPECT_FALSE(Buzzing()) << "the plug went home";
  EXPECT_TRUE(WireShown()) << "the wire follows it back";
  touch_.Release();
  StepFor(0.3);
  EXPECT_EQ(Plug(0)->transform().parent(), game_->guidePos1.get());

  Carry(0, 0);
  EXPECT_EQ(game_->score, 1);
  EXPECT_TRUE(Plug(0)->isFinish);
  EXPECT_FALSE(WireShown());
  EXPECT_FALSE(Buzzing());
  EXPECT_FLOAT_EQ(Plug(0)->GetComponent<CanvasGroup>()->alpha(), 0);
  StepFor(0.55);
  EXPECT_FLOAT_EQ(Alpha(*game_->beforeDianXianArray[0]), 0);
  EXPECT_FLOAT_EQ(Alpha(*game_->afterDianXianArray[0]), 1);
  EXPECT_FLOAT_EQ(Alpha(*game_->afterDianXianArray[1]), 0);
  EXPECT_TRUE(journal_.empty());

  Carry(1, 1);
  EXPECT_EQ(journal_, std::vector<std::string>{"fin"});
  EXPECT_EQ(game_->score, 2);
}

}  // namespace
