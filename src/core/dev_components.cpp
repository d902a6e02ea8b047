/*
 * Collects small scene components and helpers that are largely independent of each other: camera
 * following, renaming, removing UI scale, handing out pictures, recording sound and dragging a
 * button within bounds. Some are driven by Awake, Start, Update or the enable callbacks; others do
 * their work when a registered method is called. SendTest and ReceiveTest meet through the event
 * bus and not through a reference. References set in the scene may be missing, so many methods
 * test them first and quietly do nothing.
 */
#include "core/dev_components.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "core/scene_loader.h"
#include "platform/event_bus.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/microphone.h"
#include "platform/physics2d.h"
#include "platform/screen_camera.h"
#include "platform/sprite_renderer.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec3;

// Text made of blanks alone gives an empty string. The carriage return is in the set, so lines
// from a file with Windows line ends compare equal too.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The search resumes behind the inserted text, so a replacement that contains the pattern still
// ends: "a" to "aa" turns "aba" into "aabaa". The pattern must not be empty, because an empty one
// matches at every position and the loop would not end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// A loudness as the shortest text that reads back as the same float.
std::string VolumeText(float v) {
  // to_chars writes no terminating zero, so the length comes from the returned pointer. The
  // shortest form of a float fits well within 32 characters.
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

// Takes the bounds in either order, which std::clamp does not allow: 5 between 3 and -3 gives 3.
float ClampBetween(float v, float a, float b) {
  return std::clamp(v, std::min(a, b), std::max(a, b));
}
}  // namespace

// ---- AwakeStartPos ----

void AwakeStartPos::Awake() {
  // Discards the position the object was set up with, so after waking it sits at its parent's
  // origin.
  transform().set_localPosition({0, 0, 0});
}

// ---- SWSimpleCameraFollow ----

void SWSimpleCameraFollow::Awake() {
  // Remembered for its z, which PointOf puts into the points the camera moves to.
  startPos = transform().position();
}

// Takes x and y from the followed object and the depth from the start position. A target at (3, 4,
// 0) with a start z of -10 gives (3, 4, -10), so the camera does not move into the plane it looks
// at.
Vec3 SWSimpleCameraFollow::PointOf(const engine::Transform& t) const {
  const Vec3 p = t.position();
  return {p.x, p.y, startPos.z};
}

void SWSimpleCameraFollow::Update() {
  if (!target || !isPlaying) return;
  const Vec3 point = PointOf(*target);
  if (!animMove) {
    transform().set_position(point);
    return;
  }
  // While animMove is on, a new tween towards the target's current point starts each frame. The
  // previous one has to be stopped first, or several would pull at the same transform.
  tweener.Kill(false);
  // A second per world unit of distance.
  tweener =
      engine::tweens::MoveTo(transform(), point, Vec3::Distance(transform().position(), point));
}

// Jumps to the new target and holds still for kResumeDelay before following again. Following is
// switched off and the running tween stopped before the jump, as either could move the camera away
// again. A null target is accepted: the camera stays where it is and Update does nothing.
void SWSimpleCameraFollow::ChangeTarget(const Ref<engine::Transform>& targetNew) {
  isPlaying = false;
  tweener.Kill(false);
  target = targetNew;
  if (target) transform().set_position(PointOf(*target));
  // The delayed call may come after this component is gone, so it holds a reference that it can
  // test instead of the bare this pointer.
  Ref<SWSimpleCameraFollow> self(this);
  MyDelayCall::Run(kResumeDelay, [self] {
    if (self) self->isPlaying = true;
  });
}

// ---- TargetPos ----

void TargetPos::Awake() {
  if (!Auto2Root) return;
  engine::Transform& root = transform().root();
  // The object becomes a direct child of its topmost ancestor, not a root of its own. If it
  // already is the root there is nothing to do, and it must not become its own parent.
  if (&root != &transform()) transform().SetParent(&root);
}

Ref<engine::GameObject> TargetPos::CreateTargetPosGO() {
  Ref<engine::GameObject> go = engine::GameObject::Create(kDefaultName);
  go->AddComponent<TargetPos>();
  return go;
}

Ref<engine::Transform> TargetPos::CreateNewTran(const std::string& name,
                                                const Ref<engine::Transform>& parent) {
  Ref<engine::GameObject> go = engine::GameObject::Create(name, parent.get());
  // Zero in the parent's space, so the new marker starts exactly at the parent's origin.
  go->transform().set_localPosition({0, 0, 0});
  go->AddComponent<TargetPos>();
  return Ref<engine::Transform>(&go->transform());
}

// ---- MyEditorScriptCtrl ----

void MyEditorScriptCtrl::Awake() {
  // Switches off the whole object, so its children and other components go inactive with it.
  if (isPlayOnEditor) gameObject().SetActive(false);
}

void MyEditorScriptCtrl::Finish() {
  finEvent.Invoke();
}

// ---- Test ----

void Test::Restart() {
  MySceneLoader::ReStart();
}

// ---- Renamer ----

bool Renamer::Renamed(engine::Transform& t) {
  engine::GameObject& go = t.gameObject();
  // Prefix mode takes any name and ignores fromName, so Rename then reaches the whole subtree. The
  // return value tells Rename whether to go on below this object.
  if (toAppend) {
    go.set_name(toName + go.name());
    return true;
  }
  // An empty fromName is refused because find would report it in every name and ReplaceAll would
  // not end.
  if (fromName.empty() || go.name().find(fromName) == std::string::npos) return false;
  go.set_name(ReplaceAll(go.name(), fromName, toName));
  return true;
}

void Renamer::Rename() {
  // The component's own object keeps its name. With fromName "old", a child "old_a" and its child
  // "old_b" are both renamed, but an "old_c" below a child named "x" is not reached.
  parent = &transform();
  // Depth first; a child left alone is not searched further.
  auto walk = [this](auto& self, engine::Transform& t) -> void {
    for (engine::Transform* child : std::vector<engine::Transform*>(t.children()))
      if (Renamed(*child)) self(self, *child);
  };
  // A lambda cannot refer to itself by name inside its own body when declared with auto, so it
  // receives itself as an argument.
  walk(walk, *parent);
}

// Works on direct children alone. Outside prefix mode a matching name is replaced as a whole and
// numbered: with fromName "item", the children "item a", "box" and "my item" become "item_0",
// "box" and "item_1". The count goes up for matches only, so the numbers have no gaps, and toName
// plays no part.
void Renamer::Rename0() {
  int count = 0;
  for (engine::Transform* child : std::vector<engine::Transform*>(transform().children())) {
    engine::GameObject& go = child->gameObject();
    if (toAppend) {
      go.set_name(toName + go.name());
      ++count;
    } else if (!fromName.empty() && go.name().find(fromName) != std::string::npos) {
      go.set_name(fromName + "_" + std::to_string(count++));
    }
  }
}

// ---- ChangeScaleScript ----

void ChangeScaleScript::Flatten(engine::RectTransform& t) {
  // A copy, because SetParent changes the list of children while the loops below still need it.
  const std::vector<engine::Transform*> children(t.children());
  // The children step aside, so that they keep their place on screen while the scale changes.
  for (engine::Transform* c : children)
    c->SetParent(tempTran.get(), true);
  const Vec3 scale = t.localScale();
  t.set_localScale({1, 1, 1});
  // With anchors at opposite corners of the parent, sizeDelta is the difference from the parent's
  // size and not a size, so multiplying it would be meaningless. Otherwise 100 by 50 at scale (2,
  // 3) becomes 200 by 150.
  const bool stretched = t.anchorMin() == engine::Vec2(0, 0) && t.anchorMax() == engine::Vec2(1, 1);
  if (!stretched) t.set_sizeDelta(engine::Vec2::Scale(t.sizeDelta(), {scale.x, scale.y}));
  // The children return in their old order and keep their world placement, so their local scale
  // takes over what was removed here. A child of scale 1 under a parent of scale 2 comes back with
  // scale 2.
  for (engine::Transform* c : children)
    c->SetParent(&t, true);
  // Goes down only after all children are back: they now carry the scale to be removed next, and
  // the shared tempTran is empty again for their own children.
  for (engine::Transform* c : children)
    if (auto* rc = dynamic_cast<engine::RectTransform*>(c)) Flatten(*rc);
}

// Brings the scale of rootTran and the rectangles below it to 1 and moves it into their sizes, so
// the layout looks the same. Without a rootTran it uses the object's own rectangle.
void ChangeScaleScript::ChangeScale() {
  if (!rootTran) rootTran = GetComponent<engine::RectTransform>();
  if (!rootTran) {
    engine::log::Error("ChangeScaleScript: no rect transform on " + gameObject().name());
    return;
  }
  // The temporary holder sits beside the root under the same parent, outside the subtree being
  // changed, so resetting a scale there does not affect the children parked in it.
  Ref<engine::GameObject> temp = engine::GameObject::Create(kTempName, rootTran->parent());
  tempTran = temp->AddComponent<engine::RectTransform>();
  Flatten(*rootTran);
  // By now the holder is empty, as Flatten gives back the children it takes. Destroying it with
  // children inside would take them along.
  engine::DestroyImmediate(*temp);
}

// Unlike Flatten it moves no children aside: it carries the product of the scales downwards and
// multiplies the sizes by it. With parentScale (2, 2, 1) and an own scale of (1.5, 1, 1), a 100 by
// 50 rectangle becomes 300 by 100, and (3, 2, 1) goes on to its children. Positions are left as
// they are.
void ChangeScaleScript::ChangeScale2(const Ref<engine::RectTransform>& tran, Vec3 parentScale) {
  if (!tran) return;
  const Vec3 s = Vec3::Scale(parentScale, tran->localScale());
  tran->set_localScale({1, 1, 1});
  tran->set_sizeDelta(engine::Vec2::Scale(tran->sizeDelta(), {s.x, s.y}));
  for (engine::Transform* c : std::vector<engine::Transform*>(tran->children()))
    if (auto* rc = dynamic_cast<engine::RectTransform*>(c)) ChangeScale2(rc, s);
}

// Gives the image its picture's native size and sets the scale so that it looks as big as before.
// An image of 200 by 100 at scale 1 with a native size of 400 by 400 ends at scale (0.5, 0.25).
void ChangeScaleScript::ScaleCallBack() {
  Ref<engine::Image> image = GetComponent<engine::Image>();
  if (!rootTran) rootTran = GetComponent<engine::RectTransform>();
  if (!image || !image->sprite() || !rootTran) {
    engine::log::Error("ChangeScaleScript: no image with a picture on " + gameObject().name());
    return;
  }
  engine::RectTransform& rect = image->rectTransform();
  // The old size must be read before SetNativeSize overwrites it.
  const engine::Vec2 oldSize = rect.sizeDelta();
  const Vec3 oldScale = rootTran->localScale();
  image->SetNativeSize();
  const engine::Vec2 size = rect.sizeDelta();
  // Avoids dividing by zero; the scale then keeps its old value.
  if (size.x == 0 || size.y == 0) return;
  rootTran->set_localScale({oldSize.x * oldScale.x / size.x, oldSize.y * oldScale.y / size.y, 1});
}

// ---- Image2SpriteRenderer ----

void Image2SpriteRenderer::Exec() {
  for (Ref<engine::Image>& image : GetComponentsInChildren<engine::Image>()) {
    Ref<engine::SpriteRenderer> sprite =
        MethodExtensionForStage::GetOrAddComponent<engine::SpriteRenderer>(
            Ref<engine::GameObject>(&image->gameObject()));
    // The picture has to be taken over before the image is destroyed. Nothing else is copied, so
    // settings such as the image's colour do not carry over.
    sprite->set_sprite(image->sprite());
    engine::DestroyImmediate(*image);
  }
}

void Image2SpriteRenderer::Exec2() {
  engine::log::Error("Image2SpriteRenderer: rect transforms stay on " + gameObject().name() +
                     "; an object keeps its kind of transform here");
}

// ---- SetTuPian ----

std::shared_ptr<engine::Sprite> SetTuPian::SpriteAt(int index) const {
  // A bad index is logged and gives null. SetTuPian_ and SetTuPian_2 assign that null, so the
  // image loses its picture and does not keep the old one.
  if (index >= 0 && index < static_cast<int>(sprites.size()))
    return sprites[static_cast<std::size_t>(index)];
  engine::log::Error("SetTuPian: no picture " + std::to_string(index) + " on " +
                     gameObject().name());
  return nullptr;
}

// Hands the work to the givePictureGrids hook if one is set; otherwise nothing happens. The
// callback holds a bare this pointer, so the receiver must not use it after this component is
// gone.
void SetTuPian::Init() {
  if (givePictureGrids)
    givePictureGrids(gameObject(), [this](int siblingIndex) { return SpriteAt(siblingIndex); });
}

void SetTuPian::SetTuPian_() {
  // The place among the siblings is the picture's index: the third child gets sprites[2]. A child
  // without an image is skipped but still uses up its number.
  for (engine::Transform* child : transform().children())
    if (auto image = child->gameObject().GetComponent<engine::Image>())
      image->set_sprite(SpriteAt(child->GetSiblingIndex()));
}

void SetTuPian::SetTuPian_2() {
  for (engine::Transform* child : transform().children()) {
    // The image sits on the fourth child of each entry, while the entry's own sibling index picks
    // the picture. Entries with fewer children are passed over.
    engine::Transform* holder = child->childCount() > 3 ? child->GetChild(3) : nullptr;
    auto image = holder ? holder->gameObject().GetComponent<engine::Image>() : nullptr;
    if (!image) continue;
    image->set_sprite(SpriteAt(child->GetSiblingIndex()));
    // Without a picture there is no native size to take, so the rectangle is left alone.
    if (image->sprite()) image->SetNativeSize();
  }
}

void SetTuPian::SetTuPian_3() {
  // Images in this subtree stop being targets for pointer hits, so they no longer block what lies
  // behind them.
  for (Ref<engine::Image>& image : GetComponentsInChildren<engine::Image>(true))
    image->set_raycastTarget(false);
}

// ---- AddParent ----

void AddParent::Init() {
  // Adds to the list without clearing it, so entries set beforehand stay and a second call lists
  // the same children again.
  for (Ref<engine::Transform>& child : MethodExtensionForTransform::GetAllChild(transform()))
    tran.push_back(child);
}

// ---- SendTest and ReceiveTest ----

void SendTest::Start() {
  engine::log::Info(kSendLog);
  engine::events::Broadcast(TextEvent{kMessage});
}

void ReceiveTest::OnEnable() {
  // The subscription lasts while the component is enabled. The token is needed to end it in
  // OnDisable; without that the bus would keep a handler for a component that is switched off or
  // destroyed.
  token_ = engine::events::Subscribe(*this, &ReceiveTest::OnText);
}

void ReceiveTest::OnDisable() {
  engine::events::Unsubscribe(token_);
  token_ = 0;
}

void ReceiveTest::OnText(const TextEvent& e) {
  engine::log::Info(std::string(kReceiveLog) + e.EventName);
}

// ---- UseMicrophone ----

void UseMicrophone::Start() {
  aud = GetComponent<engine::AudioSource>();
  // The buttons can outlive this component, so their handlers hold a testable reference and do
  // nothing once it is gone.
  Ref<UseMicrophone> self(this);
  if (Startbtn)
    Startbtn->onClick.AddListener([self] {
      if (!self) return;
      // Recording ends playback of the previous take and starts bGSoundPlay; the play button stops
      // bGSoundPlay again before it plays the take.
      if (self->aud) self->aud->Stop();
      if (self->bGSoundPlay) self->bGSoundPlay->Play();
      self->StartRecord();
    });
  if (Endbtn)
    Endbtn->onClick.AddListener([self] {
      if (self) self->EndRecord();
    });
  if (Playbtn)
    Playbtn->onClick.AddListener([self] {
      if (!self) return;
      if (self->bGSoundPlay) self->bGSoundPlay->Stop();
      self->PlayRecord();
    });
  // The devices are listed once and the first is used, so a microphone plugged in later goes
  // unnoticed. The handlers above read isHaveMicrophone when clicked, so it does not matter that
  // they were attached earlier.
  devices = engine::Microphone::devices();
  isHaveMicrophone = !devices.empty();
  if (isHaveMicrophone) device = devices.front();
  if (txt) txt->set_text(isHaveMicrophone ? kHasMicrophone + device : kNoMicrophone);
}

void UseMicrophone::StartRecord() {
  // A second start during a recording is ignored, so the clip being filled is not replaced.
  if (!isHaveMicrophone || engine::Microphone::IsRecording(device)) return;
  auto clip = engine::Microphone::Start(device, true, kRecordSeconds, kFrequency);
  // The source gets the clip while it is still being filled, which is what lets GetMaxVolume read
  // the level during the recording.
  if (aud) aud->clip = clip;
}

void UseMicrophone::EndRecord() {
  if (isHaveMicrophone) engine::Microphone::End(device);
}

void UseMicrophone::PlayRecord() {
  // A take can be played only after EndRecord, as playback is refused while the device is
  // recording.
  if (!isHaveMicrophone || engine::Microphone::IsRecording(device)) return;
  if (aud && aud->clip) aud->Play();
}

float UseMicrophone::GetMaxVolume() {
  // Measures the peak of the last kWindow sample frames before the recording position. Until that
  // many have been recorded the start offset would be negative, so it returns 0; with a window of
  // 128, position 127 is the first that works and reads from 0. The early returns leave maxVolume
  // and the displayed text unchanged.
  const int position = engine::Microphone::GetPosition(device);
  if (position < kWindow - 1 || !aud || !aud->clip) return 0;
  // Channels are interleaved in the data, so a stereo clip needs two values per frame.
  std::vector<float> samples(static_cast<std::size_t>(kWindow) *
                             static_cast<std::size_t>(aud->clip->channels()));
  if (!aud->clip->GetData(samples, position - (kWindow - 1))) return 0;
  maxVolume = 0;
  // Samples swing to both sides of zero, so the peak is taken over absolute values.
  for (float s : samples)
    maxVolume = std::max(maxVolume, std::fabs(s));
  // Levels up to kQuiet are shown as "0", but the caller still gets the measured value.
  if (soundPowerTxt) soundPowerTxt->set_text(maxVolume > kQuiet ? VolumeText(maxVolume) : "0");
  return maxVolume;
}

// ---- TestTouchBtn, TestLine, NvDisplay ----

void TestTouchBtn::Start() {
  if (displayBtn) lastLocalPos = displayBtn->localPosition();
}

void TestTouchBtn::Update() {
  if (!engine::Input::GetMouseButton(0) || !displayBtn || !topLeft || !bottomRight) return;
  if (!engine::Camera::main()) return;
  // The first touch takes precedence over the mouse position when there is one.
  const Vec3 screen = engine::Input::touchCount() > 0 ? Vec3(engine::Input::GetTouch(0).position)
                                                      : engine::Input::mousePosition();
  // The position is set in world space first and then read back locally, since the corners are
  // given in local coordinates. For the comparison to hold, the button and both corners need the
  // same parent.
  displayBtn->set_position(CoordinateConversion::Screen2World(screen));
  const Vec3 p = displayBtn->localPosition();
  const Vec3 a = topLeft->localPosition();
  const Vec3 b = bottomRight->localPosition();
  // ClampBetween sorts the bounds itself, which matters for y, where the top left corner has the
  // larger value. The z is reset to 0, so the camera's depth from the conversion does not stay on
  // the button.
  displayBtn->set_localPosition({ClampBetween(p.x, a.x, b.x), ClampBetween(p.y, a.y, b.y), 0});
}

void TestTouchBtn::Finish() {
  finEvent.Invoke();
}

void TestLine::Finish() {
  finEvent.Invoke();
}

void NvDisplay::Start() {
  // A list set in the scene is kept; the children are collected only when it is empty.
  if (displayArray.empty()) displayArray = MethodExtensionForTransform::GetAllChild(transform());
}

void NvDisplay::Finish() {
  finEvent.Invoke();
}

// ---- TxtHandle ----

void TxtHandle::IOLoadTxtFile(const std::string& filePath) {
  auto path = engine::files::ResolveInside(engine::folders::Streaming(), filePath);
  if (!path) return;
  auto text = engine::files::ReadText(*path);
  if (!text) return;
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    // The reader was never finished: the lines are read and dropped.
  }
}

std::string TxtHandle::TxtReadStr(const std::string& str) {
  // A line that matches after trimming is a key, and the line after it is its value, returned
  // untrimmed: "speed" followed by "5" gives "5". The first match wins. Writing the bound as i + 1
  // skips the last line, which has no successor, and avoids an unsigned underflow when the list is
  // empty. A missing key gives an empty string, just like an empty value.
  for (std::size_t i = 0; i + 1 < configAry.size(); ++i)
    if (Trimmed(configAry[i]) == str) return configAry[i + 1];
  return {};
}

// ---- MyLayerMask ----

int MyLayerMask::Get(const std::string& layerName) {
  const int layer = engine::LayerMask::NameToLayer(layerName);
  // An unknown name must not reach the shift, which is undefined for a negative count. The 0
  // returned instead is a mask with no layer in it.
  if (layer < 0) {
    engine::log::Error("MyLayerMask: no layer named " + layerName);
    return 0;
  }
  // A mask has one bit per layer, so layer 5 gives 32. Masks of several layers can be combined
  // with a bitwise or.
  return 1 << layer;
}

// ---- Registration ----

static const auto kRegIgnorePoint = engine::Register<IgnorePoint, engine::Behaviour>("IgnorePoint");
// Like the other constants in this section, it is there for its initialiser, which registers the
// component during static initialisation. Fields and methods are bound by string, so renaming a
// member in C++ leaves its registered name as it was.
static const auto kRegAwakeStartPos =
    engine::Register<AwakeStartPos, engine::Behaviour>("AwakeStartPos");
static const auto kRegSWSimpleCameraFollow =
    engine::Register<SWSimpleCameraFollow, engine::Behaviour>("SWSimpleCameraFollow")
        .Field("target", &SWSimpleCameraFollow::target)
        .Field("startPos", &SWSimpleCameraFollow::startPos)
        .Field("targetPos", &SWSimpleCameraFollow::targetPos)
        .Field("animMove", &SWSimpleCameraFollow::animMove)
        .Field("isPlaying", &SWSimpleCameraFollow::isPlaying);
static const auto kRegTargetPos = engine::Register<TargetPos, engine::Behaviour>("TargetPos")
                                      .Field("Auto2Root", &TargetPos::Auto2Root)
                                      .Field("radius", &TargetPos::radius)
                                      .Field("alwaysDisplay", &TargetPos::alwaysDisplay);
static const auto kRegMyEditorScriptCtrl =
    engine::Register<MyEditorScriptCtrl, engine::Behaviour>("MyEditorScriptCtrl")
        .Field("isPlayOnEditor", &MyEditorScriptCtrl::isPlayOnEditor)
        .Field("finEvent", &MyEditorScriptCtrl::finEvent)
        .Method("Play", &MyEditorScriptCtrl::Play)
        .Method("Finish", &MyEditorScriptCtrl::Finish);
static const auto kRegTest =
    engine::Register<Test, engine::Behaviour>("Test").Method("Restart", &Test::Restart);

static const auto kRegRenamer = engine::Register<Renamer, engine::Behaviour>("Renamer")
                                    .Field("toAppend", &Renamer::toAppend)
                                    .Field("fromName", &Renamer::fromName)
                                    .Field("toRename", &Renamer::toRename)
                                    .Field("toName", &Renamer::toName)
                                    .Field("parent", &Renamer::parent)
                                    .Method("Rename", &Renamer::Rename)
                                    .Method("Rename0", &Renamer::Rename0);
// ChangeScale2 has no registered name, so it is reached from C++ alone.
static const auto kRegChangeScaleScript =
    engine::Register<ChangeScaleScript, engine::Behaviour>("ChangeScaleScript")
        .Field("rootTran", &ChangeScaleScript::rootTran)
        .Field("tempTran", &ChangeScaleScript::tempTran)
        .Method("ChangeScale", &ChangeScaleScript::ChangeScale)
        .Method("ScaleCallBack", &ChangeScaleScript::ScaleCallBack);
static const auto kRegImage2SpriteRenderer =
    engine::Register<Image2SpriteRenderer, engine::Behaviour>("Image2SpriteRenderer")
        .Method("Exec", &Image2SpriteRenderer::Exec)
        .Method("Exec2", &Image2SpriteRenderer::Exec2);
static const auto kRegSetTuPian = engine::Register<SetTuPian, engine::Behaviour>("SetTuPian")
                                      .Field("sprites", &SetTuPian::sprites)
                                      .Method("Init", &SetTuPian::Init)
                                      .Method("SetTuPian_", &SetTuPian::SetTuPian_)
                                      .Method("SetTuPian_2", &SetTuPian::SetTuPian_2)
                                      .Method("SetTuPian_3", &SetTuPian::SetTuPian_3);
static const auto kRegAddParent = engine::Register<AddParent, engine::Behaviour>("AddParent")
                                      .Field("num", &AddParent::num)
                                      .Field("tran", &AddParent::tran)
                                      .Method("Init", &AddParent::Init);

static const auto kRegSendTest = engine::Register<SendTest, engine::Behaviour>("SendTest");
static const auto kRegReceiveTest = engine::Register<ReceiveTest, engine::Behaviour>("ReceiveTest");
// The audio source, the device and the measured volume are not registered, since Start and
// GetMaxVolume fill them at run time.
static const auto kRegUseMicrophone =
    engine::Register<UseMicrophone, engine::Behaviour>("UseMicrophone")
        .Field("txt", &UseMicrophone::txt)
        .Field("Startbtn", &UseMicrophone::Startbtn)
        .Field("Endbtn", &UseMicrophone::Endbtn)
        .Field("Playbtn", &UseMicrophone::Playbtn)
        .Field("bGSoundPlay", &UseMicrophone::bGSoundPlay)
        .Field("soundPowerTxt", &UseMicrophone::soundPowerTxt);
static const auto kRegTestTouchBtn =
    engine::Register<TestTouchBtn, engine::Behaviour>("TestTouchBtn")
        .Field("displayBtn", &TestTouchBtn::displayBtn)
        .Field("topLeft", &TestTouchBtn::topLeft)
        .Field("bottomRight", &TestTouchBtn::bottomRight)
        .Field("lastLocalPos", &TestTouchBtn::lastLocalPos)
        .Field("value", &TestTouchBtn::value)
        .Field("finEvent", &TestTouchBtn::finEvent)
        .Method("Finish", &TestTouchBtn::Finish)
        .Method("Play", &TestTouchBtn::Play);
static const auto kRegTestLine = engine::Register<TestLine, engine::Behaviour>("TestLine")
                                     .Field("startPos", &TestLine::startPos)
                                     .Field("endPos", &TestLine::endPos)
                                     .Field("image", &TestLine::image)
                                     .Field("finEvent", &TestLine::finEvent)
                                     .Method("Finish", &TestLine::Finish);
static const auto kRegNvDisplay = engine::Register<NvDisplay, engine::Behaviour>("NvDisplay")
                                      .Field("displayArray", &NvDisplay::displayArray)
                                      .Field("finEvent", &NvDisplay::finEvent)
                                      .Method("Play", &NvDisplay::Play)
                                      .Method("Finish", &NvDisplay::Finish);

static const auto kRegEditorMarkPos =
    engine::Register<EditorMarkPos, engine::Behaviour>("EditorMarkPos");
static const auto kRegNewBehaviourScript =
    engine::Register<NewBehaviourScript, engine::Behaviour>("NewBehaviourScript");
static const auto kRegTest_ = engine::Register<Test_, engine::Behaviour>("Test_");
static const auto kRegAnimArrayPlay =
    engine::Register<AnimArrayPlay, engine::Behaviour>("AnimArrayPlay")
        .Field("array", &AnimArrayPlay::array)
        .Field("times", &AnimArrayPlay::times)
        .Field("index", &AnimArrayPlay::index)
        .Method("Play", &AnimArrayPlay::Play);
static const auto kRegSprite_ =
    engine::Register<Sprite_, engine::Behaviour>("Sprite_").Field("sprites", &Sprite_::sprites);
// Only the file name is registered. The lines that TxtReadStr searches have to be supplied by
// code.
static const auto kRegTxtHandle = engine::Register<TxtHandle, engine::Behaviour>("TxtHandle")
                                      .Field("txtName", &TxtHandle::txtName);

}  // namespace game
