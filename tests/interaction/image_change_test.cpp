/*
 * Tests the painting canvases ImageChange and ImageChange2 along with the classes that listen to
 * them, ImageChangeCompletion and ImageChangeManager. The Canvases fixture builds a canvas, and
 * Touch sends a screen point through its TriggerActivation as the scene would. What comes out is
 * caught by small recording classes and event listeners, while FullScanMap computes the map an
 * ImageChange should hold. Time is part of the contract: ImageChange checks its completion a
 * little after a touch and drops checks that come too close together, so the tests step the clock
 * before they read a result.
 */
#include "interaction/image_change.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/my_play_sound.h"
#include "interaction/paint_scene.h"
#include "interaction/trigger_activation.h"
#include "interaction/ui_interactive.h"
#include "platform/sound.h"
#include "presentation/progress_bar.h"

using namespace engine;
using namespace game;

namespace {

// Records what a canvas asks of the scene's progress bar.
class RecordingBar : public ProgressBar {
 public:
  // Values are kept as std::to_string text with six decimals, so expected values must be formatted
  // the same way: 1 / 0.95f becomes "1.052632".
  std::vector<std::string> calls;
  void ShowWithZero() override { calls.push_back("show0"); }
  void UpdateValue(float value, float) override { calls.push_back(std::to_string(value)); }
  void Hide(bool) override { calls.push_back("hide"); }
};

// Records the colours a canvas hands on to the canvas it affects.
class ColourProbe : public ImageChange {
 public:
  std::vector<std::pair<Point, Color32>> got;
  // Replaces the painting, so the probe only collects. The colour goes back to bytes to allow an
  // exact comparison with Origin.
  void DisplayColor(Point p, Ref<GameObject>, bool, Color c) override {
    got.emplace_back(p, Color32::From(c));
  }
};

class Receiver : public Behaviour {
 public:
  int plays = 0;
  void Play() { ++plays; }
};
// Registering the method under its name lets a message aimed at the object reach Play.
const auto kRegReceiver =
    Register<Receiver, Behaviour>("ImageChangeTestReceiver").Method("Play", &Receiver::Play);

constexpr int kW = 40, kH = 30;

// Every pixel coloured by its place; a scatter of pixels at alpha 0.04 (below zeroValue) are
// not check points.
Color32 Origin(int x, int y) {
  // As 7 and 5 share no factor, each row has one faint pixel in every five: 8 per row of 40, 240
  // in the whole picture.
  const bool faint = (x * 7 + y * 3) % 5 == 0;
  return {static_cast<unsigned char>(x * 6), static_cast<unsigned char>(y * 8), 90,
          Color32::From({0, 0, 0, faint ? 0.04f : 0.8f}).a};
}

class Canvases : public paint_test::PaintScene {
 protected:
  // Builds the canvas with its collider and trigger and sets its fields before the Step, so it
  // starts up with them. A test that swaps originTexture afterwards has to call Init again.
  template <class C = ImageChange>
  Ref<C> MakePaint(const std::string& name, bool reveal, int range, int w = kW, int h = kH) {
    Ref<Image> image = CanvasImage(name, w, h);
    image->gameObject().AddComponent<BoxCollider2D>();
    image->gameObject().AddComponent<TriggerActivation>();
    Ref<C> c = image->gameObject().AddComponent<C>();
    c->width = w;
    c->height = h;
    c->drawRange = range;
    c->Hide2Display = reveal;
    c->originTexture = Picture(w, h, Origin);
    Step();
    return c;
  }
  static void Touch(const Ref<ImageChange>& c, Vec3 screen) {
    c->GetComponent<TriggerActivation>()->Activation(screen, nullptr);
  }
  int Plays(const std::string& name) { return engine().Get<SoundPlayer>().PlayCount(name); }
};

// The map a touch sequence must leave, by a scan of every pixel of the map.
std::vector<Color32> FullScanMap(bool reveal, int r, const std::vector<Point>& centres) {
  std::vector<Color32> map;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Color32 c = Origin(x, y);
      // In reveal mode visible pixels start at 0.025 while faint ones keep their 0.04. Both are
      // below 0.05, so nothing counts as revealed at the start.
      if (reveal && c.ToColor().a > 0.05f) c.a = Color32::From({0, 0, 0, 0.025f}).a;
      map.push_back(c);
    }
  for (const Point& ctr : centres)
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const int dx = x - ctr.x, dy = y - ctr.y;
        // The square bounds are exclusive on all four sides, so with r = 6 the disc around x = 20
        // spans 15 to 25. The pixel at exactly (6, 0) is left out although its distance is not
        // greater than r.
        if (dx <= -r || dy <= -r || dx >= r || dy >= r || std::hypot(dx, dy) > r) continue;
        // Colours come from Origin and not from the map so far, so overlapping discs do not build
        // up and the order of touches makes no difference.
        Color32 c = Origin(x, y);
        if (!reveal) c.a = Color32::From({0, 0, 0, 0.01f}).a;
        map[static_cast<std::size_t>(y) * kW + x] = c;
      }
  return map;
}

TEST_F(Canvases, TouchesPaintTheirDiscAndTheCheckCountsAsAFullScanDoes) {
  // One centre well inside, one near the left edge, two just outside whose discs still reach in,
  // and one too far away to touch any pixel.
  const std::vector<Point> centres = {{20, 15}, {2, 15}, {-3, 28}, {39, -4}, {-20, 50}};
  for (bool reveal : {true, false}) {
    SCOPED_TRACE(reveal ? "reveal" : "erase");
    Ref<ImageChange> c = MakePaint("Canvas", reveal, 6);
    c->completionStandard = 2;  // never finishes, so every map state stays visible
    StepFor(0.3);               // past the spacing of the first check
    std::vector<float> reported;
    c->ValueChangeEvent.AddListener([&](float v) { reported.push_back(v); });
    std::vector<Point> done;
    for (const Point& p : centres) {
      SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
      Touch(c, ScreenOf(kW, kH, static_cast<float>(p.x), static_cast<float>(p.y)));
      done.push_back(p);
      StepFor(0.25);  // the check comes 0.1 s after a touch of this size
      const std::vector<Color32> want = FullScanMap(reveal, 6, done);
      ASSERT_EQ(c->map->GetPixels32(), want);
      int count = 0;
      // Only check points are counted, and the comparison with zeroValue turns round with the
      // mode: above it is done when revealing, below it when erasing.
      for (const Point& cp : c->checkPoints) {
        const float a = want[static_cast<std::size_t>(cp.y) * kW + cp.x].ToColor().a;
        count += (reveal ? a > c->zeroValue : a < c->zeroValue) ? 1 : 0;
      }
      ASSERT_FALSE(reported.empty()) << "a touch wholly outside still schedules a check";
      EXPECT_FLOAT_EQ(reported.back(), static_cast<float>(count) / c->checkPointsCount);
      // Emptied after each touch, so the next one has to produce a report of its own.
      reported.clear();
    }
    EXPECT_EQ(c->checkPointsCount, static_cast<int>(c->checkPoints.size()));
    // 1200 pixels less the 240 faint ones leave 960.
    EXPECT_EQ(c->checkPointsCount, kW * kH - kW * kH / 5);
    EXPECT_EQ(c->displayImg->sprite()->texture(), c->map);
    Destroy(c->gameObject());
    Step();
  }
}

TEST_F(Canvases, ReadsOutsideTheOriginTakeTheNearestEdgePixel) {
  Ref<Image> image = CanvasImage("Probe", kW, kH);
  Ref<ColourProbe> affected = image->gameObject().AddComponent<ColourProbe>();
  affected->AutoConnect = false;
  Ref<ImageChange> c = MakePaint("Canvas", true, 4);
  c->affectImg = affected;
  // The touch is centred on the corner pixel (0, 29), so part of its disc lies off the picture. A
  // point such as (-2, 31) is handed on unclamped but must carry the colour of (0, 29).
  c->DisplayOriginColor(ScreenOf(kW, kH, 0, kH - 1), nullptr, false);
  ASSERT_FALSE(affected->got.empty());
  for (const auto& [p, colour] : affected->got) {
    const Color32 edge = Origin(std::clamp(p.x, 0, kW - 1), std::clamp(p.y, 0, kH - 1));
    EXPECT_EQ(colour, edge) << p.x << "," << p.y;
  }
}

TEST_F(Canvases, TheCompletionStandardDecidesTheFinishAndAnEmptyPictureFinishesAtOnce) {
  struct Case {
    const char* name;
    int visible;   // check points of a 5 x 4 picture
    int revealed;  // of them, revealed before the check
    float reported;
    bool finished;
  };
  const Case cases[] = {
      {"below", 20, 18, 0.9f, false},
      {"exactly at the standard", 20, 19, 0.95f, true},
      {"all", 20, 20, 1, true},
      {"no check points", 0, 0, 1, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log_.Clear();
    Ref<ImageChange> c = MakePaint("Small", true, 1, 5, 4);
    c->originTexture = Picture(5, 4, [&](int x, int y) {
      // Pixels are numbered row by row, y * 5 + x, and the reveal loop below uses the same order,
      // so the pixels it reveals are check points.
      return Color32{10, 20, 30, static_cast<unsigned char>(y * 5 + x < k.visible ? 255 : 0)};
    });
    Ref<Receiver> receiver = GameObject::Create("Next")->AddComponent<Receiver>();
    c->finishMessage.TargetGO = &receiver->gameObject();
    // Init comes after the new texture is in place, because the check points have to be gathered
    // from it.
    c->Init();
    for (int i = 0; i < k.revealed; ++i)
      c->SetPixel(i % 5, i / 5, {1, 1, 1, 1});
    std::vector<float> reported;
    c->ValueChangeEvent.AddListener([&](float v) { reported.push_back(v); });
    const int sounds = Plays(MyPlaySound::NameOf(SoundName::SmallSuccess));
    // Moves past the spacing between checks; otherwise the direct FinishCheck could be dropped.
    StepFor(0.3);
    c->FinishCheck();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_FLOAT_EQ(reported[0], k.reported);
    // The report and the field differ at a finish: with 19 of 20 revealed the listener gets 0.95,
    // while completion ends at 1.
    EXPECT_FLOAT_EQ(c->completion, k.finished ? 1 : k.reported) << "a finish shows all";
    EXPECT_EQ(c->isFinish, k.finished);
    EXPECT_EQ(receiver->plays, k.finished ? 1 : 0);
    EXPECT_EQ(Plays(MyPlaySound::NameOf(SoundName::SmallSuccess)) - sounds, k.finished ? 1 : 0);
    EXPECT_EQ(log_.Contains(ImageChange::kNoCheckPointsLog), k.visible == 0);
    // Pixel (4, 3) is number 19, which the 19-pixel case never revealed itself, so its match with
    // the origin shows that the finish filled in the rest.
    if (k.finished) {
      // Shown whole, and a second finish does nothing.
      EXPECT_EQ(c->map->GetPixel32(4, 3), c->originTexture->GetPixel32(4, 3));
      StepFor(0.3);
      c->FinishCheck();
      EXPECT_EQ(receiver->plays, 1);
    }
    Destroy(c->gameObject());
    Step();
  }
}

TEST_F(Canvases, AChecksWithinTheSpacingIsDroppedUntilTheNextTouch) {
  Ref<ImageChange> c = MakePaint("Canvas", true, 6);
  int checks = 0;
  c->ValueChangeEvent.AddListener([&](float) { ++checks; });
  StepFor(0.3);
  c->FinishCheck();
  EXPECT_EQ(checks, 1);
  // The last check was just now, so the one due in 0.1 s falls inside the 0.2 s spacing. It is
  // dropped and not postponed, and only a new touch schedules another.
  Touch(c, ScreenOf(kW, kH, 20, 15));
  StepFor(0.12);  // due 0.1 s after the touch, within 0.2 s of the last check
  EXPECT_EQ(checks, 1);
  StepFor(1);
  EXPECT_EQ(checks, 1) << "nothing is pending any more";
  Touch(c, ScreenOf(kW, kH, 10, 10));
  StepFor(0.12);
  EXPECT_EQ(checks, 2);
}

TEST_F(Canvases, AMaskCanvasFinishesOncePerInitInBothModes) {
  for (bool reveal : {true, false}) {
    SCOPED_TRACE(reveal ? "reveal" : "erase");
    Ref<RecordingBar> bar = GameObject::Create("Bar")->AddComponent<RecordingBar>();
    // The bar is made the scene's instance before the canvas is built, and the canvas is expected
    // to pick it up from there.
    ProgressBar::Instance = bar;
    Ref<ImageChange2> c = MakePaint<ImageChange2>("Mask", reveal, 30, 10, 10);
    c->showProgressBar = true;
    EXPECT_EQ(c->progressBar, bar);
    EXPECT_EQ(c->map->GetPixel32(3, 3).a, reveal ? 0 : 255) << "nothing is done at the start";
    int finishes = 0, sequenced = 0;
    c->finishEvent.AddListener([&] { ++finishes; });
    Ref<ImageChangeManager> manager =
        GameObject::Create("Manager")->AddComponent<ImageChangeManager>();
    manager->imageTran = &c->transform();
    manager->finEvent.AddListener([&] { ++sequenced; });
    Step();

    Touch(c, ScreenOf(10, 10, 5, 5));
    EXPECT_EQ(c->rightCount, 100);
    EXPECT_FLOAT_EQ(c->completion, 1);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(sequenced, 1);
    for (Color32 p : c->map->GetPixels32())
      ASSERT_EQ(p.a, reveal ? 255 : 0);
    // The bar gets completion divided by 0.95, so it is already past full at 1.052632 before the
    // finish sets it to exactly 1. Hiding follows only after a delay, which is why it is checked
    // after the StepFor.
    EXPECT_EQ(bar->calls,
              (std::vector<std::string>{"show0", std::to_string(1 / 0.95f), std::to_string(1.0f)}));
    StepFor(0.25);
    EXPECT_EQ(bar->calls.back(), "hide");

    Touch(c, ScreenOf(10, 10, 5, 5));
    Touch(c, ScreenOf(10, 10, 2, 2));
    EXPECT_EQ(finishes, 1) << "touches after the finish do not finish again";
    EXPECT_EQ(sequenced, 1);

    // Init clears the finished state, so the same touch can finish the canvas a second time.
    c->Init();
    Touch(c, ScreenOf(10, 10, 5, 5));
    EXPECT_EQ(finishes, 2);
    Destroy(c->gameObject());
    Destroy(bar->gameObject());
    Step();
  }
}

TEST_F(Canvases, AMaskTouchPaintsOffsetsFromMinusRangeWithinTheMap) {
  Ref<ImageChange2> c = MakePaint<ImageChange2>("Mask", true, 5);
  Touch(c, ScreenOf(kW, kH, 20, 2));
  // Offsets run from -5 to 4, so the disc is lopsided, and rows below the map are cut off. Around
  // (20, 2) the seven rows dy = -2 to 4 give 9 + 9 + 10 + 9 + 9 + 9 + 7 = 62 pixels.
  int want = 0;
  for (int dx = -5; dx < 5; ++dx)
    for (int dy = -5; dy < 5; ++dy)
      if (2 + dy >= 0 && dx * dx + dy * dy <= 25) ++want;
  EXPECT_EQ(c->rightCount, want);
  EXPECT_EQ(c->map->GetPixel32(15, 2).a, 255) << "(-5, 0) is painted";
  EXPECT_EQ(c->map->GetPixel32(25, 2).a, 0) << "(5, 0) is not";
  EXPECT_FLOAT_EQ(c->completion, static_cast<float>(want) / (kW * kH));
  Touch(c, ScreenOf(kW, kH, 20, 2));
  EXPECT_EQ(c->rightCount, want) << "done pixels are not counted again";
}

TEST_F(Canvases, TheCompletionMirrorShowsTheBarOnceAndHidesItAtTheEnd) {
  Ref<RecordingBar> bar = GameObject::Create("Bar")->AddComponent<RecordingBar>();
  ProgressBar::Instance = bar;
  Ref<ImageChange> c = MakePaint("Canvas", true, 6);
  Ref<ImageChangeCompletion> mirror = c->gameObject().AddComponent<ImageChangeCompletion>();
  Step();
  // The event is raised by hand here, so the field is set first to keep it in line with the value
  // sent.
  c->completion = 0.5f;
  c->ValueChangeEvent.Invoke(0.5f);
  c->completion = 1;
  c->ValueChangeEvent.Invoke(1);
  c->ValueChangeEvent.Invoke(1);
  // Three reports give five calls: the first also shows the bar, the second also hides it, and the
  // repeated 1 only updates the value.
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"show0", std::to_string(0.5f / 0.95f),
                                                  std::to_string(1 / 0.95f), "hide",
                                                  std::to_string(1 / 0.95f)}));
}

TEST_F(Canvases, TheManagerPlaysAndAdvancesItsSequencers) {
  // Makes a sequencer with two steps, so that an advance shows as currentIndex going from 0 to 1.
  // Without AutoPlayFirst it waits until something plays it.
  auto sequencer = [&](const std::string& name) {
    Ref<RectTransform> root = MakeRect(name, canvas_->transform());
    for (const char* step : {"A", "B"})
      MakeRect(step, *root)->gameObject().AddComponent<UIInteractiveItem>();
    Ref<UIInteractiveManager> m = root->gameObject().AddComponent<UIInteractiveManager>();
    m->AutoPlayFirst = false;
    return m;
  };
  Ref<UIInteractiveManager> start = sequencer("Start");
  Ref<UIInteractiveManager> tool = sequencer("Tool");
  Ref<ImageChange2> c = MakePaint<ImageChange2>("Mask", true, 30, 10, 10);
  Ref<ImageChangeManager> manager =
      GameObject::Create("Manager")->AddComponent<ImageChangeManager>();
  manager->imageTran = &c->transform();
  manager->startUI = &start->transform();
  manager->dragTool = &tool->transform();
  Step();
  // The manager's Play starts only the startUI sequencer, so the test plays the tool's itself. The
  // finish of the canvas then advances both.
  manager->Play();
  tool->Play();
  EXPECT_EQ(start->currentIndex, 0);
  Touch(c, ScreenOf(10, 10, 5, 5));
  EXPECT_EQ(start->currentIndex, 1);
  EXPECT_EQ(tool->currentIndex, 1);
  EXPECT_TRUE(log_.Contains(ImageChangeManager::kFinishLog));
}

}  // namespace
