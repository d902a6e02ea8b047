/*
 * Lets the player pick a colour and spread it over picture parts with a held pointer. Start wires
 * the buttons, Play opens the gate that Update checks each frame, and Update hands the pointer
 * position to PaintAt, which finds the parts underneath and passes them the chosen index. The
 * first part coloured raises a class-wide event, and each listening game answers it by ending its
 * hints. The counter and event are static, so games alive at the same time share them.
 */
#include "games/story/bucket_colouring.h"

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "interaction/pointer_down.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/physics2d.h"
#include "presentation/guide.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- YouQiTongGame ----

void YouQiTongGame::Start() {
  Ref<YouQiTongGame> self = this;
  for (std::size_t i = 0; i < ColorSelectBtns.size(); ++i) {
    // An empty entry is skipped without shifting the rest: with entry 1 missing, button 2 still
    // selects colour 2.
    if (!ColorSelectBtns[i]) continue;
    const int index = static_cast<int>(i);
    MethodExtensionForStage::GetOrAddComponent<PointerDown>(*ColorSelectBtns[i])
        ->trigger.AddListener([self, index] {
          if (self) self->SelectColor(index);
        });
  }
  // The cursor stays hidden until PaintAt first places it.
  SceneObjectTools::SetActive(dragItem, false);
  if (finBtn) {
    Ref<engine::Button> button = finBtn;
    finBtn->onClick.AddListener([self, button] {
      // The done button works once.
      if (button) button->onClick.RemoveAllListeners();
      if (self) self->Finish();
    });
  }
  // Resetting the shared counter lets the next colouring raise the event again, for other live
  // games too.
  changeColorCount = 0;
  // Removed when this game is destroyed: a later colouring must not reach a game that is gone.
  colorListener_ = changeColorEvent.AddListener([self] {
    if (self) self->ff();
  });
}

void YouQiTongGame::OnDestroy() {
  // Id 0 stands for no listener, so a game destroyed before Start has nothing to remove.
  if (colorListener_) changeColorEvent.RemoveListener(colorListener_);
  colorListener_ = 0;
}

void YouQiTongGame::Play() {
  isPlaying = true;
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show();
}

void YouQiTongGame::SelectColor(int index) {
  // Moves later hints from tiShiPos1 to tiShiPos2. Only the hint on show ends here; GuideIsOver
  // stays false, so hints go on until a part is coloured.
  colorSelected = true;
  colorIndex = index;
  Guide::Instance()->End();
}

void YouQiTongGame::ff() {
  GuideIsOver = true;
  Guide::Instance()->End();
}

void YouQiTongGame::Finish() {
  isPlaying = false;
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Hide();
  finEvent.Invoke();
}

void YouQiTongGame::ChangeColor() {
  ++changeColorCount;
  changeColorEvent.Invoke();
}

void YouQiTongGame::PaintAt(engine::Vec3 screen) {
  // The pointer is in screen units, while the cast and the cursor need world units.
  const engine::Vec3 world = CoordinateConversion::Screen2World(screen);
  for (const engine::RaycastHit2D& hit :
       engine::Physics2D::CircleCastAll({world.x, world.y}, kBrushRadius, {0, 0})) {
    // The cast has zero direction, so it acts as an overlap test around the point, and overlapping
    // parts all take the colour. Objects without a YouQiItem are passed over.
    if (!hit.collider) continue;
    engine::GameObject& go = hit.collider->gameObject();
    engine::log::Info(go.name());
    if (Ref<YouQiItem> item = go.GetComponent<YouQiItem>()) item->ChangeColor(colorIndex);
  }
  if (!dragItem) return;
  dragItem->gameObject().SetActive(true);
  dragItem->set_position({world.x, world.y, 0});
  // World z was just set to 0, but a parent with its own depth can still leave a local offset;
  // this last write decides.
  engine::Vec3 local = dragItem->localPosition();
  local.z = 0;
  dragItem->set_localPosition(local);
  if (Ref<engine::ParticleSystem> trail =
          dragItem->GetComponentInChildren<engine::ParticleSystem>())
    if (!trail->isPlaying()) trail->Play();
}

void YouQiTongGame::Update() {
  if (!isPlaying) return;
  // The default index of -1 blocks painting until a colour is picked.
  if (colorIndex >= 0) {
    if (engine::Input::GetMouseButton(0))
      PaintAt(engine::Input::mousePosition());
    else
      SceneObjectTools::SetActive(dragItem, false);
  }
  // GuideIsOver is tested first, so the limiter is not consulted once hints have ended.
  if (!GuideIsOver && LimitExec::Instance()->IsUsable(kGuideKey, kGuideInterval, this)) {
    const Ref<engine::Transform>& spot = colorSelected ? tiShiPos2 : tiShiPos1;
    if (spot) Guide::Instance()->CreateAt(spot);
  }
}

// ---- YouQiItem ----

void YouQiItem::Start() {
  for (const Ref<engine::Transform>& look : colorTrans)
    SceneObjectTools::SetActive(look, false);
}

void YouQiItem::ChangeColor(int colorIndex) {
  MyPlaySound::Play(kSound);
  // Shows one look and hides the others. With three looks, index 1 leaves only the second visible;
  // index 5 matches none and hides them all.
  for (std::size_t i = 0; i < colorTrans.size(); ++i)
    SceneObjectTools::SetActive(colorTrans[i], static_cast<int>(i) == colorIndex);
  // ChangeColor raises the count to 1, so later parts skip the event until a game's Start resets
  // it.
  if (YouQiTongGame::changeColorCount == 0) YouQiTongGame::ChangeColor();
}

// ---- Registration ----

static const auto kRegYouQiTongGame =
    engine::Register<YouQiTongGame, engine::Behaviour>("YouQiTongGame")
        .Field("colorIndex", &YouQiTongGame::colorIndex)
        .Field("ColorSelectBtns", &YouQiTongGame::ColorSelectBtns)
        .Field("dragItem", &YouQiTongGame::dragItem)
        .Field("finBtn", &YouQiTongGame::finBtn)
        .Field("tiShiPos1", &YouQiTongGame::tiShiPos1)
        .Field("tiShiPos2", &YouQiTongGame::tiShiPos2)
        .Field("GuideIsOver", &YouQiTongGame::GuideIsOver)
        .Field("colorSelected", &YouQiTongGame::colorSelected)
        .Field("isPlaying", &YouQiTongGame::isPlaying)
        .Field("finEvent", &YouQiTongGame::finEvent)
        .Method("Play", &YouQiTongGame::Play)
        .Method("SelectColor", &YouQiTongGame::SelectColor)
        .Method("ff", &YouQiTongGame::ff)
        .Method("Finish", &YouQiTongGame::Finish);

static const auto kRegYouQiItem = engine::Register<YouQiItem, engine::Behaviour>("YouQiItem")
                                      .Field("colorTrans", &YouQiItem::colorTrans)
                                      .Field("finEvent", &YouQiItem::finEvent)
                                      .Method("ChangeColor", &YouQiItem::ChangeColor)
                                      .Method("Finish", &YouQiItem::Finish);

}  // namespace game
