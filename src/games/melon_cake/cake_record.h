// The cake of the melon line: one record per layer, written under the melon's word when "lv4"
// ends and read back by the serving, eating and showcase scenes into their own pictures of the
// cake. Also the melon words and the split of the handbook's choice, shared by every melon scene.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

// The four melons, in handbook page order.
inline const std::array<std::string, 4> kMelonWords = {"hamigua", "xigua", "tiangua", "yangjiaomi"};

// The handbook's choice: melon word "_" variant.
struct MelonChoice {
  std::string melon;
  std::string variant;
};

// The choice split and checked: a known melon word, "_", and the variant "1" or "2". Anything
// else (empty, no "_", unknown word, other variant) is logged and gives nothing.
std::optional<MelonChoice> SplitMelonChoice(const std::string& currentGua);

// One layer record. Only ever made as a plain object; it does nothing in a scene.
class Item : public engine::Behaviour {
 public:
  static inline const std::string kCakeType = "current_dangao";
  static inline const std::string kDataErrorLog = "Data Error:";

  std::string typeName;
  std::string itemName;

  // "{" typeName "|" itemName "}".
  std::string ToJsonData() const;
  // Reads one record's text form; text around the braces is ignored. A text without "{", "|"
  // and "}" in that order is logged as a data error and leaves the record as it was.
  void FromJsonData(const std::string& text);
};

// The containers of one layer (or the pieces of one bite).
struct Dangao_list2 {
  using EngineRecord = void;
  std::vector<engine::Ref<engine::GameObject>> cengs3;
};

// On a picture of the cake: the containers of its layers, in record order.
class Dangao_list : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> cengs;
  std::vector<Dangao_list2> cengs2;
};

// On the cake to be eaten: its slices in eating order.
class Chi_list : public engine::Behaviour {
 public:
  std::vector<Dangao_list2> cengs2;
};

// The stored cake's records as texts (split at "&", empty pieces dropped).
std::vector<std::string> CakePieces(const std::string& melon);

// Called for each record applied to a container, before it is applied: the piece's position,
// whether the container is a batter layer, and the value.
using CakeLayerHook = std::function<void(int piece, bool batter, int value)>;

// Shows the cake stored under `melon` in every view: record i goes to layer i of each view
// (`cengs`, else `cengs2`, else the view is skipped). Records past a view's layers are skipped
// for that view, and a record without a decimal value keeps that layer's picture (both logged).
// No records: every picture stays as it is.
void LoadCake(const std::string& melon, const std::vector<engine::Ref<Dangao_list>>& views,
              const CakeLayerHook& onLayer = {});

// A batter container has exactly five children: child k + 1 shows batter kind k.
bool IsBatterContainer(const engine::GameObject& container);
// Shows value `n` in a layer container (activating it and giving it scale 1 when its x scale
// is 0); a value with no matching child leaves every child hidden.
void ApplyCakeLayer(engine::GameObject& container, int n);

}  // namespace game
