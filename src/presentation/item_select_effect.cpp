/*
 * Marks and decorates items: a shared highlight behind a selected item, a reveal animation, an
 * object circling four corners, swinging and chasing lights, and a fading sprite trail. A tap goes
 * through ItemSelectEffectBtn to the one highlight instance, which is created on demand and moved
 * from parent to parent. The endless animations have no loop setting; each completion callback
 * starts the next round after checking that its component still exists. The light chase needs its
 * list filled, for instance by Initialize, before Play. The trail recycles its copies between a
 * free list and a list in use.
 */
#include "presentation/item_select_effect.h"
#include "core/tap_events.h"

#include <algorithm>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_move_anim.h"

namespace game {

namespace {
using engine::Ref;

// A fresh highlight from its template, kept as the instance of its kind.
template <class H>
Ref<H> LoadHighlight(Ref<H>& instance, const std::string& path) {
  // A live instance is reused, so repeated selections move one highlight instead of piling up
  // copies.
  if (instance) return instance;
  Ref<engine::GameObject> tpl = engine::LoadTemplate(path);
  if (!tpl) {
    engine::log::Error("ItemSelectEffectBG: no template \"" + path + "\"");
    return nullptr;
  }
  Ref<engine::GameObject> copy = engine::Instantiate(*tpl);
  if (!copy) return nullptr;
  copy->transform().set_localScale({1, 1, 1});
  // The highlight's image must not catch pointer events meant for the item it decorates.
  if (auto image = copy->GetComponent<engine::Image>()) image->set_raycastTarget(false);
  instance = copy->GetComponent<H>();
  if (!instance) engine::log::Error("ItemSelectEffectBG: the template \"" + path + "\" has none");
  return instance;
}

// The highlight behind the parent's other children, with its sparkle a moment later.
void PlaceHighlight(engine::Behaviour& highlight, engine::Transform& parent) {
  engine::Transform& t = highlight.transform();
  // Parenting without keeping the world position, then resetting position and scale, clears
  // whatever the previous Show left behind, such as a larger scale.
  t.SetParent(&parent, false);
  t.SetAsFirstSibling();
  t.set_localPosition({0, 0, 0});
  t.set_localScale({1, 1, 1});
  // The call goes by name, so it depends on ShowParticle being registered for both highlight types
  // at the end of the file. The sparkle reads the position when it runs and so follows an offset
  // applied after this function returns.
  highlight.Invoke("ShowParticle", ItemSelectEffectBG::kParticleDelay);
}

// Without a particle manager the sparkle is skipped and the highlight stays usable.
void SparkleAt(const engine::Transform& t) {
  if (auto effects = ParticleManager::Instance())
    effects->Show(t.position(), ParticleName::SmallSuccess);
}

Ref<engine::CanvasGroup> GroupOf(const Ref<engine::Transform>& t) {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(
      Ref<engine::GameObject>(&t->gameObject()));
}
}  // namespace

// ---- ItemSelectEffectBG ----

Ref<ItemSelectEffectBG> ItemSelectEffectBG::Instance() {
  return LoadHighlight(instance, kTemplate);
}

void ItemSelectEffectBG::Awake() {
  // A highlight placed in a scene registers itself here, so Instance finds it without loading the
  // template.
  instance = this;
}

void ItemSelectEffectBG::Show(engine::Transform& parent) {
  PlaceHighlight(*this, parent);
}

// The scale is set after the plain Show because that resets it to 1. A num of 2 doubles the
// highlight on each axis.
void ItemSelectEffectBG::Show(engine::Transform& parent, int num) {
  Show(parent);
  const auto s = static_cast<float>(num);
  transform().set_localScale({s, s, s});
}

void ItemSelectEffectBG::Show_locapos(engine::Transform& parent, engine::Vec3 position) {
  Show(parent);
  // Show has just put the local position at zero, so the sum equals the given offset in the
  // parent's space.
  transform().set_localPosition(transform().localPosition() + position);
}

void ItemSelectEffectBG::Show(engine::Transform& parent, engine::Vec3 position) {
  Show(parent);
  // This position is in world space, unlike the one given to Show_locapos.
  transform().set_position(position);
}

void ItemSelectEffectBG::ShowParticle() {
  SparkleAt(transform());
}

void ItemSelectEffectBG::End() {
  engine::Destroy(gameObject());
  // Clearing the shared reference makes the next Instance call build a fresh highlight. The
  // comparison keeps a newer instance from being dropped when an older one ends.
  if (instance.get() == this) instance = nullptr;
}

// ---- ItemSelectEffectBG2 ----

Ref<ItemSelectEffectBG2> ItemSelectEffectBG2::Instance() {
  return LoadHighlight(instance, kTemplate);
}

void ItemSelectEffectBG2::Awake() {
  instance = this;
}

void ItemSelectEffectBG2::Show(engine::Transform& parent) {
  PlaceHighlight(*this, parent);
  // The button sound belongs to this highlight's Show; the overload with a position gets it by
  // calling this one.
  MyPlaySound::PlayDef(SoundName::Btn);
}

void ItemSelectEffectBG2::Show(engine::Transform& parent, engine::Vec3 position) {
  Show(parent);
  transform().set_position(position);
}

void ItemSelectEffectBG2::ShowParticle() {
  SparkleAt(transform());
}

// ---- ItemSelectEffectBtn ----

void ItemSelectEffectBtn::Start() {
  // A button's own click event is preferred; an object without a button gets a tap event instead.
  // The listener holds a checked reference, so a click arriving after this component is gone does
  // nothing.
  Ref<ItemSelectEffectBtn> self = this;
  auto click = [self] {
    if (self) self->Click();
  };
  if (auto button = GetComponent<engine::Button>())
    button->onClick.AddListener(click);
  else if (engine::Event<>* tap = TapEvents::Add(gameObject()))
    tap->AddListener(click);
}

void ItemSelectEffectBtn::Click() {
  // With ShowOnParent the highlight becomes a sibling behind this object, otherwise a child of it.
  // A root object has no parent, and the click then does nothing.
  engine::Transform* where = ShowOnParent ? transform().parent() : &transform();
  if (!where) return;
  if (Ref<ItemSelectEffectBG> highlight = ItemSelectEffectBG::Instance()) highlight->Show(*where);
}

// ---- ItemShowAnim ----

void ItemShowAnim::Show() {
  MyWidget::Fade(Ref<engine::Transform>(&transform()), 1.0f, 0.2f);
  Ref<UIRotate> spin = GetComponent<UIRotate>();
  if (spin) spin->PlayAnim();
  if (image) {
    Ref<engine::Transform> img = image;
    // The picture rises to local height 150 in 0.5 s and returns to the local origin in 1.5 s, 2 s
    // altogether. Both targets are absolute, so an offset it had before is lost.
    engine::tweens::LocalMoveTo(*image, {0, 150, 0}, 0.5).OnComplete([img] {
      if (img) engine::tweens::LocalMoveTo(*img, {0, 0, 0}, 1.5);
    });
  }
  // The spin reference is captured and tested again at the end, since the component is optional
  // and may be destroyed meanwhile. The sound plays either way.
  MyDelayCall::Run(kStopAfter, [spin] {
    if (spin) spin->Stop();
    MyPlaySound::Play(kSound);
  });
}

// ---- XuanZhongKuang ----

void XuanZhongKuang::Awake() {
  instance = this;
}

void XuanZhongKuang::Start() {
  if (!lizi) return;
  // The moving object waits at the first corner, switched off, until Play.
  if (pos0) lizi->transform().set_position(pos0->position());
  lizi->SetActive(false);
}

void XuanZhongKuang::Play() {
  // An object that is already active is taken as running, so a second Play does not start another
  // lap beside the first.
  if (!lizi || lizi->activeInHierarchy()) return;
  lizi->SetActive(true);
  StartPath();
}

// Builds one lap: corners 1, 2, 3 and back to 0, each leg lasting `time`, so a time of 0.5 gives a
// 2 s lap. Corner positions are read when the lap is built; a corner moved during a lap takes
// effect on the next one.
void XuanZhongKuang::StartPath() {
  if (!lizi || !pos0 || !pos1 || !pos2 || !pos3) {
    engine::log::Error("XuanZhongKuang: lizi or a corner is missing on " + name());
    return;
  }
  engine::Transform& p = lizi->transform();
  t = engine::tweens::MoveTo(p, pos1->position(), time);
  t1 = engine::tweens::MoveTo(p, pos2->position(), time);
  t2 = engine::tweens::MoveTo(p, pos3->position(), time);
  t3 = engine::tweens::MoveTo(p, pos0->position(), time);
  Ref<XuanZhongKuang> self(this);
  se = engine::tweens::NewSequence();
  se.Append(t).Append(t1).Append(t2).Append(t3).OnComplete([self] {
    if (self) self->StartPath();
  });
}

void XuanZhongKuang::Play1(const Ref<engine::Transform>& tran) {
  // End comes first because it switches the object off; otherwise Play would see it active and
  // return. The frame is moved before pos0 is read, so corners that move with it are already in
  // their new place.
  End();
  if (tran) transform().set_position(tran->position());
  if (lizi && pos0) lizi->transform().set_position(pos0->position());
  Play();
}

void XuanZhongKuang::End() {
  Hide();
  // The cast gives the braced list a single element type, a pointer to Tween, so that the sequence
  // and its four legs can share the loop.
  for (engine::Tween* tw : {static_cast<engine::Tween*>(&se), &t, &t1, &t2, &t3})
    tw->Kill(false);
  // Runs started beside the last one (Play after Hide) stop too.
  if (lizi) engine::tweens::Kill(lizi->transform(), false);
}

// Switches the object off but leaves its tweens alone; End is the call that also kills them.
void XuanZhongKuang::Hide() {
  if (lizi) lizi->SetActive(false);
}

// ---- JuGuangDeng ----

void JuGuangDeng::Play() {
  Swing(kAngle);
}

// Turns both lamps to the same local angle, then calls itself with the opposite sign, so an angle
// of 20 would be followed by -20, then 20 again. A lamp that goes missing ends the swing at the
// next call.
void JuGuangDeng::Swing(float angle) {
  if (!deng0 || !deng1) {
    engine::log::Error("JuGuangDeng: a lamp is missing on " + name());
    return;
  }
  const engine::Vec3 to{0, 0, angle};
  engine::tweens::LocalRotateTo(deng0->transform(), to, kSwingTime);
  Ref<JuGuangDeng> self(this);
  // Both turns take kSwingTime, so one completion callback is enough to reverse the pair together.
  engine::tweens::LocalRotateTo(deng1->transform(), to, kSwingTime).OnComplete([self, angle] {
    if (self) self->Swing(-angle);
  });
}

// ---- JuGuangDeng1 ----

void JuGuangDeng1::Initialize() {
  // Clearing first lets Initialize run again after the children change, without duplicates. The
  // beams start dark, and without a parent the count becomes 0, which Step reports.
  lists.clear();
  if (parent)
    for (engine::Transform* beam : parent->transform().children()) {
      lists.emplace_back(beam);
      GroupOf(lists.back())->set_alpha(0);
    }
  count = static_cast<int>(lists.size());
}

void JuGuangDeng1::Play() {
  isPlay = true;
  Step();
}

void JuGuangDeng1::Step() {
  // Clearing isPlay ends the chase at the next step; fades already running still reach their end.
  if (!isPlay) return;
  // count and lists are both data fields and can disagree, so the list must hold at least count
  // beams before it is indexed.
  if (count <= 0 || static_cast<int>(lists.size()) < count) {
    engine::log::Error("JuGuangDeng1: no beams on " + name() + " (Initialize first)");
    return;
  }
  index = std::clamp(index, 0, count - 1);
  const Ref<engine::Transform>& on = lists[static_cast<std::size_t>(index)];
  // The beam before the current one goes dark, wrapping at the start: with 3 beams, index 0 lights
  // beam 0 and darkens beam 2, then index becomes 1.
  const Ref<engine::Transform>& off =
      lists[static_cast<std::size_t>(index == 0 ? count - 1 : index - 1)];
  // An empty entry ends the chain here, as no completion callback is set up.
  if (!on || !off) return;
  engine::tweens::FadeTo(*GroupOf(off), 0, time);
  index = (index + 1) % count;
  Ref<JuGuangDeng1> self(this);
  engine::tweens::FadeTo(*GroupOf(on), 1, time).OnComplete([self] {
    if (self) self->Step();
  });
}

// ---- MySpriteTail ----

void MySpriteTail::Start() {
  // By default copies go under the grandparent, so they stay behind when the sprite's parent
  // moves. A tailParent set in data is kept.
  if (!tailParent && transform().parent()) tailParent = transform().parent()->parent();
}

void MySpriteTail::Update() {
  if (!isPlaying) return;
  const engine::Vec3 here = transform().position();
  // Distance is measured from the place of the last copy, because lastPos changes only when one is
  // placed. Slow movement therefore adds up until it passes the threshold.
  if (engine::Vec3::Distance(here, lastPos) <= CoordinateConversion::UIDistance2World) return;
  Ref<LimitExec> limit = LimitExec::Instance();
  if (!limit || !limit->IsUsable(kLimitKey, interval, this)) return;
  lastPos = here;
  PlaceCopy();
}

Ref<engine::Transform> MySpriteTail::MakeCopy() {
  // The copy is created beside the sprite so that the size and local scale taken from it mean the
  // same. Moving it to the tail parent afterwards keeps its place and size in the world.
  Ref<engine::GameObject> go = engine::GameObject::Create(kCopyName, transform().parent());
  Ref<engine::RectTransform> rect = go->AddComponent<engine::RectTransform>();
  Ref<engine::Image> image = go->AddComponent<engine::Image>();
  if (auto own = GetComponent<engine::Image>()) image->set_sprite(own->sprite());
  if (auto ownRect = GetComponent<engine::RectTransform>())
    rect->set_sizeDelta(ownRect->sizeDelta());
  rect->set_localScale(transform().localScale());
  rect->SetParent(tailParent ? tailParent.get() : transform().parent(), true);
  // The copy lets pointer events through, and the group added here is what the trail fades later.
  go->AddComponent<engine::CanvasGroup>()->set_blocksRaycasts(false);
  return Ref<engine::Transform>(rect.get());
}

void MySpriteTail::PlaceCopy() {
  Ref<engine::Transform> copy;
  // Takes the oldest free copy and drops references whose object has been destroyed along the way;
  // a new copy is made once the list runs out.
  while (!copy && !tailItemList.empty()) {
    copy = tailItemList.front();
    tailItemList.erase(tailItemList.begin());
  }
  if (copy)
    GroupOf(copy)->set_alpha(1);
  else
    copy = MakeCopy();
  copy->set_position(transform().position());
  // The newest copy is drawn behind its siblings, including the older copies under the same
  // parent.
  copy->SetAsFirstSibling();
  tailItemUsingList.push_back(copy);
  Ref<MySpriteTail> self(this);
  // When the fade ends, the copy moves from the list in use to the free list. If it is no longer
  // listed as in use, it is not handed back, so it cannot enter the free list twice.
  MyWidget::Fade(copy, 0.0f, duration).OnComplete([self, copy] {
    if (!self || !copy) return;
    auto& using_ = self->tailItemUsingList;
    auto it = std::find(using_.begin(), using_.end(), copy);
    if (it == using_.end()) return;
    using_.erase(it);
    self->tailItemList.push_back(copy);
  });
}

void MySpriteTail::Stop() {
  isPlaying = false;
  // The loop takes pointers to the two lists so that clear empties the members themselves.
  // Afterwards the trail owns no copies and a later run builds new ones.
  for (auto* list : {&tailItemList, &tailItemUsingList}) {
    for (const auto& copy : *list) {
      if (!copy) continue;
      // A fade left running would finish before the copy goes and hand it back as free.
      if (auto g = copy->gameObject().GetComponent<engine::CanvasGroup>())
        engine::tweens::Kill(*g, false);
      engine::Destroy(copy->gameObject());
    }
    list->clear();
  }
}

// ---- Registration ----

static const auto kRegItemSelectEffectBG =
    engine::Register<ItemSelectEffectBG, engine::Behaviour>("ItemSelectEffectBG")
        .Method("ShowParticle", &ItemSelectEffectBG::ShowParticle)
        .Method("End", &ItemSelectEffectBG::End);

static const auto kRegItemSelectEffectBG2 =
    engine::Register<ItemSelectEffectBG2, engine::Behaviour>("ItemSelectEffectBG2")
        .Method("ShowParticle", &ItemSelectEffectBG2::ShowParticle);

static const auto kRegItemSelectEffectBtn =
    engine::Register<ItemSelectEffectBtn, engine::Behaviour>("ItemSelectEffectBtn")
        .Field("ShowOnParent", &ItemSelectEffectBtn::ShowOnParent)
        .Method("Click", &ItemSelectEffectBtn::Click);

static const auto kRegItemShowAnim =
    engine::Register<ItemShowAnim, engine::Behaviour>("ItemShowAnim")
        .Field("image", &ItemShowAnim::image)
        .Method("Show", &ItemShowAnim::Show);

static const auto kRegXuanZhongKuang =
    engine::Register<XuanZhongKuang, engine::Behaviour>("XuanZhongKuang")
        .Field("pos0", &XuanZhongKuang::pos0)
        .Field("pos1", &XuanZhongKuang::pos1)
        .Field("pos2", &XuanZhongKuang::pos2)
        .Field("pos3", &XuanZhongKuang::pos3)
        .Field("lizi", &XuanZhongKuang::lizi)
        .Field("time", &XuanZhongKuang::time)
        .Method("Play", &XuanZhongKuang::Play)
        .Method("Play1", &XuanZhongKuang::Play1)
        .Method("End", &XuanZhongKuang::End)
        .Method("Hide", &XuanZhongKuang::Hide);

static const auto kRegJuGuangDeng = engine::Register<JuGuangDeng, engine::Behaviour>("JuGuangDeng")
                                        .Field("deng0", &JuGuangDeng::deng0)
                                        .Field("deng1", &JuGuangDeng::deng1)
                                        .Method("Play", &JuGuangDeng::Play);

// lists and count can come from data, so a chase can be set up without Initialize; index is not
// registered and is clamped in Step.
static const auto kRegJuGuangDeng1 =
    engine::Register<JuGuangDeng1, engine::Behaviour>("JuGuangDeng1")
        .Field("parent", &JuGuangDeng1::parent)
        .Field("lists", &JuGuangDeng1::lists)
        .Field("time", &JuGuangDeng1::time)
        .Field("isPlay", &JuGuangDeng1::isPlay)
        .Field("count", &JuGuangDeng1::count)
        .Method("Initialize", &JuGuangDeng1::Initialize)
        .Method("Play", &JuGuangDeng1::Play);

static const auto kRegMySpriteTail =
    engine::Register<MySpriteTail, engine::Behaviour>("MySpriteTail")
        .Field("interval", &MySpriteTail::interval)
        .Field("duration", &MySpriteTail::duration)
        .Field("tailParent", &MySpriteTail::tailParent)
        .Field("tailItemList", &MySpriteTail::tailItemList)
        .Field("tailItemUsingList", &MySpriteTail::tailItemUsingList)
        .Field("isPlaying", &MySpriteTail::isPlaying)
        .Method("Play", &MySpriteTail::Play)
        .Method("Stop", &MySpriteTail::Stop);

}  // namespace game
