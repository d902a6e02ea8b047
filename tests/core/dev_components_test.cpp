/*
 * Checks small authoring and test components by building object trees in code and reading back
 * names, rectangles, logs and device state. The first tests act on a component directly or step
 * once and look at the result. The microphone tests share a scene builder and drive the component
 * through its buttons, while a simulated device supplies the samples and the music player shows
 * who holds the sound output.
 */
#include "core/dev_components.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/my_play_sound.h"
#include "platform/microphone.h"
#include "platform/sound.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

class DevComponentsTest : public testing_support::UITest {
 protected:
  Ref<GameObject> Child(const std::string& name, Transform& parent) {
    return GameObject::Create(name, &parent);
  }
  // Lists direct children in sibling order, so a comparison checks both the names and that
  // renaming did not reorder them.
  static std::vector<std::string> Names(const Transform& t) {
    std::vector<std::string> out;
    for (const Transform* c : t.children())
      out.push_back(c->gameObject().name());
    return out;
  }
};

TEST_F(DevComponentsTest, TapsOnAnIgnorePointElementReachTheButtonBeneath) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> below = MakeImage("button", canvas->transform(), {}, {200, 200});
  int clicks = 0;
  below->gameObject().AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
  // Made after the button and larger than it, the cover lies on top at the tapped point and would
  // normally take the tap.
  Ref<Image> cover = MakeImage("cover", canvas->transform(), {}, {400, 400});
  auto ignore = cover->gameObject().AddComponent<IgnorePoint>();

  touch_.Tap({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(HitNames({960, 540}), std::vector<std::string>{"button"});

  ignore->set_enabled(false);
  touch_.Tap({960, 540});
  EXPECT_EQ(clicks, 1) << "without the filter the cover takes the tap";
  EXPECT_EQ(HitNames({960, 540}).front(), "cover");
}

TEST_F(DevComponentsTest, RenamerRenamesMatchingChildrenAndTheirMatchingDescendants) {
  Ref<GameObject> root = GameObject::Create("root");
  for (const char* n : {"item", "x", "item"})
    Child(n, root->transform());
  auto renamer = root->AddComponent<Renamer>();
  renamer->fromName = "item";
  // With no toName set, Rename0 numbers the matching children from 0. The counter moves on matches
  // alone, so "x" between the two items does not use up a number.
  renamer->Rename0();
  EXPECT_EQ(Names(root->transform()), (std::vector<std::string>{"item_0", "x", "item_1"}));

  // Rename walks into renamed children only.
  Ref<GameObject> tree = GameObject::Create("tree");
  Ref<GameObject> a = Child("old_a", tree->transform());
  Child("old_inner", a->transform());
  Child("keep", a->transform());
  Ref<GameObject> b = Child("plain", tree->transform());
  Child("old_hidden", b->transform());
  auto deep = tree->AddComponent<Renamer>();
  deep->fromName = "old";
  deep->toName = "new";
  // Replaces "old" by "new" inside each matching name. "plain" does not match, so its child
  // "old_hidden" is not visited. No parent was set, and Rename falls back to the component's own
  // transform.
  deep->Rename();
  EXPECT_EQ(deep->parent, &tree->transform());
  EXPECT_EQ(Names(tree->transform()), (std::vector<std::string>{"new_a", "plain"}));
  EXPECT_EQ(Names(a->transform()), (std::vector<std::string>{"new_inner", "keep"}));
  EXPECT_EQ(Names(b->transform()), std::vector<std::string>{"old_hidden"});

  // In append mode Rename0 puts toName in front of each direct child's name and ignores fromName:
  // "plain" gets the prefix although it does not contain "old".
  deep->toAppend = true;
  deep->toName = "p_";
  deep->Rename0();
  EXPECT_EQ(Names(tree->transform()), (std::vector<std::string>{"p_new_a", "p_plain"}));
}

TEST_F(DevComponentsTest, ChangeScaleFlattensScalesAndKeepsWhatIsShown) {
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<RectTransform> root = MakeRect("root", canvas->transform(), {0, 0}, {800, 600});
  Ref<RectTransform> child = MakeRect("child", *root, {100, 50}, {100, 50});
  child->set_localScale({2, 2, 1});
  Ref<RectTransform> inner = MakeRect("inner", *child, {10, 5}, {20, 10});
  Ref<RectTransform> fill = MakeRect("fill", *child);
  fill->StretchToParent();
  // Corners are taken before the change, as they are the measure of what is shown: scales and
  // sizes may change, but these points may not move.
  const auto innerCorners = inner->worldCorners();
  const auto childCorners = child->worldCorners();

  root->gameObject().AddComponent<ChangeScaleScript>()->ChangeScale();
  EXPECT_EQ(child->localScale(), Vec3(1, 1, 1));
  // The scale of 2 is folded into the size, so 100 x 50 becomes 200 x 100. The inner rectangle
  // must absorb the same factor, or its corners would shrink towards the child.
  EXPECT_EQ(child->sizeDelta(), Vec2(200, 100));
  EXPECT_EQ(inner->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(fill->sizeDelta(), Vec2(0, 0)) << "a stretched rectangle keeps its offsets";
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(Vec3::Distance(child->worldCorners()[i], childCorners[i]), 0, 1e-3);
    EXPECT_NEAR(Vec3::Distance(inner->worldCorners()[i], innerCorners[i]), 0, 1e-3);
  }
  EXPECT_EQ(root->parent()->Find(ChangeScaleScript::kTempName), nullptr) << "the helper is gone";
}

TEST_F(DevComponentsTest, EditorOnlyObjectsAreInactiveFromTheirCreation) {
  Ref<GameObject> go = GameObject::Create("authoring");
  // No step follows: adding the component is enough to switch the object off.
  go->AddComponent<MyEditorScriptCtrl>();
  EXPECT_FALSE(go->activeSelf());
}

TEST_F(DevComponentsTest, SendTestBroadcastsTheTextEventThatReceiveTestLogs) {
  Ref<GameObject> go = GameObject::Create("bus");
  go->AddComponent<ReceiveTest>();
  go->AddComponent<SendTest>();
  // One step is enough for the sender to broadcast and the receiver to log its own prefix followed
  // by the sent text.
  Step();
  EXPECT_TRUE(log_.Contains(SendTest::kSendLog));
  EXPECT_TRUE(log_.Contains(std::string(ReceiveTest::kReceiveLog) + SendTest::kMessage));
}

class MicrophoneTest : public DevComponentsTest {
 protected:
  // The test scene: the component with its texts, its three buttons and the music player.
  Ref<UseMicrophone> Scene() {
    Ref<GameObject> go = GameObject::Create("mic");
    // The object stays inactive while it is wired, so the components wake with their references
    // already set. The following step lets them start.
    go->SetActive(false);
    // Keeps the audio source silent on activation, so a later isPlaying can only come from the
    // Play button.
    go->AddComponent<AudioSource>()->playOnAwake = false;
    auto music = go->AddComponent<BGSoundPlay>();
    music->BGMusic = AudioClip::OfLength("bgm", 60);
    auto mic = go->AddComponent<UseMicrophone>();
    mic->txt = Child("txt", go->transform())->AddComponent<Text>();
    mic->soundPowerTxt = Child("power", go->transform())->AddComponent<Text>();
    mic->Startbtn = Child("start", go->transform())->AddComponent<Button>();
    mic->Endbtn = Child("end", go->transform())->AddComponent<Button>();
    mic->Playbtn = Child("play", go->transform())->AddComponent<Button>();
    mic->bGSoundPlay = music;
    go->SetActive(true);
    Step();
    return mic;
  }
  MicrophoneState& Device() { return engine().Get<MicrophoneState>(); }
  MusicPlayer& Music() { return engine().Get<MusicPlayer>(); }
};

TEST_F(MicrophoneTest, WithADeviceItRecordsShowsTheLoudestSampleAndPlaysBack) {
  Device().devices = {"Mic A", "Mic B"};
  // A quiet tone with one loud negative spike in every 128 samples.
  Device().signal = [](double t) {
    // Turns the time back into a sample index, rounding because the product may fall just beside a
    // whole number. With one spike per 128 samples, any run of 128 in a row contains one.
    const long long i = std::llround(t * UseMicrophone::kFrequency);
    return i % 128 == 50 ? -0.8f : 0.1f;
  };
  auto mic = Scene();
  // With two devices present the first in the list is used.
  EXPECT_TRUE(mic->isHaveMicrophone);
  EXPECT_EQ(mic->device, "Mic A");
  EXPECT_EQ(mic->txt->text(), std::string(UseMicrophone::kHasMicrophone) + "Mic A");

  mic->Startbtn->onClick.Invoke();
  ASSERT_EQ(Device().recordings().size(), 1u);
  const auto& rec = Device().recordings()[0];
  EXPECT_EQ(rec.device, "Mic A");
  EXPECT_TRUE(rec.loop);
  // The clip is a ten-second loop at 44100 samples a second, 441000 samples in all.
  EXPECT_EQ(rec.clip->samples(), 10 * 44100);
  EXPECT_EQ(mic->aud->clip, rec.clip);
  EXPECT_EQ(mic->GetMaxVolume(), 0) << "too little recorded yet";

  // 0.05 s adds about 2205 samples, enough for a volume reading.
  StepFor(0.05);
  EXPECT_FLOAT_EQ(mic->GetMaxVolume(), 0.8f) << "the loudest by magnitude, not the first";
  EXPECT_EQ(mic->soundPowerTxt->text(), "0.8");
  mic->Startbtn->onClick.Invoke();
  EXPECT_EQ(Device().recordings().size(), 1u) << "already recording";

  // After another 0.05 s the reading covers quiet samples alone. GetMaxVolume still returns the
  // raw 0.005, while the text falls back to "0".
  Device().signal = [](double) { return 0.005f; };
  StepFor(0.05);
  EXPECT_FLOAT_EQ(mic->GetMaxVolume(), 0.005f);
  EXPECT_EQ(mic->soundPowerTxt->text(), "0") << "too quiet to show";

  mic->Playbtn->onClick.Invoke();
  EXPECT_FALSE(mic->aud->isPlaying()) << "not while recording";
  mic->Endbtn->onClick.Invoke();
  EXPECT_FALSE(Microphone::IsRecording("Mic A"));
  mic->Playbtn->onClick.Invoke();
  EXPECT_TRUE(mic->aud->isPlaying());
  EXPECT_FALSE(Music().isPlaying()) << "the music makes way for the recording";
  // Starting again reverses the playback state: the recording stops sounding, the music returns
  // and a second recording begins.
  mic->Startbtn->onClick.Invoke();
  EXPECT_FALSE(mic->aud->isPlaying());
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Device().recordings().size(), 2u);
}

TEST_F(MicrophoneTest, WithoutADeviceItSaysSoAndNeverRecords) {
  Device().devices.clear();
  auto mic = Scene();
  EXPECT_FALSE(mic->isHaveMicrophone);
  EXPECT_EQ(mic->txt->text(), UseMicrophone::kNoMicrophone);
  // Without a device each button press has to be a quiet no-op: nothing recorded, nothing played
  // and no microphone error in the log.
  mic->Startbtn->onClick.Invoke();
  StepFor(0.05);
  mic->Endbtn->onClick.Invoke();
  mic->Playbtn->onClick.Invoke();
  EXPECT_TRUE(Device().recordings().empty());
  EXPECT_FALSE(mic->aud->isPlaying());
  EXPECT_EQ(mic->GetMaxVolume(), 0);
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "Microphone"));
}

}  // namespace
