#include "platform/native_bridge.h"

#include <fstream>

#include "support/deep_text.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

constexpr const char* kPlugin = "com.example.ads.Plugin";

// Stands for the game's ad manager: records each callback with the frame it came in, and asks
// for the video as soon as one is ready, as a caller of the bridge would.
class AdListener : public Behaviour {
 public:
  std::vector<std::pair<std::string, long long>> got;
  std::string lastArg;
  // When set, RewardSuccess calls into the bridge again while its own callback is still being
  // delivered.
  bool showWhenReady = false;
  void RewardSuccess(std::string arg) {
    got.emplace_back("RewardSuccess", Time::frameCount());
    lastArg = std::move(arg);
    if (showWhenReady) NativeBridge::CallStatic(kPlugin, "ShowRewardVideo");
  }
  void RewardFinish() { got.emplace_back("RewardFinish", Time::frameCount()); }
  void SetAppList(std::string arg) {
    got.emplace_back("SetAppList", Time::frameCount());
    lastArg = std::move(arg);
  }
};
// Callbacks are matched against these names to the letter: "rewardSuccess" finds no receiver on
// this same listener.
const auto kRegAdListener = Register<AdListener, Behaviour>("TestAdListener")
                                .Method("RewardSuccess", &AdListener::RewardSuccess)
                                .Method("RewardFinish", &AdListener::RewardFinish)
                                .Method("SetAppList", &AdListener::SetAppList);

// Records the frame phase in which callbacks arrive relative to its own Update.
class FrameProbe : public Behaviour {
 public:
  std::vector<std::string> order;
  void Update() override {
    long long f = Time::frameCount();
    order.push_back("Update" + std::to_string(f));
    // Both calls are made from inside Update, so the place of Ping in the list shows when a reply
    // with a delay of 0 frames arrives and when one with a delay of 1 does.
    if (f == 2) NativeBridge::CallStatic(kPlugin, "Now");
    if (f == 3) NativeBridge::CallStatic(kPlugin, "Later");
  }
  void Ping() { order.push_back("Ping" + std::to_string(Time::frameCount())); }
};
const auto kRegFrameProbe =
    Register<FrameProbe, Behaviour>("TestFrameProbe").Method("Ping", &FrameProbe::Ping);

class Bridge : public EngineTest {
 protected:
  Bridge() {
    // The object's name must equal the default set on the next line, since replies that name no
    // object are sent there.
    manager_ = GameObject::Create("AdManager")->AddComponent<AdListener>();
    native().SetDefaultObject("AdManager");
  }
  NativeStandIn& native() { return engine().Get<NativeStandIn>(); }
  Ref<AdListener> manager_;
};

TEST_F(Bridge, CallsAreRecordedWithTheirArgumentAndMoment) {
  StepFrames(3);
  NativeBridge::CallStatic(kPlugin, "ShowBanner");
  NativeBridge::CallStatic(kPlugin, "addFirebaseInfo", "SceneLoadEnd:Map");
  NativeBridge::CallStatic(kPlugin, "addFirebaseInfo", "");
  const auto& calls = native().calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].className, kPlugin);
  EXPECT_EQ(calls[0].method, "ShowBanner");
  EXPECT_FALSE(calls[0].arg.has_value()) << "a call without an argument";
  // The call is made between frames, so it carries the number and time of the last one run: frame
  // 3, at 3 * kFrame.
  EXPECT_EQ(calls[0].frame, 3);
  EXPECT_NEAR(calls[0].time, 3 * kFrame, 1e-9);
  EXPECT_EQ(calls[1].arg, "SceneLoadEnd:Map");
  EXPECT_EQ(calls[2].arg, "") << "an empty text is still an argument";
  EXPECT_EQ(native().CallCount("addFirebaseInfo"), 2);
  EXPECT_EQ(native().LastCall("addFirebaseInfo")->arg, "");
  EXPECT_FALSE(native().WasCalled("showBanner")) << "method names are case-sensitive";
  EXPECT_TRUE(manager_->got.empty()) << "no rule, no answer";
}

TEST_F(Bridge, ARuleAnswersACallFramesLaterOnTheNamedObject) {
  native().On("IsRewardVideoReady", "RewardSuccess", "", 1);
  NativeRule finish;
  finish.method = "ShowRewardVideo";
  // The fields are method, argument, delay in frames and object. The empty braces leave the object
  // unset, so the reply goes to the default one.
  finish.replies = {{"RewardFinish", "", 2, {}}};
  native().AddRule(finish);
  manager_->showWhenReady = true;

  StepFrames(5);
  NativeBridge::CallStatic(kPlugin, "IsRewardVideoReady");  // between frames 5 and 6
  EXPECT_TRUE(manager_->got.empty()) << "fire-and-forget: nothing comes back inside the call";
  // The call came after frame 5 and the reply is due 1 frame later, in frame 6. There the listener
  // asks for the video, whose own reply is due 2 frames on, in frame 8.
  Step();
  ASSERT_EQ(manager_->got.size(), 1u);
  EXPECT_EQ(manager_->got[0], (std::pair<std::string, long long>{"RewardSuccess", 6}));
  EXPECT_EQ(native().LastCall("ShowRewardVideo")->frame, 6) << "the listener called back at once";
  StepFrames(2);
  ASSERT_EQ(manager_->got.size(), 2u);
  EXPECT_EQ(manager_->got[1], (std::pair<std::string, long long>{"RewardFinish", 8}));
  EXPECT_EQ(native().callbacks().size(), 2u);
  EXPECT_TRUE(native().callbacks()[0].received);
}

TEST_F(Bridge, CallbacksComeBeforeUpdatesOrAtTheEndOfTheSameFrame) {
  auto probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
  native().AddRule({"Now", {{"Ping", "", 0, "Probe"}}});
  native().AddRule({"Later", {{"Ping", "", 1, "Probe"}}});
  StepFrames(4);
  // Now is called in Update2 with no delay, so Ping2 follows within the same frame. Later is
  // called in Update3 with a delay of one, so Ping4 comes ahead of Update4.
  EXPECT_EQ(probe->order, (std::vector<std::string>{"Update1", "Update2", "Ping2", "Update3",
                                                    "Ping4", "Update4"}));
}

TEST_F(Bridge, TimesLimitsHowOftenARuleAnswersAndEveryMatchingRuleAnswers) {
  NativeRule once;
  once.method = "GetAppList";
  once.times = 1;
  once.replies = {{"SetAppList", "com.a,com.b", 1, {}}};
  native().AddRule(once);
  // Copied from the first rule, so method and reply are the same and only the class and the count
  // tell the two apart.
  NativeRule otherClass = once;
  otherClass.className = "some.other.Class";
  otherClass.times = -1;
  native().AddRule(otherClass);

  // Both calls fit the first rule, which names no class, but its single answer is spent on the
  // first of them.
  NativeBridge::CallStatic(kPlugin, "GetAppList");
  NativeBridge::CallStatic(kPlugin, "GetAppList");
  StepFrames(3);
  ASSERT_EQ(manager_->got.size(), 1u) << "answered once; the other rule is for another class";
  EXPECT_EQ(manager_->lastArg, "com.a,com.b");
  // This call brings just one more answer, from the second rule, because the first is used up.
  NativeBridge::CallStatic("some.other.Class", "GetAppList");
  StepFrames(1);
  EXPECT_EQ(manager_->got.size(), 2u);
}

TEST_F(Bridge, CallbacksToMissingInactiveOrDeafObjectsAreLoggedAndDropped) {
  auto probe = GameObject::Create("Probe")->AddComponent<FrameProbe>();
  struct Case {
    std::string object;
    std::string method;
    std::string logged;
  };
  // Three ways to miss: no object of that name, an object without such a method, and the right
  // object with the method's first letter in the wrong case.
  const Case cases[] = {
      {"Nobody", "RewardSuccess", "no active object named \"Nobody\""},
      {"Probe", "RewardSuccess", "SendMessage RewardSuccess has no receiver!"},
      {"AdManager", "rewardSuccess", "SendMessage rewardSuccess has no receiver!"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    EXPECT_FALSE(NativeBridge::DeliverCallback(c.object, c.method, "x")) << c.object;
    EXPECT_TRUE(log_.Contains(c.logged)) << c.object << " " << c.method;
  }
  // An inactive object is not found by name, so the log speaks of a missing object and not of a
  // missing receiver. Once active again it is reached as before.
  manager_->gameObject().SetActive(false);
  log_.Clear();
  EXPECT_FALSE(NativeBridge::DeliverCallback("AdManager", "RewardSuccess", ""));
  EXPECT_TRUE(log_.Contains("no active object named \"AdManager\""));
  EXPECT_TRUE(manager_->got.empty());
  manager_->gameObject().SetActive(true);
  EXPECT_TRUE(NativeBridge::DeliverCallback("AdManager", "RewardSuccess", "ok"));
  EXPECT_EQ(manager_->lastArg, "ok");
  (void)probe;
}

TEST_F(Bridge, AGateDecidesWhichCallbacksReachTheirTarget) {
  std::vector<std::string> asked;
  // The gate is asked after the object has been found and before the message is sent. When it
  // returns false the method is not called and DeliverCallback returns false.
  NativeBridge::SetCallbackGate([&](GameObject& target, std::string_view method) {
    asked.push_back(target.name() + "." + std::string(method));
    return method != "SetAppList";
  });
  EXPECT_FALSE(NativeBridge::DeliverCallback("AdManager", "SetAppList", "a,b"));
  EXPECT_TRUE(NativeBridge::DeliverCallback("AdManager", "RewardSuccess", "ok"));
  EXPECT_FALSE(NativeBridge::DeliverCallback("Nobody", "RewardSuccess", ""));
  EXPECT_EQ(asked, (std::vector<std::string>{"AdManager.SetAppList", "AdManager.RewardSuccess"}))
      << "the gate sees only callbacks that found their object";
  ASSERT_EQ(manager_->got.size(), 1u);
  EXPECT_EQ(manager_->got[0].first, "RewardSuccess");

  // An empty function takes the gate away, so the SetAppList refused above now gets through.
  NativeBridge::SetCallbackGate({});
  EXPECT_TRUE(NativeBridge::DeliverCallback("AdManager", "SetAppList", "a,b"));
  EXPECT_EQ(manager_->lastArg, "a,b");
}

TEST_F(Bridge, RulesLoadFromATable) {
  ASSERT_TRUE(native().LoadRules(R"({
    "object": "AdManager",
    "rules": [
      {"method": "GetAppList", "reply": [{"method": "SetAppList", "arg": "com.x", "frames": 2}]},
      {"method": "IsRewardVideoReady", "times": 1, "reply": [{"method": "RewardSuccess"}]}
    ]})"));
  NativeBridge::CallStatic(kPlugin, "GetAppList");
  NativeBridge::CallStatic(kPlugin, "IsRewardVideoReady");
  NativeBridge::CallStatic(kPlugin, "IsRewardVideoReady");
  // The reply without "frames" is there after one step, the one with 2 after the second. Since
  // "times" is 1, the second IsRewardVideoReady gets no answer, and the total stays at 2 however
  // many frames follow.
  Step();
  EXPECT_EQ(manager_->got.size(), 1u);
  Step();
  ASSERT_EQ(manager_->got.size(), 2u);
  EXPECT_EQ(manager_->got[1].first, "SetAppList");
  EXPECT_EQ(manager_->lastArg, "com.x");
  StepFrames(3);
  EXPECT_EQ(manager_->got.size(), 2u);

  // Each of the first five is wrong in its own way: text cut short, an array at the top, rules
  // that are no array, a rule without a method and a reply without one.
  const std::string bad[] = {
      "{",
      "[]",
      R"({"rules": {}})",
      R"({"rules": [{"reply": []}]})",
      R"({"rules": [{"method": "A", "reply": [{"arg": "x"}]}]})",
      // A bad rule is quoted in the message: in short, whatever its size or depth.
      R"({"rules": [)" + testing_support::NestedArrays(100000) + "]}",
      R"({"rules": [)" + testing_support::NestedArrays(500) + "]}",
      R"({"rules": [{"method": "A"}, {"reply": ")" + std::string(100000, 'r') + "\"}]}",
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text.substr(0, 40));
    log_.Clear();
    EXPECT_FALSE(native().LoadRules(text));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "native stand-in rules"));
    // The input runs to 100000 characters or levels, yet no logged line may reach 300 bytes.
    for (const auto& line : log_.texts())
      EXPECT_LT(line.size(), 300u) << line.substr(0, 300);
  }
  // From a file, the messages name it.
  testing_support::TempDir dir;
  // A directory is created under the file's name, so the path exists but cannot be read as a file.
  std::filesystem::create_directories(dir / "rules.json");
  EXPECT_FALSE(native().LoadRulesFile(dir / "rules.json"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "native stand-in rules \"" +
                                                 (dir / "rules.json").string() +
                                                 "\" cannot be read: not a readable file"));
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load. A method that is a number is reported like a missing one.
  std::ofstream(dir / "bad.json") << R"({"rules": [{"method": 1}]})";
  EXPECT_FALSE(native().LoadRulesFile(dir / "bad.json"));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "bad.json\": a rule needs a \"method\""));
  NativeBridge::CallStatic(kPlugin, "A");
  StepFrames(2);
  EXPECT_EQ(native().pendingCallbacks(), 0) << "a rejected table adds no rule";
}

}  // namespace
