#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

std::vector<std::string> g_calls;

// Records every lifecycle call as "<tag>.<call>"; an optional hook runs inside Update.
class Recorder : public Behaviour {
 public:
  std::string tag = "r";
  std::function<void(Recorder&)> onUpdate;
  void Awake() override { g_calls.push_back(tag + ".Awake"); }
  void OnEnable() override { g_calls.push_back(tag + ".OnEnable"); }
  void Start() override { g_calls.push_back(tag + ".Start"); }
  void Update() override {
    g_calls.push_back(tag + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { g_calls.push_back(tag + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(tag + ".OnDestroy"); }
};
const auto kReg = Register<Recorder, Behaviour>("LifecycleRecorder").Field("tag", &Recorder::tag);

Ref<Recorder> Make(const std::string& name, const std::string& tag, Transform* parent = nullptr) {
  Ref<GameObject> g = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  // Tag before Awake would need data; Awake here logs the default tag, so set it via a fresh add.
  auto r = g->AddComponent<Recorder>();
  r->tag = tag;
  return r;
}

struct LifecycleCase {
  const char* name;
  std::function<void(EngineTest&, std::function<void()> step)> run;
  std::vector<std::string> expected;
};

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override { g_calls.clear(); }
};

TEST_F(Lifecycle, OrderOfCallsAcrossCases) {
  std::vector<LifecycleCase> cases = {
      {"creation: Awake and OnEnable at once, Start before the first Update of the next frame",
       [](EngineTest&, auto step) {
         Make("a", "a");
         g_calls.push_back("--created");
         step();
         step();
       },
       {"r.Awake", "r.OnEnable", "--created", "a.Start", "a.Update", "a.Update"}},
      {"a component added during Update starts in the next frame",
       [](EngineTest&, auto step) {
         auto a = Make("a", "a");
         a->onUpdate = [](Recorder& self) {
           if (self.gameObject().GetComponents<Recorder>().size() == 1) {
             auto b = self.gameObject().AddComponent<Recorder>();
             b->tag = "b";
           }
         };
         step();
         step();
       },
       {"r.Awake", "r.OnEnable", "a.Start", "a.Update", "r.Awake", "r.OnEnable", "b.Start",
        "a.Update", "b.Update"}},
      {"destroying itself inside Update: OnDisable and OnDestroy at the end of the frame",
       [](EngineTest&, auto step) {
         auto a = Make("a", "a");
         auto b = Make("b", "b");
         a->onUpdate = [](Recorder& self) { Destroy(self.gameObject()); };
         step();
         step();
       },
       {"r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable", "a.Start", "b.Start", "a.Update",
        "b.Update", "a.OnDisable", "a.OnDestroy", "b.Update"}},
      {"destroying a later sibling immediately inside Update skips its Update",
       [](EngineTest&, auto step) {
         auto a = Make("a", "a");
         auto b = Make("b", "b");
         Ref<GameObject> bo(&b->gameObject());
         a->onUpdate = [bo](Recorder&) {
           if (bo) DestroyImmediate(*bo);
         };
         step();
       },
       {"r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable", "a.Start", "b.Start", "a.Update",
        "b.OnDisable", "b.OnDestroy"}},
      {"deactivating a parent disables its children; reactivating enables them again",
       [](EngineTest&, auto step) {
         auto p = Make("p", "p");
         auto c = Make("c", "c", &p->transform());
         step();
         p->gameObject().SetActive(false);
         step();
         p->gameObject().SetActive(true);
         step();
       },
       {"r.Awake", "r.OnEnable", "r.Awake", "r.OnEnable", "p.Start", "c.Start", "p.Update",
        "c.Update", "p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable", "p.Update",
        "c.Update"}},
      {"an object created inactive wakes only when activated",
       [](EngineTest&, auto step) {
         Ref<GameObject> g = GameObject::Create("g");
         g->SetActive(false);
         auto r = g->AddComponent<Recorder>();
         r->tag = "g";
         step();
         g_calls.push_back("--activate");
         g->SetActive(true);
         step();
       },
       {"--activate", "g.Awake", "g.OnEnable", "g.Start", "g.Update"}},
      {"a disabled behaviour gets Awake but neither Start nor Update until enabled",
       [](EngineTest&, auto step) {
         Ref<GameObject> g = GameObject::Create("g");
         g->SetActive(false);
         auto r = g->AddComponent<Recorder>();
         r->tag = "g";
         r->set_enabled(false);
         g->SetActive(true);
         step();
         r->set_enabled(true);
         step();
       },
       {"g.Awake", "g.OnEnable", "g.Start", "g.Update"}},
  };
  for (auto& c : cases) {
    g_calls.clear();
    {
      // A fresh engine per case keeps the cases independent.
      Engine e;
      c.run(*this, [&e] { e.Step(1.0 / 60); });
    }
    // Shutdown destroys what is left; only compare the part before it.
    std::vector<std::string> got(
        g_calls.begin(),
        g_calls.begin() + static_cast<long>(std::min(g_calls.size(), c.expected.size())));
    EXPECT_EQ(got, c.expected) << c.name;
  }
}

TEST_F(Lifecycle, SceneLoadDestroysOldObjectsAndStartsNewOnesNextFrame) {
  engine().RegisterSceneBuilder("A", [] { Make("a", "a"); });
  engine().RegisterSceneBuilder("B", [] { Make("b", "b"); });
  Ref<Recorder> keep = Make("keep", "k");
  DontDestroyOnLoad(keep->gameObject());
  engine().LoadScene("A");
  Step();
  g_calls.clear();
  // Inside a frame the load happens at the end of that frame.
  keep->onUpdate = [](Recorder&) {
    if (Time::frameCount() == 2) Engine::Current().LoadScene("B");
  };
  Step();
  Step();
  std::vector<std::string> expected = {"k.Update",    "a.Update", "a.OnDisable",
                                       "a.OnDestroy", "r.Awake",  "r.OnEnable",
                                       "b.Start",     "k.Update", "b.Update"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_TRUE(keep);
  EXPECT_EQ(engine().activeScene().name(), "B");
}

// Keeps the first object of each name across scene loads; a later one of the same name
// destroys itself in its Awake, as kept managers' duplicates do.
class KeptOnce : public Behaviour {
 public:
  static inline std::vector<std::string> kept;
  static inline int made = 0;
  std::string id = "k" + std::to_string(++made);
  void Awake() override {
    g_calls.push_back(id + ".Awake");
    if (std::find(kept.begin(), kept.end(), name()) != kept.end()) {
      Destroy(gameObject());
      return;
    }
    kept.push_back(name());
    DontDestroyOnLoad(gameObject());
  }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};
const auto kRegKeptOnce = Register<KeptOnce, Behaviour>("LifecycleKeptOnce");

TEST_F(Lifecycle, AKeptDuplicateDestroyedInItsAwakeNeverStartsWhateverTheLoad) {
  struct Case {
    const char* name;
    std::function<void(Engine&)> load;  // loads "Menu" from a frame's Update, or outside one
  } cases[] = {
      {"inside a frame", [](Engine& e) { e.LoadScene("Menu"); }},
      {"in the background",
       [](Engine& e) {
         e.SetBackgroundLoadSeconds(0);
         e.LoadSceneAsync("Menu");
       }},
      {"outside a frame", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptOnce::kept.clear();
    KeptOnce::made = 0;
    Engine e;
    e.RegisterSceneBuilder("Menu", [] { GameObject::Create("manager")->AddComponent<KeptOnce>(); });
    e.LoadScene("Menu");
    e.Step(1.0 / 60);
    g_calls.clear();
    if (c.load) {
      auto trigger = GameObject::Create("trigger")->AddComponent<Recorder>();
      trigger->onUpdate = [&c, &e, done = false](Recorder&) mutable {
        if (!done) c.load(e);
        done = true;
      };
    } else {
      e.LoadScene("Menu");
    }
    e.Step(1.0 / 60);
    e.Step(1.0 / 60);
    e.Step(1.0 / 60);
    std::vector<std::string> dup;
    for (const auto& call : g_calls)
      if (call.rfind("k2.", 0) == 0) dup.push_back(call);
    EXPECT_EQ(
        dup, (std::vector<std::string>{"k2.Awake", "k2.OnEnable", "k2.OnDisable", "k2.OnDestroy"}));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "k1.Update"), 3)
        << "the kept one lives on";
    int managers = 0;
    e.ForEachObject([&](GameObject& g) { managers += g.name() == "manager"; }, true);
    EXPECT_EQ(managers, 1);
  }
}

// Spawns effects from its OnDestroy: one at the root of the scene and one under itself.
class Spawner : public Behaviour {
 public:
  static inline Ref<Recorder> effect, spark;
  void OnDestroy() override {
    effect = Make("effect", "fx");
    spark = Make("spark", "sp", &transform());
  }
};
const auto kRegSpawner = Register<Spawner, Behaviour>("LifecycleSpawner");

TEST_F(Lifecycle, ObjectsCreatedWhileASceneIsTornDownGoWithIt) {
  engine().RegisterSceneBuilder("A", [] { GameObject::Create("boom")->AddComponent<Spawner>(); });
  engine().RegisterSceneBuilder("B", [] {});
  engine().LoadScene("A");
  Step();
  engine().LoadScene("B");
  EXPECT_TRUE(log_.Contains(LogLevel::Warning, "'effect'")) << "the root effect is reported";
  g_calls.clear();
  StepFrames(3);
  EXPECT_FALSE(Spawner::effect);
  EXPECT_FALSE(Spawner::spark);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "fx.Update"), 0);
  EXPECT_EQ(engine().objectCount(), 0u) << "nothing outlives the scene unseen";
}

TEST_F(Lifecycle, HandlesReadAsNoneOnceDestroyed) {
  Ref<Recorder> r = Make("a", "a");
  Ref<GameObject> g(&r->gameObject());
  Destroy(*g);
  EXPECT_TRUE(g) << "a deferred destroy keeps the object until the end of the frame";
  Step();
  EXPECT_FALSE(g);
  EXPECT_TRUE(g == nullptr);
  EXPECT_FALSE(r);
  EXPECT_THROW(g->name(), NullHandleError);
}

TEST_F(Lifecycle, ExceptionsInCallbacksAreLoggedAndTheFrameGoesOn) {
  auto a = Make("a", "a");
  auto b = Make("b", "b");
  a->onUpdate = [](Recorder&) {
    Ref<GameObject> none;
    none->name();
  };
  Step();
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Exception in Update of LifecycleRecorder on 'a'"));
  EXPECT_EQ(g_calls.back(), "b.Update");
}

TEST_F(Lifecycle, DelayedDestroyAndTimeScale) {
  auto a = Make("a", "a");
  Ref<GameObject> g(&a->gameObject());
  Destroy(*g, 1.0);
  Time::SetTimeScale(0.5);
  StepFor(1.9, 0.1);
  EXPECT_TRUE(g);
  StepFor(0.2, 0.1);
  EXPECT_FALSE(g);
}

TEST_F(Lifecycle, TinyTimeScalesStillCount) {
  Time::SetTimeScale(0.000001);
  for (int i = 0; i < 600; ++i)
    Step(0.1);
  EXPECT_NEAR(Time::time(), 60 * 0.000001, 1e-12);
  EXPECT_NEAR(Time::unscaledTime(), 60, 1e-9);
  Time::SetTimeScale(1);
  Step(10);  // capped at the maximum delta
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 3.0, 1e-12);
  EXPECT_EQ(Time::frameCount(), 601);
}

}  // namespace

namespace {
// Counts its calls in a table outside it, so that a behaviour destroyed at the end of the frame
// still leaves its count.
struct Counts {
  int updates = 0, lates = 0;
};
std::vector<Counts> g_counts;
class FrameCounter : public Behaviour {
 public:
  std::size_t id = 0;
  void Update() override { ++g_counts[id].updates; }
  void LateUpdate() override { ++g_counts[id].lates; }
};
const auto kRegCounter = Register<FrameCounter, Behaviour>("LifecycleFrameCounter");
// A late update only: its base Update stops being called, its LateUpdate goes on.
class LateOnly : public Behaviour {
 public:
  std::size_t id = 0;
  void LateUpdate() override { ++g_counts[id].lates; }
};
const auto kRegLateOnly = Register<LateOnly, Behaviour>("LifecycleLateOnly");
}  // namespace

// The frame keeps beside its update lists which behaviours run. After every kind of change
// (enabling, activation of an object or a parent, a move under another parent, components and
// objects added and destroyed, at once or at the end of the frame) a frame must call exactly
// the behaviours that are enabled on objects active in the hierarchy, once each.
TEST_F(Lifecycle, TheFrameCallsExactlyTheEnabledBehavioursOfActiveObjectsAfterEveryChange) {
  std::mt19937 rng(20261229);
  g_counts.clear();
  std::vector<Ref<GameObject>> objects;
  std::vector<std::pair<Ref<Behaviour>, bool>> behaviours;  // with: it has an Update of its own
  auto add = [&](GameObject& g, bool lateOnly) {
    g_counts.emplace_back();
    if (lateOnly) {
      Ref<LateOnly> b = g.AddComponent<LateOnly>();
      b->id = g_counts.size() - 1;
      behaviours.emplace_back(b, false);
    } else {
      Ref<FrameCounter> b = g.AddComponent<FrameCounter>();
      b->id = g_counts.size() - 1;
      behaviours.emplace_back(b, true);
    }
  };
  for (int r = 0; r < 6; ++r) {
    Ref<GameObject> root = GameObject::Create("root");
    objects.push_back(root);
    for (int c = 0; c < 2; ++c)
      objects.push_back(GameObject::Create("child", &root->transform()));
  }
  for (const Ref<GameObject>& g : objects)
    add(*g, false);
  add(*objects[1], true);
  auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  const char* kinds[] = {"enable",
                         "activate",
                         "reparent",
                         "add",
                         "destroy component now",
                         "destroy component later",
                         "destroy object now",
                         "destroy object later"};
  for (int round = 0; round < 300; ++round) {
    const int kind = static_cast<int>(pick(8));
    SCOPED_TRACE(std::string("round ") + std::to_string(round) + ": " + kinds[kind]);
    Ref<GameObject> g = objects[pick(objects.size())];
    if (!g) continue;
    Ref<Behaviour> b = behaviours[pick(behaviours.size())].first;
    switch (kind) {
      case 0:
        if (b) b->set_enabled(!b->enabled());
        break;
      case 1:
        g->SetActive(!g->activeSelf());
        break;
      case 2: {
        Ref<GameObject> p = objects[pick(objects.size())];
        if (p && !p->transform().IsChildOf(g->transform()))
          g->transform().SetParent(pick(3) == 0 ? nullptr : &p->transform(), false);
        break;
      }
      case 3:
        add(*g, pick(2) == 0);
        break;
      case 4:
        if (b) DestroyImmediate(*b);
        break;
      case 5:
        if (b) Destroy(*b);
        break;
      case 6:
        if (pick(4) == 0) DestroyImmediate(*g);
        break;
      case 7:
        if (pick(4) == 0) Destroy(*g);
        break;
    }
    // What a plain look at each behaviour says, taken before the frame (end-of-frame destroys
    // still run this frame).
    std::vector<std::tuple<std::size_t, int, bool>> want;
    for (std::size_t i = 0; i < behaviours.size(); ++i)
      if (const Ref<Behaviour>& r = behaviours[i].first) {
        g_counts[i] = {};
        want.emplace_back(i, r->enabled() && r->gameObject().activeInHierarchy() ? 1 : 0,
                          behaviours[i].second);
      }
    Step();
    for (const auto& [i, calls, ownUpdate] : want) {
      EXPECT_EQ(g_counts[i].updates, ownUpdate ? calls : 0) << "behaviour " << i;
      EXPECT_EQ(g_counts[i].lates, calls) << "behaviour " << i;
    }
    if (HasFailure()) break;
  }
}

namespace {
// A module that takes the input and end-of-frame steps, sorted after the engine's own.
class JoinedModule : public Module {
 public:
  int Order() const override { return 100; }
  void OnInput() override { g_calls.push_back("joined.OnInput"); }
  void OnEndOfFrame() override { g_calls.push_back("joined.OnEndOfFrame"); }
};
// A module that takes the input and timer steps, sorted first; it can add the other one from
// inside its input step.
class AddingModule : public Module {
 public:
  int Order() const override { return -100; }
  bool addNow = false;
  void OnInput() override {
    g_calls.push_back("adding.OnInput");
    if (addNow) Engine::Current().Get<JoinedModule>();
  }
  void OnTimers() override { g_calls.push_back("adding.OnTimers"); }
};
}  // namespace

// Each module takes, every frame and in their order, exactly the steps it overrides, however
// many frames passed over the others. One added inside a step sorted after the module adding it
// takes that very step, as a walk by index over all modules gives it.
TEST_F(Lifecycle, ModulesTakeTheStepsTheyOverrideAndOneAddedInsideAStepJoinsIt) {
  AddingModule& adding = engine().Get<AddingModule>();
  StepFrames(3);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"adding.OnInput", "adding.OnTimers", "adding.OnInput",
                                      "adding.OnTimers", "adding.OnInput", "adding.OnTimers"}));
  g_calls.clear();
  adding.addNow = true;
  Step();
  adding.addNow = false;
  EXPECT_EQ(g_calls, (std::vector<std::string>{"adding.OnInput", "joined.OnInput",
                                               "adding.OnTimers", "joined.OnEndOfFrame"}));
  g_calls.clear();
  StepFrames(2);
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"adding.OnInput", "joined.OnInput", "adding.OnTimers",
                                      "joined.OnEndOfFrame", "adding.OnInput", "joined.OnInput",
                                      "adding.OnTimers", "joined.OnEndOfFrame"}));
}
