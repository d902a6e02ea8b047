// Pulling copies of items out of a scroll list: a drag across the list's scroll direction on a
// cell makes a copy of the cell's hidden template under the finger (a drag along it still
// scrolls). The copy follows the finger until the release and reports its start and end by
// by-name messages carrying itself, so that the scene decides what a drop means. A tap on a
// cell sends the list's click message for that cell.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"

namespace game {

// On a list cell: makes and starts a copy when a drag across the list starts on the cell.
class ScrollViewDragItemCreater : public engine::Behaviour {
 public:
  static inline const std::string kPrefabName = "prefab";
  static inline const std::string kNoTemplateLog = "ScrollViewDragItemCreater: no template on ";

  // The template of the copy; the cell's first child when unset.
  engine::Ref<engine::GameObject> prafeb;
  // Both are worked out from the list when the cell starts: a copy is made on a drag along an
  // axis the list does not scroll.
  bool isVerticalListener = true;
  bool isHorizontalListener = false;

  void HandleStageAction();
  // Scene authoring: the child "prefab" as template, with the cell's picture.
  void EditorInit();

 protected:
  void Start() override;
};

// On a copy (and on the cell's hidden template): follows the finger from its creation to the
// first release.
class ScrollViewDragItem : public engine::Behaviour {
 public:
  static inline const std::string kDropLog = "todo: changeItem";

  bool isActive = false;
  std::string groupId;
  MyMessage dragStartMsg;
  MyMessage dragEndMsg;

  // The copies that have started and are not destroyed: entries of copies destroyed since (by
  // a scene, with their scene, or otherwise) are dropped on every access, and each copy leaves
  // the register when it is destroyed.
  static const std::vector<engine::Ref<ScrollViewDragItem>>& ActiveScrollViewDragItems();
  // Destroys the copies of the group and drops them from the register.
  static void ClearGroup(const std::string& targetGroupId);

  void SetActive();
  void DragEnd();
  // A trigger listener for scenes: activates the target the copy is over.
  void InTrigger(engine::Vec3 position, engine::Ref<engine::GameObject> go);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::vector<engine::Ref<ScrollViewDragItem>>& Entries();
  static void Prune();
};

// On the list: hands its two messages to every cell's template, shows and hides the list, and
// turns plain cells into drag-out cells (scene authoring).
// The list set-ups below name each cell and its template with the scene-object tag of the saving
// subsystem, which sets this when it registers the tag; unset, nothing is tagged.
struct CellNameTag {
  static inline void (*set)(engine::GameObject& go, const std::string& name) = nullptr;
};

class ScrollViewWithDragCreateBtn2 : public engine::Behaviour {
 public:
  static inline const std::string kPrefabName = "prefab";
  static inline const std::string kNoCopyLog =
      "ScrollViewWithDragCreateBtn2: no ScrollViewDragItem in ";

  MyMessage clickMsg;
  // The cells' parent; the scroll view's content when unset.
  engine::Ref<engine::Transform> content;
  // The cells; the content's direct children when empty.
  std::vector<engine::Ref<engine::GameObject>> items;
  MyMessage dragStartMsg;
  MyMessage dragEndMsg;

  void Play();
  void Hide();
  void InitItem(const engine::Ref<engine::GameObject>& item);
  void InitPrefab(const engine::Ref<engine::GameObject>& parent,
                  const engine::Ref<engine::GameObject>& prefab);

 protected:
  void Start() override;
};

// The same list set-up for the older drag buttons, whose drop target is the list itself.
class ScrollViewWithDragCreateBtn : public engine::Behaviour {
 public:
  static inline const std::string kPrefabName = "prefab";

  MyMessage clickMsg;
  engine::Ref<engine::Transform> content;
  std::vector<engine::Ref<engine::GameObject>> items;

  void Play();
  void Hide();
  void InitItem(const engine::Ref<engine::GameObject>& item);
  void InitPrefab(const engine::Ref<engine::GameObject>& parent,
                  const engine::Ref<engine::GameObject>& prefab);
};

}  // namespace game
