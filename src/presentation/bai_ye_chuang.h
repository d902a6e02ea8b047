// The picture reveal grid: a rectangle cut into tiles, each a raw image showing its own window of
// one picture, that grow from an edge until the whole picture stands; or first roll up or fade
// the present picture tile by tile and then grow a new one. Growth runs on game time, in the late
// update, after the grid's layout has been switched off so that tiles can change size in place.
// Back_ is a separate small close button.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/layout_groups.h"
#include "platform/routine.h"
#include "platform/texture.h"
#include "platform/ui_widgets.h"

namespace game {

// Columns (x) and rows (y) of a grid.
struct BaiYeChuangSize {
  using EngineRecord = void;
  int x = 0;
  int y = 0;
};

// One tile of the grid.
class BYCItem : public engine::Behaviour {
 public:
  // Seconds the tile stays hidden while its pivot and picture change.
  static constexpr double kPivotPause = 0.1;

  engine::Ref<engine::RawImage> raw;
  float playTime = 1;
  engine::Vec2 size{};
  engine::Vec2 uvXY{};
  engine::Vec2 uvWH{};
  engine::RoutineHandle cor;
  float moveSpeed = 0;
  bool left = false;
  bool down = false;
  bool heng = false;
  bool shu = false;
  bool backLeft = false;
  bool backDown = false;
  bool backHeng = false;
  bool backShu = false;
  float tim = 0;
  bool run = false;
  bool backRun = false;
  bool backRun1 = false;
  engine::Ref<engine::GridLayoutGroup> grid;
  std::shared_ptr<engine::Texture> nextT;

  void Init(engine::Vec2 _size, engine::Vec2 _uvXY, engine::Vec2 _uvWH,
            std::shared_ptr<engine::Texture> _tex);
  // Grows the tile from the pivot (x, y), horizontally with `xdo`, vertically with `ydo`.
  void Play(int x, int y, bool xdo, bool ydo, float speed);
  // The same after the present picture has rolled up (`rand`) or faded out, then with `nextTex`.
  // A tile still leaving its picture finishes that first.
  void Play(int x, int y, bool xdo, bool ydo, float speed, std::shared_ptr<engine::Texture> nextTex,
            bool rand);
  engine::Routine ResetPivotAnsyc();
  // A growth over `playTime` seconds by the same rules.
  engine::Routine PlayAnysc(bool x, bool y);

 protected:
  void LateUpdate() override;

 private:
  engine::RawImage* Raw();
  // Size and window for progress `t` with the given side and growth flags.
  void Shape(float t, bool fromRight, bool fromTop, bool grows, bool growsUp);
  void Empty();
  void StartPivot();
};

// The grid of tiles; sits on an object with a grid layout group and a rect transform.
class BaiYeChuang : public engine::Behaviour {
 public:
  // The layout stays on this long after a reveal begins, so the tiles take their cells first.
  static constexpr double kLayoutHold = 0.05;

  BaiYeChuangSize BSize;
  float speed = 1;
  engine::Ref<engine::GameObject> pre;
  bool needLoadStart = false;
  std::shared_ptr<engine::Texture> loadTex;
  engine::Ref<engine::GridLayoutGroup> group;
  engine::Ref<engine::RectTransform> rectTransform;
  std::vector<engine::Ref<engine::RawImage>> raws;
  std::vector<engine::Ref<BYCItem>> items;

  void SetIt();
  void ResetInfo();
  // Replaces the children with columns x rows copies of the tile template.
  void SetSize();
  void GetRaws();
  void SetTex();
  void SetTexSample(std::shared_ptr<engine::Texture> tex);
  void ClearTexs();
  void HideGroup();

  // Every tile grows from its left edge.
  void Play();
  // Every tile grows from its bottom edge.
  void PlayY();
  // Every other tile slides its picture in from the right; the others grow from the top-left.
  void PlayX();
  // Every tile rolls up or fades out (one choice for the grid), then grows with `tx`.
  void PlayX(std::shared_ptr<engine::Texture> tx);

 protected:
  void Awake() override;
#ifdef GAME_DEBUG_SHORTCUTS
  void Update() override;
#endif

 private:
  bool Own();
  void LayoutOn();
  void HoldLayout();
};

// Closes the panel two levels above its button.
class Back_ : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> Btn;

  void Click();

 protected:
  void Awake() override;
};

}  // namespace game
