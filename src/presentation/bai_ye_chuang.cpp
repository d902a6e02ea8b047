/*
 * Cuts one picture into a grid of tiles and animates them by changing a tile's size together with
 * the part of the picture it samples. The grid builds its children, collects their components and
 * hands out the picture windows; a reveal then switches the layout on, starts the tiles and
 * switches the layout off shortly after. Within a tile, Play records pivot and flags, a short
 * routine hides and prepares the image, and LateUpdate moves the progress value tim until the tile
 * is full or empty. SetSize, GetRaws and SetTex build on each other's results and run in that
 * order.
 */
#include "presentation/bai_ye_chuang.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/dev_components.h"
#include "core/object_tools.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"

namespace game {

namespace {
using engine::Color;
using engine::Ref;
using engine::Vec2;

void SetSizeOf(engine::RawImage& r, Vec2 s) {
  r.rectTransform().set_sizeDelta(s);
}

Color Transparent(Color c) {
  c.a = 0;
  return c;
}

// A fair coin for the reveals that pick a pattern at random.
bool Coin() {
  // The integer upper bound is exclusive, so the draw is 0 or 1.
  return engine::random::Range(0, 2) == 0;
}
}  // namespace

// ---- BYCItem ----

engine::RawImage* BYCItem::Raw() {
  if (!raw) raw = GetComponent<engine::RawImage>();
  return raw.get();
}

// Stores the full size and the picture window that Shape later scales. The tile is left at zero
// size, so nothing shows until a Play grows it. The three values are stored even when the raw
// image is missing.
void BYCItem::Init(Vec2 _size, Vec2 _uvXY, Vec2 _uvWH, std::shared_ptr<engine::Texture> _tex) {
  size = _size;
  uvXY = _uvXY;
  uvWH = _uvWH;
  engine::RawImage* r = Raw();
  if (!r) {
    engine::log::Error("BYCItem: no raw image on " + gameObject().name());
    return;
  }
  r->uvRect = {uvXY.x, uvXY.y, uvWH.x, uvWH.y};
  SetSizeOf(*r, {0, 0});
  engine::Transform* parent = transform().parent();
  grid = parent ? parent->gameObject().GetComponentInParent<engine::GridLayoutGroup>(true)
                : Ref<engine::GridLayoutGroup>();
  r->set_texture(std::move(_tex));
  // A raw image without a texture would draw as a plain coloured rectangle, so it is made
  // transparent; ResetPivotAnsyc restores the colour.
  if (!r->texture()) r->set_color(Transparent(r->color()));
}

// The pivot is the corner that stays put while the size changes, with 0 for left or bottom and 1
// for right or top. The flags left and down follow from it, so that the window is cut from the
// same side the tile grows from.
void BYCItem::Play(int x, int y, bool xdo, bool ydo, float speed) {
  moveSpeed = speed;
  if (engine::RawImage* r = Raw())
    r->rectTransform().set_pivot({static_cast<float>(x), static_cast<float>(y)});
  heng = xdo;
  shu = ydo;
  left = x == 1;
  down = y == 1;
  StartPivot();
}

void BYCItem::Play(int x, int y, bool xdo, bool ydo, float speed,
                   std::shared_ptr<engine::Texture> nextTex, bool rand) {
  // The new pivot, flags and picture are stored even when the tile is still leaving; the growth
  // that follows then uses these latest values.
  moveSpeed = speed;
  if (engine::RawImage* r = Raw())
    r->rectTransform().set_pivot({static_cast<float>(x), static_cast<float>(y)});
  heng = xdo;
  shu = ydo;
  nextT = std::move(nextTex);
  left = x == 1;
  down = y == 1;
  // A tile still leaving its picture finishes that first, then takes the new one.
  if (backRun || backRun1) return;
  // These flags make Shape reduce the height alone and keep the top part of the window: at tim
  // 0.25 the tile has a quarter of its height and shows the top quarter of its window.
  backLeft = false;
  backDown = true;
  backHeng = false;
  backShu = true;
  (rand ? backRun : backRun1) = true;
  // Leaving counts down from 1 to 0, the reverse of growth.
  tim = 1;
}

void BYCItem::StartPivot() {
  // One preparation routine at a time: a Play that comes during the pause changes pivot and flags
  // but does not restart the wait.
  if (!cor.running()) cor = StartRoutine(ResetPivotAnsyc());
}

engine::Routine BYCItem::ResetPivotAnsyc() {
  engine::RawImage* r = Raw();
  if (!r) co_return;
  r->set_enabled(false);
  // The picture changes while the image is disabled, so the swap is not seen. A null nextT keeps
  // the present texture. nextT is not cleared here, so later passes apply it again.
  if (nextT) r->set_texture(nextT);
  SetSizeOf(*r, {0, 0});
  // Undoes the zero alpha left by Awake, ClearTexs or a fade-out.
  r->set_color(Color::White());
  co_await engine::WaitSeconds{kPivotPause};
  // The image is looked up again because it may have gone during the wait.
  if (engine::RawImage* shown = Raw()) shown->set_enabled(true);
  run = true;
  cor = {};
}

// Scales size and window by the same share, so the picture is uncovered without stretching. With a
// width of 200, a window from 0.5 to 0.75, t 0.4, fromRight and grows, the tile is 80 wide and
// samples 0.65 to 0.75. With fromRight but not grows, the width stays full and the window slides
// from one tile further right back to its own place.
void BYCItem::Shape(float t, bool fromRight, bool fromTop, bool grows, bool growsUp) {
  engine::RawImage* r = Raw();
  if (!r) return;
  SetSizeOf(*r, {grows ? t * size.x : size.x, growsUp ? t * size.y : size.y});
  r->uvRect = {fromRight ? uvXY.x + (1 - t) * uvWH.x : uvXY.x,
               fromTop ? uvXY.y + (1 - t) * uvWH.y : uvXY.y, grows ? uvWH.x * t : uvWH.x,
               growsUp ? uvWH.y * t : uvWH.y};
}

// Resetting tim to 0 matters as much as the size, since the next growth counts up from it.
void BYCItem::Empty() {
  if (engine::RawImage* r = Raw()) SetSizeOf(*r, {0, 0});
  tim = 0;
}

void BYCItem::LateUpdate() {
  // moveSpeed is progress per second: 2 completes a growth in half a second. It has to be positive
  // for a phase to end.
  const float step = static_cast<float>(engine::Time::deltaTime()) * moveSpeed;
  if (run) {
    tim += step;
    if (tim >= 1) {
      // At t 1 the side offsets are zero, so the flags no longer matter and the tile gets its
      // exact full size and window, whatever the last step overshot.
      Shape(1, false, false, false, false);
      tim = 0;
      run = false;
    } else {
      Shape(tim, left, down, heng, shu);
    }
  }
  if (backRun) {
    tim -= step;
    if (tim <= 0) {
      Empty();
      backRun = false;
      // The growth is not started directly: StartPivot first hides the tile for the pause and
      // swaps the picture, then sets run.
      StartPivot();
    } else {
      Shape(tim, backLeft, backDown, backHeng, backShu);
    }
  }
  // Fading leaves size and window alone and changes the colour. tim may drop below 0 in the last
  // step, hence the clamp. Without a texture the colour stays as it is, but the countdown still
  // leads to the growth.
  if (backRun1) {
    tim -= step;
    engine::RawImage* r = Raw();
    if (r && r->texture())
      r->set_color(Color::Lerp(Color::Clear(), Color::White(), engine::mathf::Clamp01(tim)));
    if (tim <= 0) {
      Empty();
      backRun1 = false;
      StartPivot();
    }
  }
}

// Takes its sides from the left and down flags of the last Play. A playTime of 0 or less skips the
// loop and goes straight to the full tile.
engine::Routine BYCItem::PlayAnysc(bool x, bool y) {
  float elapsed = 0;
  while (elapsed < playTime) {
    Shape(playTime > 0 ? elapsed / playTime : 1, left, down, x, y);
    co_await engine::NextFrame{};
    elapsed += static_cast<float>(engine::Time::deltaTime());
  }
  Shape(1, false, false, false, false);
}

// ---- BaiYeChuang ----

void BaiYeChuang::Awake() {
  // Building comes first, so that the loop below also reaches the new tiles and hides them until
  // their first reveal.
  if (needLoadStart) SetIt();
  for (const Ref<engine::RawImage>& r : raws)
    if (r) r->set_color(Transparent(r->color()));
}

bool BaiYeChuang::Own() {
  if (!group) group = GetComponent<engine::GridLayoutGroup>();
  if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
  if (group && rectTransform) return true;
  engine::log::Error("BaiYeChuang: no grid layout group or rect transform on " +
                     gameObject().name());
  return false;
}

void BaiYeChuang::SetIt() {
  group = GetComponent<engine::GridLayoutGroup>();
  rectTransform = GetComponent<engine::RectTransform>();
  SetSize();
  GetRaws();
  SetTex();
}

void BaiYeChuang::ResetInfo() {
  SetSize();
  GetRaws();
  SetTex();
}

void BaiYeChuang::SetSize() {
  if (!Own()) return;
  // Checked before the children are destroyed, so a bad size leaves the old tiles in place. It
  // also keeps the divisions below away from zero.
  if (BSize.x < 1 || BSize.y < 1) {
    engine::log::Error("BaiYeChuang: bad grid size " + std::to_string(BSize.x) + " x " +
                       std::to_string(BSize.y) + " on " + gameObject().name());
    return;
  }
  MethodExtensionForTransform::DestoryAllChild(transform());
  const Vec2 area = rectTransform->sizeDelta();
  // An area of 800 by 400 with 4 columns and 2 rows gives cells of 200 by 200. SetTex later reads
  // this value as the tiles' full size.
  group->cellSize = {area.x / static_cast<float>(BSize.x), area.y / static_cast<float>(BSize.y)};
  group->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  group->constraintCount = BSize.x;
  if (!pre) {
    engine::log::Error("BaiYeChuang: no tile template on " + gameObject().name());
    return;
  }
  for (int i = 0; i < BSize.x * BSize.y; ++i)
    engine::Instantiate(*pre, &transform());
}

void BaiYeChuang::GetRaws() {
  raws.clear();
  items.clear();
  // There may be fewer children than cells, for instance when the template is missing.
  const int n = std::min(BSize.x * BSize.y, transform().childCount());
  for (int i = 0; i < n; ++i) {
    engine::GameObject& child = transform().GetChild(i)->gameObject();
    // A missing component is stored as a null entry, not skipped, so that an index in raws and
    // items still names the same cell. The loops over both lists test for null.
    raws.push_back(child.GetComponent<engine::RawImage>());
    items.push_back(child.GetComponent<BYCItem>());
  }
}

void BaiYeChuang::SetTex() {
  if (BSize.x < 1 || BSize.y < 1 || !Own()) return;
  const float cols = static_cast<float>(BSize.x);
  const float rows = static_cast<float>(BSize.y);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    // Index to cell, row by row: with 4 columns and 2 rows, tile 5 is column 1, row 1 and gets the
    // window origin (0.25, 0), while tile 1 gets (0.25, 0.5).
    const int c = static_cast<int>(i) % BSize.x;
    const int r = static_cast<int>(i) / BSize.x;
    // Rows count from the top, window origins from the bottom of the picture.
    items[i]->Init(group->cellSize,
                   {static_cast<float>(c) / cols, 1 - static_cast<float>(r + 1) / rows},
                   {1 / cols, 1 / rows}, loadTex);
  }
}

void BaiYeChuang::SetTexSample(std::shared_ptr<engine::Texture> tex) {
  // A null picture keeps the present one, which is still assigned to the tiles again. Their
  // windows do not change.
  if (tex) loadTex = std::move(tex);
  for (const Ref<engine::RawImage>& r : raws)
    if (r) r->set_texture(loadTex);
}

void BaiYeChuang::ClearTexs() {
  for (const Ref<engine::RawImage>& r : raws) {
    if (!r) continue;
    r->set_color(Transparent(r->color()));
    r->set_texture(nullptr);
  }
}

void BaiYeChuang::HideGroup() {
  // An enabled layout would set the tiles back to the cell size and undo what Shape does.
  if (group) group->set_enabled(false);
}

void BaiYeChuang::LayoutOn() {
  // Own looks up the components when they are not set yet, so a reveal also works on a grid that
  // did not go through SetIt.
  if (Own() && !group->enabled()) group->set_enabled(true);
}

// Cancelling first makes a new reveal restart the hold instead of being cut short by the previous
// one. The hold of 0.05 s is shorter than the tiles' pause of 0.1 s, so the layout is off before a
// plain growth begins.
void BaiYeChuang::HoldLayout() {
  CancelInvoke();
  Invoke("HideGroup", kLayoutHold);
}

void BaiYeChuang::Play() {
  LayoutOn();
  for (const Ref<BYCItem>& item : items)
    if (item) item->Play(0, 0, true, false, speed);
  HoldLayout();
}

void BaiYeChuang::PlayY() {
  LayoutOn();
  for (const Ref<BYCItem>& item : items)
    if (item) item->Play(0, 0, false, true, speed);
  HoldLayout();
}

void BaiYeChuang::PlayX() {
  LayoutOn();
  // The coin decides which of the two patterns the first tile gets.
  bool slide = Coin();
  for (const Ref<BYCItem>& item : items) {
    if (item) {
      if (slide)
        item->Play(1, 0, false, false, speed);
      else
        item->Play(0, 1, true, true, speed);
    }
    // Flipped for empty entries too, so the pattern depends on position. An odd number of columns
    // gives a checkerboard; an even number gives whole columns of one kind.
    slide = !slide;
  }
  HoldLayout();
}

void BaiYeChuang::PlayX(std::shared_ptr<engine::Texture> tx) {
  LayoutOn();
  // Drawn once before the loop, so all tiles leave in the same way.
  const bool rollUp = Coin();
  int x = 0;
  for (const Ref<BYCItem>& item : items) {
    // x alternates between 0 and 1, so neighbours grow from opposite edges, the first from its
    // left. With a null tx a tile leaves and grows back with the picture it already has.
    if (item) item->Play(x, 0, true, false, speed, tx, rollUp);
    x = 1 - x;
  }
  HoldLayout();
}

#ifdef GAME_DEBUG_SHORTCUTS
// Replays the reveals while a scene is being tried out.
void BaiYeChuang::Update() {
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Alpha1)) Play();
  if (Input::GetKeyDown(KeyCode::Alpha2)) PlayX();
  if (Input::GetKeyDown(KeyCode::Alpha3)) PlayY();
}
#endif

// ---- Back_ ----

void Back_::Awake() {
  if (!Btn) Btn = GetComponent<engine::Button>();
  if (!Btn) return;
  // The listener checks its reference before the call, since the button may outlive this
  // component.
  Ref<Back_> self(this);
  Btn->onClick.AddListener([self] {
    if (self) self->Click();
  });
}

void Back_::Click() {
  engine::Transform* parent = transform().parent();
  engine::Transform* panel = parent ? parent->parent() : nullptr;
  if (!panel) {
    engine::log::Error("Back_: no panel two levels above " + gameObject().name());
    return;
  }
  panel->gameObject().SetActive(false);
}

// ---- Registration ----

// The picture setter of the editor tools hands the grids their pictures.
static const bool kGridPictures = [] {
  // Runs during static initialisation, so the hook is set before the program's main code. A grid
  // asks for its picture by its sibling index and keeps its old one when there is none. Only
  // loadTex changes here; the tiles receive it at the next SetTex.
  SetTuPian::givePictureGrids =
      [](engine::GameObject& root,
         const std::function<std::shared_ptr<engine::Sprite>(int)>& pictureAt) {
        for (engine::Ref<BaiYeChuang>& grid : root.GetComponentsInChildren<BaiYeChuang>(true))
          if (auto sprite = pictureAt(grid->transform().GetSiblingIndex()))
            grid->loadTex = sprite->texture();
      };
  return true;
}();

static const auto kRegBaiYeChuangSize = engine::Register<BaiYeChuangSize>("BaiYeChuangSize")
                                            .Field("x", &BaiYeChuangSize::x)
                                            .Field("y", &BaiYeChuangSize::y);

// cor is left out because it refers to a live routine, not to a value.
static const auto kRegBYCItem = engine::Register<BYCItem, engine::Behaviour>("BYCItem")
                                    .Field("raw", &BYCItem::raw)
                                    .Field("playTime", &BYCItem::playTime)
                                    .Field("size", &BYCItem::size)
                                    .Field("uvXY", &BYCItem::uvXY)
                                    .Field("uvWH", &BYCItem::uvWH)
                                    .Field("moveSpeed", &BYCItem::moveSpeed)
                                    .Field("left", &BYCItem::left)
                                    .Field("down", &BYCItem::down)
                                    .Field("heng", &BYCItem::heng)
                                    .Field("shu", &BYCItem::shu)
                                    .Field("backLeft", &BYCItem::backLeft)
                                    .Field("backDown", &BYCItem::backDown)
                                    .Field("backHeng", &BYCItem::backHeng)
                                    .Field("backShu", &BYCItem::backShu)
                                    .Field("tim", &BYCItem::tim)
                                    .Field("run", &BYCItem::run)
                                    .Field("backRun", &BYCItem::backRun)
                                    .Field("backRun1", &BYCItem::backRun1)
                                    .Field("grid", &BYCItem::grid)
                                    .Field("nextT", &BYCItem::nextT);

// The cast picks the PlayX without a picture. HoldLayout invokes HideGroup by its name, so a
// rename has to change both strings.
static const auto kRegBaiYeChuang =
    engine::Register<BaiYeChuang, engine::Behaviour>("BaiYeChuang")
        .Field("BSize", &BaiYeChuang::BSize)
        .Field("speed", &BaiYeChuang::speed)
        .Field("pre", &BaiYeChuang::pre)
        .Field("needLoadStart", &BaiYeChuang::needLoadStart)
        .Field("loadTex", &BaiYeChuang::loadTex)
        .Field("group", &BaiYeChuang::group)
        .Field("rectTransform", &BaiYeChuang::rectTransform)
        .Field("raws", &BaiYeChuang::raws)
        .Field("items", &BaiYeChuang::items)
        .Method("SetIt", &BaiYeChuang::SetIt)
        .Method("ResetInfo", &BaiYeChuang::ResetInfo)
        .Method("SetSize", &BaiYeChuang::SetSize)
        .Method("GetRaws", &BaiYeChuang::GetRaws)
        .Method("SetTex", &BaiYeChuang::SetTex)
        .Method("ClearTexs", &BaiYeChuang::ClearTexs)
        .Method("HideGroup", &BaiYeChuang::HideGroup)
        .Method("Play", &BaiYeChuang::Play)
        .Method("PlayY", &BaiYeChuang::PlayY)
        .Method("PlayX", static_cast<void (BaiYeChuang::*)()>(&BaiYeChuang::PlayX));

static const auto kRegBack_ = engine::Register<Back_, engine::Behaviour>("Back_")
                                  .Field("Btn", &Back_::Btn)
                                  .Method("Click", &Back_::Click);

}  // namespace game
