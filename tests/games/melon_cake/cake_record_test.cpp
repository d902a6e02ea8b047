// The cake record's text form, its reader and the one loading rule of a saved cake.
#include "games/melon_cake/cake_record.h"

#include <gtest/gtest.h>

#include "games/melon_cake/melon_fixture.h"
#include "platform/log.h"

namespace {

using engine::GameObject;
using engine::Ref;
using game::Dangao_list;
using game::Item;

// The loading tests store a text under a melon's name with prefs, call LoadCake on views built by
// hand and read the active flags of the layer children. Each view layer is one container, and
// record i belongs to layer i.
class CakeRecordTest : public testing_support::MelonTest {
 protected:
  // A container of `n` children, child 0 shown as the editor leaves it.
  Ref<GameObject> Container(const std::string& name, int n) {
    auto c = Make(name, root());
    for (int i = 0; i < n; ++i) {
      auto child = MakeImage(name + "_" + std::to_string(i), c->transform());
      // Starting with child 0 on makes three outcomes distinct: a skipped record leaves {true,
      // false, false}, a shown value moves the flag, and a value without a matching child turns
      // every flag off.
      child->gameObject().SetActive(i == 0);
    }
    return c;
  }
  // It reads activeSelf, so the children of a container that is itself switched off still report
  // their own state.
  std::vector<bool> Shown(const Ref<GameObject>& c) {
    std::vector<bool> out;
    for (int i = 0; i < c->transform().childCount(); ++i)
      out.push_back(c->transform().GetChild(i)->gameObject().activeSelf());
    return out;
  }
  Ref<Dangao_list> View(const std::vector<Ref<GameObject>>& cengs) {
    auto view = Make("view", root())->AddComponent<Dangao_list>();
    view->cengs = cengs;
    return view;
  }
};

TEST_F(CakeRecordTest, ARecordReadsItsOwnTextFormAndRefusesMarkersMissingOrOutOfOrder) {
  Item item;
  item.typeName = "current_dangao";
  item.itemName = "3";
  EXPECT_EQ(item.ToJsonData(), "{current_dangao|3}");
  EXPECT_EQ(Item().ToJsonData(), "{|}");

  struct Case {
    std::string text;
    bool ok;
    std::string type, name;
  } cases[] = {
      {"{a|b}", true, "a", "b"}, {"xx{current_dangao|12}yy&", true, "current_dangao", "12"},
      {"{|}", true, "", ""},     {"a|b}", false, "", ""},
      {"{ab}", false, "", ""},   {"{a|b", false, "", ""},
      {"{a}", false, "", ""},    {"|{a}b", false, "", ""},  // "|" before "{"
      {"}{a|b", false, "", ""},                             // "}" before "{"
      {"{a}b|c", false, "", ""},                            // "}" before "|"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    log_.Clear();
    Item r;
    // The old values tell a refused text from an accepted empty one: "{a}" must leave "old" and
    // "7" alone, while "{|}" must overwrite both with empty strings.
    r.typeName = "old";
    r.itemName = "7";
    r.FromJsonData(c.text);
    EXPECT_EQ(r.typeName, c.ok ? c.type : "old");
    EXPECT_EQ(r.itemName, c.ok ? c.name : "7");
    // The error has to appear exactly when the text is refused. The log is cleared per case so
    // that an earlier message cannot satisfy this check.
    EXPECT_EQ(log_.Contains(engine::LogLevel::Error, "Data Error:" + c.text), !c.ok);
  }
}

TEST_F(CakeRecordTest, LoadingShowsEachRecordInItsLayerOfEveryView) {
  auto batter = Container("batter", 5);
  auto deco = Container("deco", 4);
  auto flat = Container("flat", 3);
  // A layer scaled to zero has to come back at scale 1, while the 0.5 of `half` below must survive
  // loading even though that layer is switched on.
  flat->transform().set_localScale({0, 0, 0});
  auto half = Container("half", 3);
  half->transform().set_localScale({0.5f, 0.5f, 0.5f});
  half->SetActive(false);
  // Child 3 is the one the second record picks. Emptying its picture first shows that loading
  // fills it again.
  deco->transform().GetChild(3)->gameObject().GetComponent<engine::Image>()->set_fillAmount(0);
  // The same value 3 lights child 4 of the five-child batter, whose child 0 is no batter look, but
  // child 3 of the four-child deco. The last two records light child 0 of `flat` and child 1 of
  // `half`.
  engine::prefs::SetString("xigua",
                           "{current_dangao|3}&{current_dangao|3}&{current_dangao|0}&"
                           "{current_dangao|1}&");
  auto first = View({batter, deco, flat, half});
  auto untouched = Make("plain", root())->AddComponent<Dangao_list>();
  std::vector<std::pair<int, bool>> seen;
  game::LoadCake("xigua", {first, untouched}, [&](int piece, bool isBatter, int value) {
    seen.push_back({piece, isBatter});
    EXPECT_GE(value, 0);
  });

  EXPECT_EQ(Shown(batter), (std::vector<bool>{false, false, false, false, true}));
  EXPECT_EQ(Shown(deco), (std::vector<bool>{false, false, false, true}));
  EXPECT_FLOAT_EQ(
      deco->transform().GetChild(3)->gameObject().GetComponent<engine::Image>()->fillAmount(), 1);
  EXPECT_EQ(Shown(flat), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(flat->transform().localScale().x, 1);
  EXPECT_TRUE(half->activeSelf());
  EXPECT_EQ(half->transform().localScale().x, 0.5f);
  EXPECT_EQ(Shown(half), (std::vector<bool>{false, true, false}));
  // The callback runs once per record, in stored order, and only piece 0 is reported as batter.
  EXPECT_EQ(seen,
            (std::vector<std::pair<int, bool>>{{0, true}, {1, false}, {2, false}, {3, false}}));
}

TEST_F(CakeRecordTest, LayerPairsTakeTheValueOnBothContainersOnlyWhenThereAreExactlyTwo) {
  auto a1 = Container("a1", 3), a2 = Container("a2", 3);
  auto b1 = Container("b1", 3);
  auto c1 = Container("c1", 3), c2 = Container("c2", 3), c3 = Container("c3", 3);
  engine::prefs::SetString("hamigua", "{current_dangao|2}&{current_dangao|2}&{current_dangao|2}&");
  auto view = Make("halves", root())->AddComponent<Dangao_list>();
  // Record i goes to entry i. The pair a1, a2 shows the value twice; the entries with one and
  // three containers show it on their first container only, so c2 and c3 keep child 0.
  view->cengs2 = {{{a1, a2}}, {{b1}}, {{c1, c2, c3}}};
  game::LoadCake("hamigua", {view});
  for (const auto& c : {a1, a2, b1, c1})
    EXPECT_EQ(Shown(c), (std::vector<bool>{false, false, true})) << c->name();
  for (const auto& c : {c2, c3})
    EXPECT_EQ(Shown(c), (std::vector<bool>{true, false, false})) << c->name();
}

TEST_F(CakeRecordTest, BadStoredTextsNeverReachPastALayerAndKeepLaterRecordsInPlace) {
  // A refused record keeps the value read before it. In "{c|1}&c|2}&" layer 1 therefore also shows
  // child 1, whereas in "{c}&{c|2}&" layer 0 has no earlier value and stays as built, and the 2
  // still lands on layer 1.
  struct Case {
    std::string name, text;
    std::vector<bool> layer0, layer1;
    std::string logged;
  } cases[] = {
      {"empty", "", {true, false, false}, {true, false, false}, ""},
      {"only separators", "&&", {true, false, false}, {true, false, false}, ""},
      {"more records than layers",
       "{c|1}&{c|2}&{c|1}&{c|0}&",
       {false, true, false},
       {false, false, true},
       "a record past the 2 layers of view is skipped"},
      {"bad first piece",
       "{c}&{c|2}&",
       {true, false, false},
       {false, false, true},
       "record 0 has no decimal value"},
      {"bad piece in the middle keeps the previous values",
       "{c|1}&c|2}&",
       {false, true, false},
       {false, true, false},
       "Data Error:c|2}"},
      {"not decimal",
       "{c|x}&{c|-1}&",
       {true, false, false},
       {true, false, false},
       "record 1 has no decimal value"},
      {"markers out of order",
       "}c|1{&{c|2}&",
       {true, false, false},
       {false, false, true},
       "Data Error:}c|1{"},
      {"no matching child hides all", "{c|9}&", {false, false, false}, {true, false, false}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    auto l0 = Container("l0", 3), l1 = Container("l1", 3);
    engine::prefs::SetString("tiangua", c.text);
    game::LoadCake("tiangua", {View({l0, l1})});
    EXPECT_EQ(Shown(l0), c.layer0);
    EXPECT_EQ(Shown(l1), c.layer1);
    // An empty `logged` only means that no message is looked for; such a case does not demand an
    // empty log.
    if (!c.logged.empty()) {
      EXPECT_TRUE(log_.Contains(c.logged)) << c.logged;
    }
    engine::DestroyImmediate(*l0);
    engine::DestroyImmediate(*l1);
  }
}

TEST_F(CakeRecordTest, TheChoiceSplitsIntoAKnownMelonAndVariantOrNothing) {
  auto ok = game::SplitMelonChoice("tiangua_2");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->melon, "tiangua");
  EXPECT_EQ(ok->variant, "2");
  // The refused choices cover a missing part on either side, an unknown melon, a variant out of
  // range, a third part and a capital letter.
  for (const char* bad :
       {"", "xigua", "xigua_", "_1", "pear_1", "xigua_3", "xigua_1_2", "Xigua_1"}) {
    log_.Clear();
    EXPECT_FALSE(game::SplitMelonChoice(bad)) << bad;
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "melon choice")) << bad;
  }
}

}  // namespace
