/*
 * Turns a stored cake back into pictures and checks the handbook's melon choice. LoadCake reads
 * the preference text under the melon's word, CakePieces cuts it at "&", Item parses a piece, and
 * the decimal value inside goes to ApplyCakeLayer for the layer with the same position in each
 * view. A piece's position is therefore its layer number, and nothing in the record itself names
 * the layer.
 */
#include "games/melon_cake/cake_record.h"

#include <algorithm>
#include <charconv>

#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace game {

namespace {

// The child count alone marks a batter container, so adding or removing a child in the scene
// changes how its value is read.
constexpr int kBatterChildren = 5;

// Takes plain digits only: "", "-1" and " 3" give nothing, while "007" gives 7. Digits too large
// for an int pass the first test and are refused by the from_chars error below.
std::optional<int> Decimal(const std::string& s) {
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::optional<MelonChoice> SplitMelonChoice(const std::string& currentGua) {
  // The split is at the first "_": "xigua_2" gives xigua and 2, while "xigua_1_2" gives the
  // variant "1_2", which is refused.
  const auto cut = currentGua.find('_');
  if (cut != std::string::npos) {
    MelonChoice c{currentGua.substr(0, cut), currentGua.substr(cut + 1)};
    const bool known =
        std::find(kMelonWords.begin(), kMelonWords.end(), c.melon) != kMelonWords.end();
    if (known && (c.variant == "1" || c.variant == "2")) return c;
  }
  engine::log::Error("melon choice \"" + currentGua + "\" is not a melon word, \"_\" and 1 or 2");
  return std::nullopt;
}

std::string Item::ToJsonData() const {
  return "{" + typeName + "|" + itemName + "}";
}

void Item::FromJsonData(const std::string& text) {
  const auto open = text.find('{');
  const auto bar = text.find('|');
  const auto close = text.find('}');
  // These are first occurrences, so "}{a|1}" is refused although a well-formed record follows the
  // stray brace.
  if (open == std::string::npos || bar == std::string::npos || close == std::string::npos ||
      bar < open || close < bar) {
    engine::log::Error(kDataErrorLog + text);
    return;
  }
  // For "{current_dangao|3}" the marks are at 0, 15 and 17, so the type is the 14 characters from
  // 1 and the value the one character at 16.
  typeName = text.substr(open + 1, bar - open - 1);
  itemName = text.substr(bar + 1, close - bar - 1);
}

std::vector<std::string> CakePieces(const std::string& melon) {
  const std::string text = engine::prefs::ReadString(melon);
  std::vector<std::string> pieces;
  std::size_t from = 0;
  // With "a&&b" (size 4), from runs 0, 2, 3, 5: the empty piece at 2 is dropped and 5 ends the
  // loop. A dropped piece moves the later ones up by one position, and so by one layer.
  while (from <= text.size()) {
    auto amp = text.find('&', from);
    if (amp == std::string::npos) amp = text.size();
    if (amp > from) pieces.push_back(text.substr(from, amp - from));
    from = amp + 1;
  }
  return pieces;
}

bool IsBatterContainer(const engine::GameObject& container) {
  return container.transform().childCount() == kBatterChildren;
}

void ApplyCakeLayer(engine::GameObject& container, int n) {
  if (!container.activeInHierarchy()) container.SetActive(true);
  engine::Transform& t = container.transform();
  if (t.localScale().x == 0) t.set_localScale({1, 1, 1});
  // Value 2 shows child 3 of a batter container but child 2 of another one. Batter child 0 stays
  // hidden for values from 0 up.
  const int shown = IsBatterContainer(container) ? n + 1 : n;
  for (int i = 0; i < t.childCount(); ++i)
    t.GetChild(i)->gameObject().SetActive(i == shown);
  // The range test must come before GetChild. Past it, a picture left at fill 0 is filled, since
  // it would be active yet invisible.
  if (IsBatterContainer(container) || shown < 0 || shown >= t.childCount()) return;
  if (auto image = t.GetChild(shown)->gameObject().GetComponent<engine::Image>())
    if (image->fillAmount() == 0) image->set_fillAmount(1);
}

void LoadCake(const std::string& melon, const std::vector<engine::Ref<Dangao_list>>& views,
              const CakeLayerHook& onLayer) {
  const std::vector<std::string> pieces = CakePieces(melon);
  if (pieces.empty()) return;
  Item record;
  for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
    record.FromJsonData(pieces[i]);
    const std::optional<int> value = Decimal(record.itemName);
    if (!value) {
      engine::log::Error("cake " + melon + ": record " + std::to_string(i) +
                         " has no decimal value, its layer keeps its picture");
      continue;
    }
    for (const auto& view : views) {
      if (!view) continue;
      std::vector<engine::GameObject*> targets;
      std::size_t layers = 0;
      if (!view->cengs.empty()) {
        layers = view->cengs.size();
        if (static_cast<std::size_t>(i) < layers)
          if (auto* c = view->cengs[i].get()) targets.push_back(c);
      } else if (!view->cengs2.empty()) {
        layers = view->cengs2.size();
        if (static_cast<std::size_t>(i) < layers) {
          const auto& entry = view->cengs2[i].cengs3;
          if (!entry.empty() && entry[0]) targets.push_back(entry[0].get());
          // A pair of containers takes the same value twice; with three or more in the entry, only
          // the first is changed.
          if (entry.size() == 2 && entry[1]) targets.push_back(entry[1].get());
        }
      } else {
        continue;
      }
      if (static_cast<std::size_t>(i) >= layers) {
        // The same line for every record past the layers, so that the log writes a long run of
        // them once, with its count.
        engine::log::Warning("cake " + melon + ": a record past the " + std::to_string(layers) +
                             " layers of " + view->name() + " is skipped");
        continue;
      }
      for (engine::GameObject* c : targets) {
        if (onLayer) onLayer(i, IsBatterContainer(*c), *value);
        ApplyCakeLayer(*c, *value);
      }
    }
  }
}

static const auto kRegItem = engine::Register<Item, engine::Behaviour>("Item")
                                 .Field("typeName", &Item::typeName)
                                 .Field("itemName", &Item::itemName);
static const auto kRegDangao_list2 =
    engine::Register<Dangao_list2>("Dangao_list2").Field("cengs3", &Dangao_list2::cengs3);
static const auto kRegDangao_list = engine::Register<Dangao_list, engine::Behaviour>("Dangao_list")
                                        .Field("cengs", &Dangao_list::cengs)
                                        .Field("cengs2", &Dangao_list::cengs2);
static const auto kRegChi_list =
    engine::Register<Chi_list, engine::Behaviour>("Chi_list").Field("cengs2", &Chi_list::cengs2);

}  // namespace game
