/*
 * Handles the taps on the makeover stage's tabs, choice buttons, brushes and size slider. The
 * handlers fetch the level through Instance and keep the choice in its shared fields, so one tap
 * sets up the next. A tab opens its panel and resets brushes and slider; a choice button then
 * shows the child that bears its own name and hides that child's siblings. Shape, polish and
 * glitter taps depend on zhijiaSelected, from which the polish and glitter handlers find the
 * picture texture for the painter on that shape. Sticker and gem taps set tiezhiAndBaoshiTemp,
 * which the slider then scales.
 */
#include "games/nail_art/makeover_buttons.h"

#include <algorithm>
#include <array>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "games/nail_art/lv3_game_manager.h"
#include "games/nail_art/nail_painters.h"
#include "games/nail_art/nail_view.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/item_select_effect.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_move_anim.h"

namespace game {

using engine::GameObject;
using engine::Ref;

namespace {

const std::string kShapeEffect = "换指甲2";
const std::array<std::string, 3> kChangeEffects = {"换指甲", "换装1", "换装2"};
constexpr double kSlideTime = 1;
constexpr double kHintDelay = 0.7;

// Read afresh on each use instead of cached, and it may be null, so callers test the result before
// touching the level.
Ref<Lv3GameManager> Level() {
  return Lv3GameManager::Instance;
}

void Highlight(engine::Transform& button) {
  if (auto bg = ItemSelectEffectBG::Instance()) bg->Show(button);
}

void EffectAt(const GameObject& at, const std::string& name) {
  if (auto pm = ParticleManager::Instance()) pm->Show(at.transform().position(), name);
}

// The list content slides in from half its width to the left.
void SlideIn(engine::Transform* content) {
  // A missing content transform or one without a RectTransform just means no slide, which lets
  // callers pass the result of Find unchecked.
  auto rt = content ? content->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rt) return;
  // A slide still running ends at once first, so that a second tap slides from the list's own
  // place instead of from wherever the first slide had got to (which would leave it displaced).
  engine::tweens::Kill(*rt, true);
  // The resting place must be read after the running slide has been finished. With x = 0 and a
  // width of 800 the list starts at -400 and takes one second to return to 0; y is set to 0 as
  // well.
  const float x = rt->anchoredPosition().x;
  rt->set_anchoredPosition({x - rt->rect().width / 2, 0});
  engine::tweens::AnchorPosXTo(*rt, x, kSlideTime);
}

Ref<GameObject> SliderObject(const Lv3GameManager& level) {
  return level.slider ? Ref<GameObject>(&level.slider->gameObject()) : nullptr;
}

// The picture texture of an object's image, or none.
std::shared_ptr<engine::Texture> PictureOf(engine::Transform& t) {
  auto img = t.gameObject().GetComponent<engine::Image>();
  return img && img->sprite() ? img->sprite()->texture() : nullptr;
}

// zhijiaSelected becomes the shape shown on its own finger.
void ShownShape(Lv3GameManager& level) {
  // zhijiaSelected may still point at a shape that has since been hidden, so the search goes up to
  // its parent and takes the first active child, which can be the same object. If no child is
  // active the old selection stays.
  if (!level.zhijiaSelected) return;
  engine::Transform* holder = level.zhijiaSelected->transform().parent();
  if (!holder) return;
  for (engine::Transform* s : holder->children())
    if (s->gameObject().activeSelf()) {
      level.zhijiaSelected = Ref<GameObject>(&s->gameObject());
      return;
    }
}

// The sticker and gem size: the slider takes the chosen object's x scale, and opens once.
void ScaleChange(Lv3GameManager& level, bool& changeFlag) {
  // Done before the early return below, so that picking another sticker or gem while the slider is
  // already open still moves the slider to the new object's size. Callers must store the new
  // choice in tiezhiAndBaoshiTemp first, or the slider would take the size of the previous one.
  if (level.slider && level.tiezhiAndBaoshiTemp)
    level.slider->set_value(level.tiezhiAndBaoshiTemp->transform().localScale().x);
  if (level.isSliderShow) return;
  // changeFlag is the level's tiezhiChange or baoshichange, passed by reference; SliderValue
  // scales nothing unless one of the two is set.
  changeFlag = true;
  level.isSliderShow = true;
  // The hint hand is shown for the first opening only. It appears 0.7 seconds later, by which time
  // the level may be gone, hence the second test of the reference inside the callback.
  if (!level.sliderFirstShow) {
    level.sliderFirstShow = true;
    Ref<Lv3GameManager> self(&level);
    MyDelayCall::Run(kHintDelay, [self] {
      if (self) nail::SetActive(self->slider_hand, true);
    });
  }
  nail::Show(SliderObject(level));
}

}  // namespace

// ---- Tabs ---------------------------------------------------------------------------------

void UIClick::Start() {
  // A tab without a panel to open gets no listener and stays inert.
  if (!UIGO) return;
  auto button = GetComponent<engine::Button>();
  if (!button) {
    engine::log::Error("UIClick: " + name() + " has no button");
    return;
  }
  Ref<UIClick> self(this);
  button->onClick.AddListener([self] {
    if (self) self->UIClickListener();
  });
}

// Records that a tab has been visited, keyed by the object's name; other names change nothing. For
// jiezhi the flag is set first, so it is already true when CompleteBtnCheck2 runs.
void UIClick::UIClickCheck(const std::string& tab) {
  auto level = Level();
  if (!level) return;
  if (tab == "xingzhuang") level->xingzhuangClick = true;
  if (tab == "zhijiayou") level->zhijiayouClick = true;
  if (tab == "tiezhi") level->tiezhiClick = true;
  if (tab == "huawen") level->huawenClick = true;
  if (tab == "baoshi") level->baoshiClick = true;
  if (tab == "fense") level->fenseClick = true;
  if (tab == "wenshen") level->wenshenClick = true;
  if (tab == "jiezhi") {
    level->jiezhiClick = true;
    level->CompleteBtnCheck2();
  }
}

void UIClick::UIshow(const Ref<GameObject>& go) {
  if (!go) return;
  // An object with this text in its name is a group of panels, each with its own list, so every
  // child's list slides. Other panels hold a single list directly.
  if (go->name().find("指甲颜色") != std::string::npos) {
    for (engine::Transform* c : go->transform().children())
      SlideIn(c->Find("Viewport/Content"));
    return;
  }
  SlideIn(go->transform().Find("Viewport/Content"));
}

// The panel switch, sound and particles work even without a level; everything after the level test
// adjusts the shared brush, slider and button state.
void UIClick::UIClickListener() {
  auto level = Level();
  const std::string tab = name();
  UIClickCheck(tab);
  // All panels are closed before the tab's own is opened. In the reverse order a UIGO that is a
  // child of secondUI would be closed again at once.
  if (secondUI)
    for (engine::Transform* c : secondUI->transform().children())
      c->gameObject().SetActive(false);
  nail::SetActive(UIGO, true);
  UIshow(UIGO);
  MyPlaySound::SmallSuccess();
  ParticleManager::SmallSuccess(gameObject());
  if (!level) return;
  // The two painting tabs are left out here because each puts away only the other's brush: fense
  // hides the polish brushes and zhijiayou hides the glitter brush. Any other tab hides whichever
  // brush was picked last.
  if (tab != "fense" && tab != "zhijiayou") nail::SetActive(level->zhijiashuaTemp, false);
  if (tab == "fense" && level->zhijiashua)
    for (engine::Transform* b : level->zhijiashua->transform().children())
      if (b->gameObject().activeSelf()) b->gameObject().SetActive(false);
  if (tab == "zhijiayou") nail::SetActive(level->liangfenshua, false);
  if (tab != "tiezhi" && tab != "baoshi") {
    // Clearing isSliderShow matters as much as hiding the slider: ScaleChange returns early while
    // it is set, so the next sticker or gem would otherwise not bring the slider back.
    level->tiezhiChange = level->baoshichange = level->isSliderShow = false;
    if (auto s = SliderObject(*level); !nail::IsHidden(s)) nail::Hide(s);
  }
  if (tab == "tiezhi") level->tiezhiChange = true;
  if (tab == "baoshi") level->baoshichange = true;
  // The first tab tapped brings up the OK button of the open finger, and isBtnShow keeps later
  // tabs from showing it again. A zhijiaTemp named "2" gives k = 2; with no finger or another name
  // k is -1, for which OkButton returns none.
  if (!level->isBtnShow) {
    level->isBtnShow = true;
    const int k = level->zhijiaTemp ? Lv3GameManager::FingerIndex(level->zhijiaTemp->name()) : -1;
    nail::Show(level->OkButton(k));
  }
}

// ---- Choosing by name ---------------------------------------------------------------------

void ChoiceButton::Start() {
  Ref<ChoiceButton> self(this);
  // The button component is added when absent, so unlike a tab, a choice object needs none set up
  // beforehand.
  MethodExtensionForStage::GetOrAddComponent<engine::Button>(gameObject())
      ->onClick.AddListener([self] {
        if (self) self->Clicked();
      });
}

// Shows the child of holder that has this button's name and hides the others: button "3" leaves
// only child "3" visible. With no match all children end up hidden and the result is null, which
// callers take as a sign to skip effects and sound. If several children share the name, all are
// shown and the last is returned.
Ref<GameObject> ChoiceButton::Choose(const Ref<GameObject>& holder) {
  Highlight(transform());
  if (!holder) return nullptr;
  Ref<GameObject> chosen;
  for (engine::Transform* c : holder->transform().children()) {
    const bool match = c->gameObject().name() == name();
    c->gameObject().SetActive(match);
    if (match) chosen = Ref<GameObject>(&c->gameObject());
  }
  return chosen;
}

void ChoiceButton::RandomEffect(const GameObject& at) {
  // The bounds 0 and 3 go with the three names in kChangeEffects, so a change to that list's
  // length needs a change here too.
  EffectAt(at, kChangeEffects[static_cast<std::size_t>(engine::random::Range(0, 3))]);
}

void TiezhiClick::TiezhiClickListener() {
  auto level = Level();
  // Looked up on each tap because the level's holder belongs to the finger that is open at the
  // moment.
  tiezhi = level ? level->zhijiaTanchuTemp_tiezhi : nullptr;
  // A chosen object implies that level is set, since without a level the holder is null and Choose
  // returns null. The body can therefore use level without another test.
  if (auto chosen = Choose(tiezhi)) {
    // Must come before TiezhiScaleChange, which reads the slider's value from this object.
    level->tiezhiAndBaoshiTemp = chosen;
    RandomEffect(*chosen);
    TiezhiScaleChange();
    MyPlaySound::SmallSuccess();
  }
}

void TiezhiClick::TiezhiScaleChange() {
  if (auto level = Level()) ScaleChange(*level, level->tiezhiChange);
}

void BaoshiClick::BaoshiClickListener() {
  auto level = Level();
  baoshi = level ? level->zhijiaTanchuTemp_baoshi : nullptr;
  if (auto chosen = Choose(baoshi)) {
    // Stickers and gems share this one field, so the slider acts on whichever of the two was
    // chosen last.
    level->tiezhiAndBaoshiTemp = chosen;
    BaoshiScaleChange();
    MyPlaySound::SmallSuccess();
    RandomEffect(*chosen);
  }
}

void BaoshiClick::BaoshiScaleChange() {
  if (auto level = Level()) ScaleChange(*level, level->baoshichange);
}

// The choice here has no size setting, so tiezhiAndBaoshiTemp and the slider are left as they are.
void HuawenClick::HuawenClickListener() {
  auto level = Level();
  huawen = level ? level->zhijiaTanchuTemp_huawen : nullptr;
  if (auto chosen = Choose(huawen)) {
    RandomEffect(*chosen);
    MyPlaySound::SmallSuccess();
  }
}

void WenshenClick::WenshenClickListener() {
  auto level = Level();
  // This holder comes from the level directly and not from the open finger's close-up, because the
  // choice belongs to the whole hand.
  if (auto chosen = Choose(level ? level->wenshen : nullptr)) {
    RandomEffect(*chosen);
    MyPlaySound::SmallSuccess();
  }
}

void JiezhiClick::JiezhiClickListener() {
  auto level = Level();
  if (auto chosen = Choose(level ? level->jiezhi : nullptr)) {
    RandomEffect(*chosen);
    MyPlaySound::SmallSuccess();
  }
}

// ---- Nail shape -----------------------------------------------------------------------------

void ZhijiaxingzhuangClick::ZhijiaxingzhuangClickListener() {
  auto level = Level();
  // Cleared first so that a failed lookup does not leave the holder of a previously opened finger
  // in use.
  zhijiaxingzhuang = nullptr;
  if (level && level->zhijiaTanchuTemp)
    if (engine::Transform* t = level->zhijiaTanchuTemp->transform().Find("zhijiaxingzhuang"))
      zhijiaxingzhuang = Ref<GameObject>(&t->gameObject());
  Highlight(transform());
  MyPlaySound::SmallSuccess();
  // The order matters: ZhijiaHide closes all six colour panels and ZhiijayanseSelect then opens
  // the one for this shape. Swapped, the new panel would be closed straight away.
  ZhijiaHide(zhijiaxingzhuang);
  ZhiijayanseSelect(Ref<GameObject>(&gameObject()));
}

void ZhijiaxingzhuangClick::ZhijiaHide(const Ref<GameObject>& shapes) {
  auto level = Level();
  if (!shapes || !level) return;
  for (engine::Transform* c : shapes->transform().children()) {
    GameObject& shape = c->gameObject();
    const bool match = shape.name() == name();
    shape.SetActive(match);
    if (!match) continue;
    // Later polish and glitter taps start from this object to find the pictures and the painter.
    level->zhijiaSelected = Ref<GameObject>(&shape);
    EffectAt(shape, kShapeEffect);
    MyPlaySound::SmallSuccess();
  }
  for (const Ref<GameObject>* panel :
       {&level->zhijiayanse1, &level->zhijiayanse2, &level->zhijiayanse3, &level->zhijiayanse4,
        &level->zhijiayanse5, &level->zhijiayanse6})
    nail::SetActive(*panel, false);
}

void ZhijiaxingzhuangClick::ZhiijayanseSelect(const Ref<GameObject>& targetGO) {
  auto level = Level();
  if (!level || !targetGO) return;
  // Position in the array stands for the number in the button's name, so the panels must stay in
  // ascending order.
  const std::array<const Ref<GameObject>*, 6> panels = {&level->zhijiayanse1, &level->zhijiayanse2,
                                                        &level->zhijiayanse3, &level->zhijiayanse4,
                                                        &level->zhijiayanse5, &level->zhijiayanse6};
  const std::string& n = targetGO->name();
  // Accepts just the one-character names "1" to "6", which keeps the index within the array: "3"
  // gives index 2, so zhijiayanse3 opens, while "10" fails the length test and opens nothing.
  if (n.size() == 1 && n[0] >= '1' && n[0] <= '6') nail::SetActive(*panels[n[0] - '1'], true);
}

// ---- Polish and glitter -----------------------------------------------------------------

void ZhijiayanseClick::YanseClickListener() {
  auto level = Level();
  Highlight(transform());
  if (!level || !level->zhijiashua) return;
  engine::Transform& brushes = level->zhijiashua->transform();
  const int panelButtons = transform().parent() ? transform().parent()->childCount() : 0;
  // A panel with more buttons than brushes walks only the brushes that exist.
  const int count = std::min(panelButtons, brushes.childCount());
  if (panelButtons > brushes.childCount())
    engine::log::Warning("ZhijiayanseClick: the panel of " + name() + " has " +
                         std::to_string(panelButtons) + " buttons for " +
                         std::to_string(brushes.childCount()) + " brushes");
  for (int i = 0; i < count; ++i) {
    GameObject& brush = brushes.GetChild(i)->gameObject();
    if (brush.name() == name()) {
      brush.SetActive(true);
      if (auto jump = brush.GetComponent<UIJumpAnim>()) jump->PlayOneTime();
      // Stored before TuseDrawObj runs, since that method finds the picture by this brush's name.
      level->zhijiashuaTemp = Ref<GameObject>(&brush);
    } else {
      brush.SetActive(false);
    }
  }
  TuseDrawObj();
}

void ZhijiayanseClick::ZhijiaActiveCheck() {
  if (auto level = Level()) ShownShape(*level);
}

void ZhijiayanseClick::TuseDrawObj() {
  // Refreshes zhijiaSelected first, because the shape's name decides which set of pictures is
  // searched.
  ZhijiaActiveCheck();
  auto level = Level();
  if (!level || !level->yanseBase || !level->zhijiaSelected || !level->zhijiashuaTemp) return;
  const std::string& shape = level->zhijiaSelected->name();
  // Two lookups by name: the child of yanseBase named like the shape, then, within that child's
  // first child, the picture named like the brush. For shape "2" and brush "5" the texture of
  // picture "5" in set "2" goes to the Tuse painter on the shape's "tuse" layer. If the painter or
  // texture is missing, the painter keeps what it had.
  for (engine::Transform* s : level->yanseBase->transform().children()) {
    if (s->gameObject().name() != shape || s->childCount() < 1) continue;
    for (engine::Transform* pic : s->GetChild(0)->children()) {
      if (pic->gameObject().name() != level->zhijiashuaTemp->name()) continue;
      engine::Transform* layer = level->zhijiaSelected->transform().Find("tuse");
      auto painter = layer ? layer->gameObject().GetComponent<Tuse>() : nullptr;
      if (auto tex = PictureOf(*pic); painter && tex) painter->drawObj = tex;
      return;
    }
  }
}

void LiangfenClick::LiangfenClickListener() {
  auto level = Level();
  Highlight(transform());
  if (!level) return;
  nail::SetActive(level->liangfenshua, true);
  MyPlaySound::SmallSuccess();
  // Sharing zhijiashuaTemp with the polish brushes lets UIClickListener put the glitter brush away
  // when a tab other than the two painting ones is tapped.
  level->zhijiashuaTemp = level->liangfenshua;
  if (level->liangfenshua)
    if (auto jump = level->liangfenshua->GetComponent<UIJumpAnim>()) jump->PlayOneTime();
  TuseDrawObj();
}

void LiangfenClick::ZhijiaActiveCheck() {
  if (auto level = Level()) ShownShape(*level);
}

// Differs from the polish version in that one brush serves all the glitter buttons, so the picture
// is found by this button's own name and not the brush's. It also searches the set's "liangfen"
// child and feeds the Tuse2 painter on the "tuse2" layer, leaving the polish layer alone.
void LiangfenClick::TuseDrawObj() {
  ZhijiaActiveCheck();
  auto level = Level();
  if (!level || !level->yanseBase || !level->zhijiaSelected) return;
  const std::string& shape = level->zhijiaSelected->name();
  for (engine::Transform* s : level->yanseBase->transform().children()) {
    if (s->gameObject().name() != shape) continue;
    engine::Transform* glitter = s->Find("liangfen");
    if (!glitter) return;
    for (engine::Transform* pic : glitter->children()) {
      if (pic->gameObject().name() != name()) continue;
      engine::Transform* layer = level->zhijiaSelected->transform().Find("tuse2");
      auto painter = layer ? layer->gameObject().GetComponent<Tuse2>() : nullptr;
      if (auto tex = PictureOf(*pic); painter && tex) painter->drawObj = tex;
      return;
    }
    return;
  }
}

// ---- Slider and glitter brush -------------------------------------------------------------

void SliderChange::Start() {
  auto s = GetComponent<engine::Slider>();
  if (!s) {
    engine::log::Error("SliderChange: " + name() + " has no slider");
    return;
  }
  // Set before the listener is added, so this initial value does not run SliderValue with its
  // sound and its hiding of the hint hand.
  s->set_value(1);
  Ref<SliderChange> self(this);
  s->onValueChanged.AddListener([self](float v) {
    if (self) self->SliderValue(v);
  });
}

void SliderChange::SliderValue(float value) {
  auto level = Level();
  // Moving the slider shows that the hint has been understood, so the hand goes away.
  if (level) nail::SetActive(level->slider_hand, false);
  MyPlaySound::Play(kSound, 0);
  // The flags limit scaling to the sticker and gem tabs, as tiezhiAndBaoshiTemp keeps its last
  // object after another tab is opened. x and y get the same value, 1.5 giving (1.5, 1.5, 0),
  // which is why ScaleChange can read the size back from x alone.
  if (level && level->tiezhiAndBaoshiTemp && (level->tiezhiChange || level->baoshichange))
    level->tiezhiAndBaoshiTemp->transform().set_localScale({value, value, 0});
}

void LiangfenshuaJump::Awake() {
  // The game:: prefix is needed because the member of the same name hides the type inside this
  // class.
  UIJumpAnim = GetComponent<game::UIJumpAnim>();
}

void LiangfenshuaJump::OnEnable() {
  // The callback holds its own reference to the animation instead of this component, and tests it
  // after the half second in case it has gone. The jump is scheduled again at each enabling.
  Ref<game::UIJumpAnim> jump = UIJumpAnim;
  MyDelayCall::Run(0.5, [jump] {
    if (jump) jump->PlayOneTime();
  });
}

// These registrations run during static initialisation. The quoted names are plain strings,
// separate from the C++ identifiers, so renaming a class, field or method in code does not carry
// over to them.
static const auto kRegUIClick = engine::Register<UIClick, engine::Behaviour>("UIClick")
                                    .Field("UIGO", &UIClick::UIGO)
                                    .Field("secondUI", &UIClick::secondUI)
                                    .Method("UIClickListener", &UIClick::UIClickListener);
static const auto kRegZhijiaxingzhuangClick =
    engine::Register<ZhijiaxingzhuangClick, engine::Behaviour>("ZhijiaxingzhuangClick")
        .Method("ZhijiaxingzhuangClickListener",
                &ZhijiaxingzhuangClick::ZhijiaxingzhuangClickListener);
static const auto kRegZhijiayanseClick =
    engine::Register<ZhijiayanseClick, engine::Behaviour>("ZhijiayanseClick")
        .Method("YanseClickListener", &ZhijiayanseClick::YanseClickListener)
        .Method("TuseDrawObj", &ZhijiayanseClick::TuseDrawObj)
        .Method("ZhijiaActiveCheck", &ZhijiayanseClick::ZhijiaActiveCheck);
static const auto kRegLiangfenClick =
    engine::Register<LiangfenClick, engine::Behaviour>("LiangfenClick")
        .Method("LiangfenClickListener", &LiangfenClick::LiangfenClickListener)
        .Method("TuseDrawObj", &LiangfenClick::TuseDrawObj)
        .Method("ZhijiaActiveCheck", &LiangfenClick::ZhijiaActiveCheck);
static const auto kRegTiezhiClick =
    engine::Register<TiezhiClick, engine::Behaviour>("TiezhiClick")
        .Method("TiezhiClickListener", &TiezhiClick::TiezhiClickListener)
        .Method("TiezhiScaleChange", &TiezhiClick::TiezhiScaleChange);
static const auto kRegBaoshiClick =
    engine::Register<BaoshiClick, engine::Behaviour>("BaoshiClick")
        .Method("BaoshiClickListener", &BaoshiClick::BaoshiClickListener)
        .Method("BaoshiScaleChange", &BaoshiClick::BaoshiScaleChange);
static const auto kRegHuawenClick =
    engine::Register<HuawenClick, engine::Behaviour>("HuawenClick")
        .Method("HuawenClickListener", &HuawenClick::HuawenClickListener);
static const auto kRegWenshenClick =
    engine::Register<WenshenClick, engine::Behaviour>("WenshenClick")
        .Method("WenshenClickListener", &WenshenClick::WenshenClickListener);
static const auto kRegJiezhiClick =
    engine::Register<JiezhiClick, engine::Behaviour>("JiezhiClick")
        .Method("JiezhiClickListener", &JiezhiClick::JiezhiClickListener);
static const auto kRegSliderChange =
    engine::Register<SliderChange, engine::Behaviour>("SliderChange")
        .Method("SliderValue", &SliderChange::SliderValue);
static const auto kRegLiangfenshuaJump =
    engine::Register<LiangfenshuaJump, engine::Behaviour>("LiangfenshuaJump")
        .Field("UIJumpAnim", &LiangfenshuaJump::UIJumpAnim);

}  // namespace game
