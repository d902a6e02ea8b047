#include "interaction/step_pieces.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/tween_path.h"
#include "presentation/ui_move_anim.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

// A step that only waits and counts how often the sequencer played it.
class Waiter : public UIInteractiveItem {
 public:
  int plays = 0;
  void Play() override {
    ++plays;
    UIInteractiveItem::Play();
  }
};

// Counts the "Play" calls it receives by name.
int g_received = 0;
class PlayCounter : public Behaviour {
 public:
  void Play() { ++g_received; }
};
const auto kRegPlayCounter =
    Register<PlayCounter, Behaviour>("StepPiecesPlayCounter").Method("Play", &PlayCounter::Play);

class StepPiecesTest : public testing_support::UITest {
 public:
  StepPiecesTest() {
    g_received = 0;
    canvas_ = MakeCanvas("Canvas");
  }

  using AddStep = std::function<void(GameObject&)>;
  template <class T>
  static AddStep Add(std::function<void(T&)> configure = {}) {
    return [configure](GameObject& go) {
      auto s = go.AddComponent<T>();
      if (configure) configure(*s);
    };
  }

  // A sequencer "Seq" whose first step is the piece under test, followed by two waiters; the
  // steps act on "Seq", which carries a one-second path.
  Ref<UIInteractiveManager> Make(const AddStep& piece) {
    seq_ = MakeRect("Seq", canvas_->transform());
    seq_->gameObject().SetActive(false);
    path_ = seq_->gameObject().AddComponent<TweenPath>();
    path_->waypoints = {{100, 0, 0}, {100, 100, 0}};
    path_->autoPlay = false;
    piece(MakeRect("Piece", *seq_)->gameObject());
    first_ = MakeRect("Waiter1", *seq_)->gameObject().AddComponent<Waiter>();
    second_ = MakeRect("Waiter2", *seq_)->gameObject().AddComponent<Waiter>();
    auto seq = seq_->gameObject().AddComponent<UIInteractiveManager>();
    seq->ShakeWhenDisable2 = false;
    seq_->gameObject().SetActive(true);
    return seq;
  }
  Ref<UIInteractiveManager> MakeSequencer(const std::string& name, bool autoPlay) {
    auto rect = MakeRect(name, canvas_->transform());
    rect->gameObject().SetActive(false);
    MakeRect(name + "Step", *rect)->gameObject().AddComponent<Waiter>();
    auto seq = rect->gameObject().AddComponent<UIInteractiveManager>();
    seq->AutoPlayFirst = autoPlay;
    seq->ShakeWhenDisable2 = false;
    rect->gameObject().SetActive(true);
    return seq;
  }

  Ref<Canvas> canvas_;
  Ref<RectTransform> seq_;
  Ref<TweenPath> path_;
  Ref<Waiter> first_;
  Ref<Waiter> second_;
};

// Each piece followed by two waiting steps: where the sequence stands at once and a while later.
// The path's own end and PathMove's timer both ask for the next step; only the first of the two
// is passed on, so the first waiter is never skipped.
TEST_F(StepPiecesTest, EachPieceHandsOverOnce) {
  struct Case {
    std::string name;
    AddStep piece;
    double before, after;  // seconds: still on the piece, then handed over
    std::string log;
  };
  const std::vector<Case> cases = {
      {"message", Add<SendMessageOneTime>(), 0, 0, ""},
      {"event without a target", Add<SendEventOneTime>(), 0, 0, SendEventOneTime::kNoTargetLog},
      {"delay", Add<DelayOneTime>(), 0.95, 0.1, ""},
      {"relay with nothing to relay", Add<ItemRelay>(), 0, 0, ItemRelay::kFinishLog},
      {"path, its own duration", Add<PathMove>(), 0.95, 0.1, PathMove::kPathFinishLog},
      {"path, a shorter timer", Add<PathMove>([](PathMove& p) { p.duration = 0.5f; }), 0.45, 0.1,
       ""},
      {"path, a longer timer", Add<PathMove>([](PathMove& p) { p.duration = 2; }), 0.95, 0.1,
       PathMove::kPathFinishLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    Ref<UIInteractiveManager> seq = Make(c.piece);
    if (auto message = seq_->Find("Piece")->gameObject().GetComponent<SendMessageOneTime>()) {
      Ref<GameObject> receiver = GameObject::Create("Receiver");
      receiver->AddComponent<PlayCounter>();
      message->myMessage.TargetGO = receiver;
    }
    Step();
    if (c.before > 0) {
      StepFor(c.before);
      EXPECT_EQ(seq->currentIndex, 0);
      StepFor(c.after);
    }
    EXPECT_EQ(seq->currentIndex, 1);
    StepFor(2.5);  // every other hand-over has come and gone
    EXPECT_EQ(seq->currentIndex, 1) << "handed over once";
    EXPECT_EQ(first_->plays, 1);
    EXPECT_EQ(second_->plays, 0);
    if (!c.log.empty()) {
      EXPECT_TRUE(log_.Contains(c.log));
    }
    DestroyImmediate(seq_->gameObject());
  }
  EXPECT_EQ(g_received, 1) << "the message step sent its message";
}

// A sequence restarted while a delay or a path waits: the old wait does not move the new run on.
TEST_F(StepPiecesTest, ARestartDropsTheWaitOfTheEarlierRun) {
  for (bool path : {false, true}) {
    SCOPED_TRACE(path ? "path" : "delay");
    Ref<UIInteractiveManager> seq = path ? Make(Add<PathMove>()) : Make(Add<DelayOneTime>());
    Step();
    StepFor(0.5);
    seq->Play();
    StepFor(0.9);
    EXPECT_EQ(seq->currentIndex, 0) << "a second after the first start";
    StepFor(0.2);
    EXPECT_EQ(seq->currentIndex, 1) << "a second after the restart";
    EXPECT_EQ(first_->plays, 1);
    DestroyImmediate(seq_->gameObject());
  }
}

TEST_F(StepPiecesTest, PathMoveRunsThePathFromItsStart) {
  Make(Add<PathMove>());
  seq_->set_localPosition({-50, 0, 0});
  Step();
  StepFor(1.05);
  EXPECT_LT(Vec3::Distance(seq_->localPosition(), Vec3(100, 100, 0)), 1e-3);
}

// The relay finishes one sequence and starts another; objects without a sequencer are reported
// and skipped, and the relay still hands over.
TEST_F(StepPiecesTest, ItemRelayFinishesOneSequenceAndStartsAnother) {
  Ref<UIInteractiveManager> running = MakeSequencer("Running", true);
  Ref<UIInteractiveManager> idle = MakeSequencer("Idle", false);
  Ref<GameObject> plain = GameObject::Create("Plain");
  struct Case {
    Ref<GameObject> end, start;
    std::vector<std::string> logs;
  };
  const std::vector<Case> cases = {
      {&running->gameObject(), &idle->gameObject(), {ItemRelay::kFinishLog}},
      {plain, plain, {ItemRelay::kNoEndLog, ItemRelay::kNoStartLog, ItemRelay::kFinishLog}},
  };
  for (const Case& c : cases) {
    log_.Clear();
    Ref<UIInteractiveManager> seq = Make(Add<ItemRelay>([&c](ItemRelay& r) {
      r.endItem = c.end;
      r.startItem = c.start;
    }));
    Step();
    EXPECT_EQ(seq->currentIndex, 1);
    for (const std::string& line : c.logs)
      EXPECT_TRUE(log_.Contains(line)) << line;
    DestroyImmediate(seq_->gameObject());
  }
  EXPECT_TRUE(running->isFinish);
  EXPECT_TRUE(idle->isPlaying());
}

// The map token walks the points of the packs between two stops, backwards when going back.
TEST_F(StepPiecesTest, PathMovementItemWalksThePacksBetweenTwoStops) {
  Ref<GameObject> token = GameObject::Create("Token");
  auto mover = token->AddComponent<UIMovePath>();
  mover->isMoveToStartPos = true;
  mover->timeArray = {2};
  auto walker = token->AddComponent<PathMovementItem>();
  walker->movePath = mover;
  std::vector<std::string> names;
  for (int pack = 0; pack < 3; ++pack) {
    Ref<GameObject> p = GameObject::Create("Pack" + std::to_string(pack));
    walker->pathPackArray.emplace_back(&p->transform());
    for (int point = 0; point < 2; ++point) {
      const std::string name = "P" + std::to_string(pack) + std::to_string(point);
      GameObject::Create(name, &p->transform())
          ->transform()
          .set_position({static_cast<float>(pack * 2 + point), 1, 0});
    }
  }
  auto Points = [&] {
    std::vector<std::string> out;
    for (const auto& p : mover->posArray)
      out.push_back(p->gameObject().name());
    return out;
  };
  Step();

  walker->MoveTo(2);
  EXPECT_EQ(Points(), (std::vector<std::string>{"P00", "P01", "P10", "P11"}));
  EXPECT_EQ(walker->currentPathIndex, 2);
  StepFor(2.1);
  EXPECT_LT(Vec3::Distance(token->transform().position(), Vec3(3, 1, 0)), 1e-3);

  walker->MoveTo(2);
  StepFor(0.5);
  EXPECT_EQ(Points(), (std::vector<std::string>{"P00", "P01", "P10", "P11"}));
  EXPECT_LT(Vec3::Distance(token->transform().position(), Vec3(3, 1, 0)), 1e-3) << "no restart";

  walker->MoveTo(0);
  EXPECT_EQ(Points(), (std::vector<std::string>{"P11", "P10", "P01", "P00"}));
  StepFor(2.1);
  EXPECT_LT(Vec3::Distance(token->transform().position(), Vec3(0, 1, 0)), 1e-3);

  walker->MoveTo(4);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, PathMovementItem::kBadIndexLog + "4"));
  EXPECT_EQ(walker->currentPathIndex, 0) << "a stop past the packs is refused";
}

}  // namespace
