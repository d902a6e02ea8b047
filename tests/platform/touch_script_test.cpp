/*
 * Checks touch scripts, JSON lists of taps, drags, keys and waits, from loading to the log that a
 * play leaves behind. The loading test compares error messages, while the other tests play scripts
 * against a small canvas. Behaviours placed in the scene turn touches, pointer events and keys
 * into log lines, and the tests compare those lines as text. Such lines carry a frame number
 * counted from a shared base that Played() resets, so call it right before a run whose lines are
 * to be compared.
 */
#include "platform/touch_script.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/sprite_renderer.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"
#include "support/deep_text.h"
#include "support/ui_fixture.h"

using namespace engine;
using testing::HasSubstr;
using testing_support::UITest;

namespace {

// Frame count at which the current recording began. It is 0 until the first Played(), so until
// then Frame() prints the engine's own frame count.
long long g_firstFrame = 0;

// Gives a frame number relative to the recording, so that two runs started at different times can
// match: with a base of 100, frame 131 prints as "frame 31: ".
std::string Frame() {
  return "frame " + std::to_string(Time::frameCount() - g_firstFrame) + ": ";
}

// Rounds to three decimals, which keeps tiny floating-point differences out of the text
// comparisons. Overlong text is cut at the buffer's size instead of running past it.
std::string At(Vec2 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.3f, %.3f)", p.x, p.y);
  return text;
}

// Writes every pointer event it gets into the log, with the frame and the pointer's position.
class PointerLog : public Behaviour,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerClickHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  void OnPointerDown(PointerEventData& e) override { Write("down", e); }
  void OnPointerUp(PointerEventData& e) override { Write("up", e); }
  void OnPointerClick(PointerEventData& e) override { Write("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Write("begin drag", e); }
  void OnDrag(PointerEventData& e) override { Write("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Write("end drag", e); }

 private:
  // The object's name and the pointer's id are part of the line, so tests can tell objects and
  // fingers apart. It only logs and moves nothing: an object dragged in a test stays where it was
  // built.
  void Write(const char* what, const PointerEventData& e) {
    log::Info(Frame() + gameObject().name() + " " + what + " by " + std::to_string(e.pointerId) +
              " at " + At(e.position));
  }
};

// Writes the frame's touches and the keys that went down into the log.
class InputLog : public Behaviour {
 public:
  void Update() override {
    // A finger that stays down gives one line per frame, so comparing two logs also compares how
    // long each touch lasted and where it was in between.
    for (const Touch& t : Input::touches())
      log::Info(Frame() + "touch " + std::to_string(t.fingerId) + " phase " +
                std::to_string(static_cast<int>(t.phase)) + " at " + At(t.position));
    // Only these three keys are watched; a script that presses another key leaves no "key" line
    // here.
    for (KeyCode k : {KeyCode::Escape, KeyCode::C, KeyCode::Alpha1})
      if (Input::GetKeyDown(k)) log::Info(Frame() + "key " + std::to_string(static_cast<int>(k)));
  }
};

// Turns an object on (or off) once the real time reaches `at`.
class Activator : public Behaviour {
 public:
  Ref<GameObject> target;
  // With the default of 0 the switch happens at the first update, so a test that needs a delay
  // must set this before it lets frames run.
  double at = 0;
  bool on = true;
  void Update() override {
    // Compares the state on every update, not just once. Setting the target back and moving `at`
    // forward therefore arms it again, which the tests do before each case.
    if (target && target->activeSelf() != on && Time::unscaledTime() >= at) target->SetActive(on);
  }
};

class TouchScriptTest : public UITest {
 protected:
  // Writes the text under the test's data folder and returns its path. A name used again replaces
  // the earlier script, so load or play a file before writing the next one under that name.
  std::filesystem::path Script(const std::string& name, const std::string& text) {
    auto file = data_.path() / "scripts" / name;
    EXPECT_TRUE(files::CreateFolder(file.parent_path()));
    EXPECT_TRUE(files::WriteText(file, text));
    return file;
  }
  // A canvas with a button "Canvas/Btn" that logs its clicks and a drag pad "Canvas/Pad".
  void BuildPanel() {
    // Positions are offsets from the middle of a 1920 x 1080 screen with y pointing up: the button
    // at (-400, 0) is touched at (560, 540) and the pad at (300, 0) at (1260, 540). Expected log
    // lines below depend on these numbers.
    Ref<Canvas> canvas = MakeCanvas("Canvas");
    Ref<Image> btn = MakeImage("Btn", canvas->transform(), {-400, 0}, {300, 150});
    btn->gameObject().AddComponent<Button>()->onClick.AddListener(
        [] { log::Info(Frame() + "Btn clicked"); });
    MakeImage("Pad", canvas->transform(), {300, 0}, {400, 400})
        ->gameObject()
        .AddComponent<PointerLog>();
    GameObject::Create("InputLog")->AddComponent<InputLog>();
  }
  // Takes the log's texts and starts a new recording: the log is emptied and frame numbers start
  // again from 0. Tests also call it for that effect alone, dropping lines left by scene building
  // or idle frames. The texts are copied out before the log is cleared.
  std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& l : log_.lines())
      out.push_back(l.text);
    log_.Clear();
    g_firstFrame = Time::frameCount();
    return out;
  }
};

TEST_F(TouchScriptTest, GoodScriptsLoadAndBadOnesAreRefusedNamingTheStepAndTheField) {
  // Uses every kind of step and both ways to give a point. Finger 2 may be pressed again in the
  // last step because step 4 released it, and it is still down at the end, which loading accepts.
  // A hold of 0 seconds is accepted too.
  const std::string all = R"({"steps": [
      {"do": "tap", "at": 1, "point": [10, 20]},
      {"do": "press", "after": 0.5, "finger": 2, "point": "Canvas/Btn", "timeout": 3},
      {"do": "move", "finger": 2, "point": [30.5, 40]},
      {"do": "release", "finger": 2},
      {"do": "drag", "from": "Canvas/Btn", "to": [1, 2], "seconds": 0.25},
      {"do": "hold", "at": 5, "point": [5, 5], "seconds": 0},
      {"do": "key", "key": "back"}, {"do": "key", "key": "C"}, {"do": "key", "key": "7"},
      {"do": "wait_scene", "scene": "Map", "timeout": 20},
      {"do": "press", "finger": 2, "point": [1, 1]}]})";
  struct Good {
    std::string text;
    std::size_t steps;
  } goods[] = {{all, 11}, {R"({"steps": []})", 0}};
  for (const auto& g : goods) {
    SCOPED_TRACE(g.text);
    // A new capture for each script, so the check for an empty log below sees the lines of this
    // load alone.
    LogCapture lines;
    auto script = TouchScript::Load(Script("good.json", g.text));
    ASSERT_TRUE(script);
    EXPECT_EQ(script->steps().size(), g.steps);
    EXPECT_TRUE(lines.lines().empty());
  }

  auto step = [](const std::string& s) { return R"({"steps": [)" + s + "]}"; };
  // A valid step for building longer scripts: placed first, it makes the faulty step number 2;
  // placed after a press of finger 0, it is itself the fault, because a tap without "finger" also
  // uses finger 0.
  const std::string tap = R"({"do": "tap", "point": [1, 1]})";
  // The message is a part of the one expected error line. Those starting with ": " concern the
  // script as a whole and name no step; the others name the step by its number, counted from 1,
  // and its kind once "do" is known. Finger and time rules are checked at load as well: an "at" of
  // 2 after one of 3 is refused without playing anything.
  struct Bad {
    std::string text;
    std::string message;
  } bads[] = {
      {"{ not json", "parse error"},
      {"[]", "is not a JSON object"},
      {R"({"steps": [)" + testing_support::NestedArrays(100000) + "]}",
       "nested deeper than 512 levels"},
      {"{}", R"(: "steps" is missing)"},
      {R"({"steps": {}})", R"(: "steps" must be a list: {})"},
      {R"({"steps": [], "speed": 2})", R"(: unknown field "speed")"},
      {step("3"), "step 1: must be an object: 3"},
      {step(R"({"point": [1, 1]})"), R"(step 1: "do" is missing)"},
      {step(tap + R"(, {"do": "swipe"})"),
       R"(step 2: "do" must be one of tap, press, move, release, drag, hold, key, wait_scene: "swipe")"},
      {step(R"({"do": 1})"), R"(step 1: "do" must be one of)"},
      {step(R"({"do": "tap", "pont": [1, 1]})"), R"(step 1 (tap): unknown field "pont")"},
      {step(R"({"do": "release", "point": [1, 1]})"), R"(step 1 (release): unknown field "point")"},
      {step(R"({"do": "tap"})"), R"(step 1 (tap): "point" is missing)"},
      {step(R"({"do": "tap", "point": [1]})"),
       R"(step 1 (tap): "point" must be [x, y] in screen pixels or an object's path: [1])"},
      {step(R"({"do": "tap", "point": [1, "2"]})"), R"("point" must be [x, y])"},
      {step(R"({"do": "tap", "point": ""})"), R"("point" must be [x, y])"},
      {step(R"({"do": "tap", "point": [1e300, 0]})"), R"("point" must be [x, y])"},
      {step(R"({"do": "drag", "from": [1, 1], "to": true, "seconds": 1})"),
       R"(step 1 (drag): "to" must be [x, y] in screen pixels or an object's path: true)"},
      {step(R"({"do": "tap", "at": -1, "point": [1, 1]})"),
       R"(step 1 (tap): "at" must be a number of seconds, at least 0: -1)"},
      {step(R"({"do": "tap", "at": "2", "point": [1, 1]})"),
       R"(step 1 (tap): "at" must be a number of seconds, at least 0: "2")"},
      {step(R"({"do": "key", "after": -0.5, "key": "back"})"),
       R"(step 1 (key): "after" must be a number of seconds, at least 0: -0.5)"},
      {step(R"({"do": "tap", "at": 1, "after": 1, "point": [1, 1]})"),
       R"(step 1 (tap): "at" and "after" cannot both be given)"},
      {step(R"({"do": "tap", "at": 3, "point": [1, 1]}, {"do": "tap", "at": 2, "point": [1, 1]})"),
       R"(step 2 (tap): "at" 2 is before step 1 can begin (at 3 s))"},
      {step(R"({"do": "hold", "point": [1, 1]})"), R"(step 1 (hold): "seconds" is missing)"},
      {step(R"({"do": "drag", "from": [1, 1], "to": [2, 2], "seconds": -1})"),
       R"(step 1 (drag): "seconds" must be a number of seconds, at least 0: -1)"},
      {step(R"({"do": "wait_scene", "scene": "Map", "timeout": -2})"),
       R"(step 1 (wait_scene): "timeout" must be a number of seconds, at least 0: -2)"},
      {step(R"({"do": "tap", "finger": -1, "point": [1, 1]})"),
       R"(step 1 (tap): "finger" must be a whole number, at least 0: -1)"},
      {step(R"({"do": "tap", "finger": 1.5, "point": [1, 1]})"),
       R"("finger" must be a whole number, at least 0: 1.5)"},
      {step(R"({"do": "key", "key": "F1"})"),
       R"(step 1 (key): "key" must be "back", a letter or a digit: "F1")"},
      {step(R"({"do": "key", "key": 27})"), R"("key" must be "back", a letter or a digit: 27)"},
      {step(R"({"do": "key"})"), R"(step 1 (key): "key" is missing)"},
      {step(R"({"do": "wait_scene"})"), R"(step 1 (wait_scene): "scene" is missing)"},
      {step(R"({"do": "wait_scene", "scene": 3})"),
       R"(step 1 (wait_scene): "scene" must be a scene name: 3)"},
      {step(R"({"do": "release", "finger": 1})"),
       "step 1 (release): finger 1 is not down: it was never pressed"},
      {step(
           R"({"do": "press", "point": [1, 1]}, {"do": "release"}, {"do": "move", "point": [2, 2]})"),
       "step 3 (move): finger 0 is not down: it was released at step 2"},
      {step(R"({"do": "press", "point": [1, 1]}, )" + tap),
       "step 2 (tap): finger 0 is already down: it was pressed at step 1"},
      {step(
           R"({"do": "press", "finger": 1, "point": [1, 1]}, {"do": "press", "finger": 2, "point": [1, 1]},
                {"do": "press", "finger": 3, "point": [1, 1]}, {"do": "press", "finger": 4, "point": [1, 1]},
                {"do": "press", "finger": 5, "point": [1, 1]}, {"do": "press", "finger": 6, "point": [1, 1]})"),
       "step 6 (press): at most 5 fingers can be down at once"},
  };
  for (const auto& b : bads) {
    // Cut to 200 characters because one case nests 100000 arrays, which would flood the output of
    // a failed check.
    SCOPED_TRACE(b.text.substr(0, 200));
    LogCapture lines;
    const auto file = Script("bad.json", b.text);
    EXPECT_FALSE(TouchScript::Load(file));
    // Must stop the test on failure, since the next lines index the first entry. A count of one
    // also shows that loading reports a single problem per script.
    ASSERT_EQ(lines.lines().size(), 1u) << "one clear error";
    EXPECT_EQ(lines.lines()[0].level, LogLevel::Error);
    EXPECT_THAT(lines.lines()[0].text, HasSubstr("touch script \"" + file.string() + "\""));
    EXPECT_THAT(lines.lines()[0].text, HasSubstr(b.message));
  }
  LogCapture lines;
  // A path with no file behind it is refused with an error as well, not treated as an empty
  // script.
  EXPECT_FALSE(TouchScript::Load(data_.path() / "none.json"));
  EXPECT_TRUE(lines.Contains(LogLevel::Error, "cannot be read"));
}

// The same taps and drags through the driver and through a script: the same touches, the same
// pointer events and the same click, frame for frame.
TEST_F(TouchScriptTest, ATapAndADragReachTheUIExactlyAsTheTouchDriverDoes) {
  BuildPanel();
  // Lets a frame pass with the panel in place before recording; the call after it drops whatever
  // was logged so far.
  Step();
  Played();
  touch_.TapOn("Canvas/Btn");
  touch_.Hold(29);
  // The 15 frames here equal the script's 0.25 s at 60 frames a second. The pauses before the
  // drag, 29 held frames here and "after" 0.5 there, must also bring it to the same frame, because
  // frame numbers are part of the compared lines.
  touch_.Drag("Canvas/Pad", {1500, 300}, 15);
  const std::vector<std::string> driven = Played();

  StepFor(1);
  Played();
  ASSERT_TRUE(PlayScript(Script("same.json", R"({"steps": [
      {"do": "tap", "point": "Canvas/Btn"},
      {"do": "drag", "after": 0.5, "from": "Canvas/Pad", "to": [1500, 300], "seconds": 0.25}]})")));
  // The script player writes its own "input: " lines, which have no counterpart when the driver is
  // used, so they are left out before comparing.
  std::vector<std::string> scripted;
  for (const auto& line : Played())
    if (line.find("input: ") == std::string::npos) scripted.push_back(line);

  EXPECT_EQ(scripted, driven);
  // Guards against two logs that are equal only because both lack the events: the click and the
  // end of the drag must really be there.
  EXPECT_THAT(driven, testing::Contains("frame 2: Btn clicked"));
  EXPECT_THAT(driven, testing::Contains(HasSubstr("Pad end drag by 0 at (1500.000, 300.000)")));
}

// Two plays of one script on the same scene write the same log, step lines included.
TEST_F(TouchScriptTest, AScriptReplayedGivesTheSameLog) {
  // Scenes are built by these functions, so each play gets new objects. The click on "Go" loads
  // the second scene, which the script waits for before it touches the pad.
  engine().RegisterSceneBuilder("Menu", [this] {
    Ref<Canvas> canvas = MakeCanvas("Canvas");
    MakeImage("Go", canvas->transform(), {0, 0}, {300, 150})
        ->gameObject()
        .AddComponent<Button>()
        ->onClick.AddListener([] {
          log::Info(Frame() + "Go clicked");
          Engine::Current().LoadScene("Game");
        });
  });
  engine().RegisterSceneBuilder("Game", [this] { BuildPanel(); });
  const auto file = Script("replay.json", R"({"steps": [
      {"do": "tap", "at": 0.5, "point": "Canvas/Go"},
      {"do": "wait_scene", "scene": "Game"},
      {"do": "press", "after": 0.2, "finger": 1, "point": "Canvas/Pad"},
      {"do": "move", "after": 0.1, "finger": 1, "point": [1400, 700]},
      {"do": "press", "finger": 3, "point": [100, 100]},
      {"do": "release", "after": 0.1, "finger": 1},
      {"do": "release", "finger": 3},
      {"do": "hold", "point": "Canvas/Btn", "seconds": 0.3},
      {"do": "key", "key": "back"},
      {"do": "key", "after": 0.1, "key": "c"},
      {"do": "drag", "at": 3, "from": [1500, 300], "to": "Canvas/Btn", "seconds": 0.1}]})");
  std::vector<std::vector<std::string>> plays;
  for (int i = 0; i < 2; ++i) {
    // The previous play ended in "Game", so "Menu" has to be loaded again. Played() comes after
    // the load to keep loading lines out of the comparison and to start both plays at frame 0.
    ASSERT_TRUE(engine().LoadScene("Menu"));
    Played();
    ASSERT_TRUE(PlayScript(file));
    plays.push_back(Played());
  }
  EXPECT_EQ(plays[0], plays[1]);
  const std::vector<std::string>& log = plays[0];
  // Times move in frames of 1/60 s. The tap begins at 0.500 and takes two frames, so step 2 runs
  // at 0.533; "after" counts from the end of the step before, hence 0.533 + 0.2 = 0.733 for step
  // 3. A step with neither "at" nor "after" follows in the next free frame, as step 5 does at
  // 0.850. Fingers 1 and 3 are down together from step 5 to step 6.
  for (const char* line :
       {"[  0.000 s] input: playing \"replay.json\", 11 steps",
        "[  0.500 s] input: step 1: tap \"Canvas/Go\" at (960, 540)", "frame 31: Go clicked",
        "[  0.533 s] input: step 2: scene \"Game\" is active",
        "[  0.733 s] input: step 3: press finger 1 \"Canvas/Pad\" at (1260, 540)",
        "[  0.833 s] input: step 4: move finger 1 to (1400, 700)",
        "[  0.850 s] input: step 5: press finger 3 at (100, 100)",
        "[  0.950 s] input: step 6: release finger 1",
        "[  0.967 s] input: step 7: release finger 3",
        "[  0.983 s] input: step 8: hold \"Canvas/Btn\" at (560, 540) for 0.3 s",
        "[  1.300 s] input: step 9: key back", "[  1.417 s] input: step 10: key c",
        "[  3.000 s] input: step 11: drag from (1500, 300) to \"Canvas/Btn\" (560, 540) over 0.1 s",
        "[  3.117 s] input: \"replay.json\" played to its end"})
    EXPECT_THAT(log, testing::Contains(line));
  EXPECT_THAT(log, testing::Contains(HasSubstr("Btn clicked"))) << "the hold clicks on release";
  // "back" reaches the scene as key 27, and the lower-case "c" of the script as key 99.
  EXPECT_THAT(log, testing::Contains(HasSubstr("key 27")));
  EXPECT_THAT(log, testing::Contains(HasSubstr("key 99")));
  EXPECT_THAT(log, testing::Contains(HasSubstr("touch 3 phase 0 at (100.000, 100.000)")));
}

// Waits run out as errors at their step, and end the play there; an object that comes late is
// waited for. A wait begins in the first frame of its step.
TEST_F(TouchScriptTest, AWaitThatRunsOutIsAnErrorAtItsStep) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> late = MakeImage("Late", canvas->transform(), {-400, 0}, {300, 150});
  late->gameObject().SetActive(false);
  // An object without a rectangle needs a main camera to find its place on the screen, and this
  // test makes none. The step then fails in the first frame, at 0.017 s, instead of using up its
  // timeout.
  GameObject::Create("NoRect");
  Ref<Activator> activator = GameObject::Create("Activator")->AddComponent<Activator>();
  activator->target = &late->gameObject();
  struct Case {
    std::string steps;
    std::string error;  // "" when it plays to its end
    // A wait fails in the first frame past its timeout: 0.5 s gives 0.517. In the second case the
    // tap takes 0.033 s, then the default wait of 10 s runs out at 10.05. "Late" appears after 1.5
    // s and its tap needs two more frames, giving 1.533.
    double endsAt;      // seconds of play at the end or the error
  } cases[] = {
      {R"({"do": "tap", "point": "Nowhere", "timeout": 0.5})",
       R"(input: "wait.json" step 1 (tap): no active object "Nowhere" within 0.5 s)", 0.517},
      {R"({"do": "tap", "point": [1, 1]}, {"do": "drag", "from": [1, 1], "to": "Canvas/Nowhere", "seconds": 1})",
       R"(step 2 (drag): no active object "Canvas/Nowhere" within 10 s)", 10.05},
      {R"({"do": "wait_scene", "scene": "Map", "timeout": 2})",
       R"(step 1 (wait_scene): the scene "Map" was not active within 2 s (the active scene is "Untitled"))",
       2.017},
      {R"({"do": "hold", "point": "NoRect", "seconds": 1})",
       R"(step 1 (hold): "NoRect" has no rectangle and there is no main camera)", 0.017},
      {R"({"do": "tap", "point": "Canvas/Late", "timeout": 3})", "", 1.533},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    // Hides the object and arms its activator anew for each case; longer cases, such as the one of
    // 10 s, have already switched it on.
    late->gameObject().SetActive(false);
    activator->at = Time::unscaledTime() + 1.5;
    auto result = PlayScript(Script("wait.json", R"({"steps": [)" + c.steps + "]}"));
    auto& player = engine().Get<TouchScriptPlayer>();
    EXPECT_EQ(static_cast<bool>(result), c.error.empty()) << result.message();
    if (!c.error.empty()) {
      EXPECT_THAT(result.message(), HasSubstr(c.error));
    }
    // The tolerance is smaller than one frame (0.017 s), so ending a single frame early or late
    // fails the check.
    EXPECT_NEAR(player.elapsed(), c.endsAt, 0.01);
    EXPECT_EQ(player.failed(), !c.error.empty());
    // Touches may still be listed in the frame where the play stops, but then only as ended ones,
    // also after an error.
    for (const Touch& t : Input::touches())
      EXPECT_EQ(t.phase, TouchPhase::Ended) << "no finger is left down";
  }
}

// A finger goes down only on what a child could touch there: each refused step fails at its
// timeout naming what lies there instead, and nothing was touched; a step waits for its object
// to come free; a drag may end on a target that the dragged item itself covers.
TEST_F(TouchScriptTest, StepsTouchOnlyWhatAChildCouldTouch) {
  MakeMainCamera();
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  auto button = [&](const std::string& name, Vec2 pos) {
    Ref<Image> img = MakeImage(name, canvas->transform(), pos, {200, 120});
    // The name is captured by value because the listener runs long after this helper's parameter
    // is gone.
    img->gameObject().AddComponent<Button>()->onClick.AddListener(
        [name] { log::Info(name + " clicked"); });
    return img;
  };
  // Drop zones take no touches of their own.
  auto zone = [&](const std::string& name, Vec2 pos) {
    Ref<Image> img = MakeImage(name, canvas->transform(), pos, {100, 80});
    img->set_color({1, 1, 1, 0.05f});
    img->set_raycastTarget(false);
  };
  button("Open", {-700, 300});
  button("Covered", {-400, 300});
  zone("CoveredZone", {-380, 350});
  // Centred at (580, 840) and 300 x 200 in size, it reaches from 430 to 730 across and from 740 to
  // 940 up. That takes in the middle of "Covered" at (560, 840) and of "CoveredZone" at (580,
  // 890).
  MakeImage("Cover", canvas->transform(), {-380, 300}, {300, 200});
  button("Hidden", {-100, 300})->gameObject().SetActive(false);
  button("OffScreen", {1000, 300});
  // A container whose only picture is drawn at a tenth of its colour.
  Ref<RectTransform> dim = MakeRect("Dim", canvas->transform(), {200, 300}, {200, 120});
  // Passing false keeps the local position, so the picture lands in the middle of its new parent
  // instead of staying at the canvas's centre.
  button("Art", {0, 0})->transform().SetParent(dim.get(), false);
  Find("Canvas/Dim/Art")->GetComponent<Image>()->set_color({1, 1, 1, 0.1f});
  // Views the game has faded out, wholly and nearly.
  auto faded = [&](const std::string& name, Vec2 pos, float alpha) {
    Ref<RectTransform> group = MakeRect(name, canvas->transform(), pos, {300, 300});
    group->gameObject().AddComponent<CanvasGroup>()->set_alpha(alpha);
    button("Btn", {0, 0})->transform().SetParent(group.get(), false);
  };
  faded("Gone", {500, 300}, 0);
  faded("Fading", {800, 0}, 0.1f);
  button("Late", {-700, -300});
  Ref<Image> lateCover = MakeImage("LateCover", canvas->transform(), {-700, -300}, {300, 200});
  Ref<Activator> uncover = GameObject::Create("Uncover")->AddComponent<Activator>();
  // `at` is still 0, so the Step() below can already hide the cover; the loop turns it back on
  // before each case.
  uncover->target = &lateCover->gameObject();
  uncover->on = false;
  MakeImage("Target", canvas->transform(), {300, -300}, {200, 200});
  // The item lies over the middle of its target.
  MakeImage("Item", canvas->transform(), {330, -300}, {150, 150})
      ->gameObject()
      .AddComponent<PointerLog>();
  // Seen through the main camera: one free, one under the canvas's panel.
  auto sprite = Sprite::Create(Texture::Create(100, 100), {0, 0, 100, 100});
  auto world = [&](const std::string& name, Vec3 at) {
    Ref<GameObject> go = GameObject::Create(name);
    go->transform().set_position(at);
    go->AddComponent<SpriteRenderer>()->set_sprite(sprite);
    go->AddComponent<BoxCollider2D>();
  };
  // One world unit is 100 pixels from the screen's centre: (-2, -4) shows at (760, 140), left of
  // the panel's edge at 910, while (5, -2) shows at (1460, 340), under the panel.
  world("Ball", {-2, -4, 0});
  world("Buried", {5, -2, 0});
  Ref<Image> panel = MakeImage("Panel", canvas->transform(), {300, -300}, {700, 400});
  // Later siblings are drawn over earlier ones. As the first sibling, the panel lies beneath the
  // item, the target and the zone, yet still over the objects seen through the camera.
  panel->transform().SetAsFirstSibling();
  // A drop spot with no picture of its own, inside the panel that holds it.
  MakeRect("Spot", panel->transform(), {-250, -120}, {80, 80});
  // Its alpha of 0.05 is lower than the 0.10 for which "Dim" is refused, yet a drag may end here:
  // an end point needs no visible picture, only to be free of things lying over it.
  zone("Zone", {560, -350});
  Step();

  // Every case starts with a tap on a free button, which proves that the play ran and clicks were
  // logged before the second step was refused.
  const std::string open = R"({"do": "tap", "point": "Canvas/Open"}, )";
  struct Case {
    std::string step;   // the second step of the script
    std::string error;  // "" when it plays to its end
    std::string seen;   // a line the play writes, besides the first button's click
  } cases[] = {
      {R"({"do": "tap", "point": "Canvas/Covered", "timeout": 0.2})",
       R"(step 2 (tap): "Canvas/Covered" could not be touched at (560, 840) within 0.2 s: "Canvas/Cover" lies over it)",
       ""},
      {R"({"do": "tap", "point": "Canvas/Hidden", "timeout": 0.2})",
       R"(step 2 (tap): no active object "Canvas/Hidden" within 0.2 s: it is inactive)", ""},
      {R"({"do": "press", "point": "Canvas/OffScreen", "timeout": 0.2})",
       R"(step 2 (press): "Canvas/OffScreen" could not be touched at (1960, 840) within 0.2 s: its point (1960, 840) is off the screen (1920 x 1080))",
       ""},
      {R"({"do": "hold", "point": "Canvas/Dim", "seconds": 0.1, "timeout": 0.2})",
       R"(step 2 (hold): "Canvas/Dim" could not be touched at (1160, 840) within 0.2 s: it is not shown (alpha 0.10))",
       ""},
      {R"({"do": "drag", "from": "Canvas/Gone/Btn", "to": [100, 100], "seconds": 0.1, "timeout": 0.2})",
       R"(step 2 (drag): "Canvas/Gone/Btn" could not be touched at (1460, 840) within 0.2 s: its view is faded out (canvas group alpha 0.00))",
       ""},
      {R"({"do": "tap", "point": "Canvas/Fading/Btn", "timeout": 0.2})",
       R"(step 2 (tap): "Canvas/Fading/Btn" could not be touched at (1760, 540) within 0.2 s: its view is faded out (canvas group alpha 0.10))",
       ""},
      {R"({"do": "drag", "from": "Canvas/Item", "to": "Canvas/Covered", "seconds": 0.1, "timeout": 0.2})",
       R"(step 2 (drag): "Canvas/Covered" could not be touched at (560, 840) within 0.2 s: "Canvas/Cover" lies over it)",
       ""},
      {R"({"do": "tap", "point": "Buried", "timeout": 0.2})",
       R"(step 2 (tap): "Buried" could not be touched at (1460, 340) within 0.2 s: "Canvas/Panel" lies over it)",
       ""},
      {R"({"do": "drag", "from": "Canvas/Item", "to": "Canvas/CoveredZone", "seconds": 0.1, "timeout": 0.2})",
       R"(step 2 (drag): "Canvas/CoveredZone" could not be touched at (580, 890) within 0.2 s: "Canvas/Cover" lies over it)",
       ""},
      {R"({"do": "drag", "from": "Canvas/Item", "to": "Canvas/Target", "seconds": 0.1})", "",
       "Item end drag by 0 at (1260.000, 240.000)"},
      {R"({"do": "drag", "from": "Canvas/Item", "to": "Canvas/Zone", "seconds": 0.1})", "",
       "Item end drag by 0 at (1520.000, 190.000)"},
      {R"({"do": "drag", "from": "Canvas/Item", "to": "Canvas/Panel/Spot", "seconds": 0.1})", "",
       "Item end drag by 0 at (1010.000, 120.000)"},
      {R"({"do": "tap", "point": "Canvas/Late", "timeout": 2})", "", "Late clicked"},
      {R"({"do": "tap", "point": "Ball"})", "", R"(step 2: tap "Ball" at (760, 140))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    lateCover->gameObject().SetActive(true);
    uncover->at = Time::unscaledTime() + 0.5;
    log_.Clear();
    auto result = PlayScript(Script("child.json", R"({"steps": [)" + open + c.step + "]}"));
    EXPECT_EQ(static_cast<bool>(result), c.error.empty()) << result.message();
    if (!c.error.empty()) {
      EXPECT_THAT(result.message(), HasSubstr(c.error));
    }
    // Gathers the clicks and the item's pointer events. The space in "Item " matters: the player's
    // own lines quote the path, as in "Canvas/Item", and so do not match.
    std::vector<std::string> touched;
    for (const auto& l : log_.lines())
      if (l.text.ends_with(" clicked") || l.text.find("Item ") != std::string::npos)
        touched.push_back(l.text);
    // Has to stop the test on failure, because front() of an empty vector is undefined.
    ASSERT_FALSE(touched.empty());
    EXPECT_EQ(touched.front(), "Open clicked");
    if (c.seen.empty()) {
      // The click on "Open" is the one line allowed. For a drag from the free item to a covered
      // end this means that the end is checked before the finger goes down; otherwise the item
      // would have logged a "down".
      EXPECT_EQ(touched.size(), 1u) << "a refused step touches nothing";
    } else {
      EXPECT_TRUE(log_.Contains(c.seen)) << c.seen;
    }
    StepFrames(2);
  }
}

}  // namespace
