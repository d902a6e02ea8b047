// Page views: a carousel that snaps the item nearest its centre into place and scales every item
// by its distance from the centre, one click handler per item, a row of page dots, the panel that
// sets a carousel up with two arrows, and a two-tab switch between two carousels.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/material.h"
#include "platform/routine.h"
#include "platform/scroll_view.h"
#include "platform/texture.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class PageIndicator;

// What a page dot drives.
class IPage {
 public:
  virtual ~IPage() = default;
  virtual void ShowPage(int index) = 0;
};

// The carousel. Its motion is worked out late in each frame and depends on the frame rate: the
// content covers a share `pageDamp` of the remaining way each frame.
class CenterView : public engine::ScrollRect, public IPage, public engine::PointerUpHandler {
 public:
  static inline const std::string kGotoLog = "切换";

  engine::Ref<PageIndicator> pageIndicator;
  float pageDamp = 0.2f;
  float maxScale = 1;
  float minScale = 0.2f;
  bool clickItemToCenter = false;
  bool autoInit = true;
  engine::Event<> onScrollOver;
  engine::Event<> onPageChange;
  engine::Event<> onSelect;

  int totalPage() const { return m_totalPage; }
  int currentPage() const { return m_currentPage; }
  engine::Ref<engine::RectTransform> CenterItem() const { return m_centerItem; }
  void SetItem(engine::Ref<engine::RectTransform> rect) { m_centerItem = std::move(rect); }

  CenterView* Init();
  void GotoPage(int pageIndex, bool anim = true);
  void ShowPage(int index) override { GotoPage(index, true); }
  void NextPage();
  void PrevPage();
  bool HasNextPage() const { return m_currentPage < m_totalPage; }
  bool HasPrevPage() const { return m_currentPage > 0; }
  engine::Ref<engine::RectTransform> FindItemByIndex(int index) const;
  // Scales every item by its distance from the centre and draws the larger ones over the
  // smaller: what each frame of a drag or a snap does.
  void RescaleItems();

  void Rebuild(engine::CanvasUpdate phase) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void LateUpdate() override;

 private:
  struct Ranked {
    int key;    // the scale in hundredths
    int order;  // the sibling index before sorting, so equal scales keep their order
    engine::RectTransform* item;
  };
  void Reorder();
  // A repeated Init finds the items in drawing order; back in page order, each keeps its page.
  void RestorePageOrder();
  bool Accepts(const engine::PointerEventData& e, bool checkButton) const;
  int Axis() const { return horizontal ? 0 : 1; }
  void ShowIndicatorPage(int page);

  bool m_drag = false;
  engine::Vec2 m_end;
  float m_dragTime = 0;
  int m_totalPage = 0;
  int m_currentPage = 0;
  bool _enableUpdate = false;
  engine::Vec2 m_contentPos;
  std::vector<Ranked> m_all;
  engine::Ref<engine::RectTransform> m_centerItem;
  bool numbered_ = false;               // Init has numbered the items once
  std::vector<int> lisTail_, lisPrev_;  // scratch of Reorder
  std::vector<char> keep_;
};

// One item of a carousel, added by the view's Init.
class CenterViewItem : public engine::Behaviour, public engine::PointerClickHandler {
 public:
  int index = 0;
  bool clickToCenter = false;

  void OnPointerClick(engine::PointerEventData& e) override;
  bool operator<(const CenterViewItem& o) const { return index < o.index; }
};

// A row of page dots centred on its own object; a click on a dot shows that page.
class PageIndicator : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> defaultState;
  std::vector<std::shared_ptr<engine::Sprite>> selectedState;
  bool interactive = true;
  float space = 0;
  float m_PageItemWidth = 0;
  float m_PageItemHeight = 0;
  std::shared_ptr<engine::Material> material;
  int m_prevPage = 0;
  engine::Ref<engine::RectTransform> m_layer;

  // The view a dot click drives: a component that offers IPage.
  IPage* iPage() const;
  void set_iPage(const engine::Ref<engine::Component>& page) { m_IPage = page; }

  // One dot per page; both sprite lists need an entry per page.
  void Build(int count);
  void ShowPage(int pageIndex);
  void OnPageItemClick(engine::GameObject& dot);

 private:
  engine::Ref<engine::Component> m_IPage;
  std::vector<engine::Ref<engine::Image>> dots_;
};

// Sets the carousel below it up once the first frame is drawn, with a left and a right arrow.
class CenterViewPanel : public engine::Behaviour {
 public:
  static inline engine::Ref<CenterViewPanel> instance;

  int initPageIndex = 0;
  engine::Ref<engine::RectTransform> rect;
  engine::Ref<engine::GameObject> jt_zuo;
  engine::Ref<engine::GameObject> jt_you;

  // The left arrow (to the next page) shows while there is a next page, the right one from
  // page 1 on.
  void JianTou(int index);
  engine::Ref<CenterView> centerView() const { return _centerView; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine SetUp();
  engine::Ref<CenterView> _centerView;
};

// Two tabs that switch between the hero carousel and the monster carousel.
class Cartographie : public engine::Behaviour {
 public:
  static inline const std::string kMonsterTab = "CartographiePlane_Monster";
  static inline const std::string kHeroTab = "CartographiePlane_Hero";
  static inline const std::string kMonsterOn = "Sprites/怪物选中";
  static inline const std::string kMonsterOff = "Sprites/怪物未选中";
  static inline const std::string kHeroOn = "Sprites/英雄选中";
  static inline const std::string kHeroOff = "Sprites/英雄未选中";
  static inline const std::string kSoundKey = "Sound";
  static inline const std::string kMusicKey = "Music";

  // Declared, never set.
  static inline engine::Ref<Cartographie> intance;

  engine::Ref<engine::Button> CartographiePlane_Monster;
  engine::Ref<engine::Button> CartographiePlane_Hero;
  engine::Ref<engine::GameObject> Bg;
  engine::Ref<engine::GameObject> Bg_1;
  engine::Ref<engine::GameObject> CenterViewPanel;
  engine::Ref<engine::GameObject> CenterViewPanel_1;
  bool isMonster = false;

  void _Next(const engine::Ref<engine::Button>& btn);
  void Sound();
  void Music();
  void PlaySound() {}

 protected:
  void Start() override;
};

}  // namespace game
