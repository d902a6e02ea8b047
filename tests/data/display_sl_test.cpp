/*
 * Checks two ways of keeping a decorated scene in the preferences. DisplaySL stores which of a
 * fixed set of items are shown, plus the placement of stickers and gems, and switches the items of
 * another copy to match. SceneObjectSL stores a JSON record per placed object and builds the
 * objects again from templates of the same name. Each test saves, changes or replaces the scene,
 * then loads and compares, with the preferences as the only link between the two halves.
 */
#include "data/display_sl.h"

#include "data/data_fixture.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/ui_widgets.h"

using namespace game;
namespace prefs = engine::prefs;

namespace {

// Every finger is built with the same key and the same item names, so what one saves another can
// load, whatever canvas name it is given.
class DisplaySLTest : public data_tests::DataTest {
 protected:
  // A finger with three decorations: a plain item, a sticker and a gem.
  engine::Ref<DisplaySL> Finger(const char* name) {
    auto canvas = MakeCanvas(name);
    auto holder = MakeRect("items", canvas->transform());
    // The order matters: the tests address the items by position, 0 for hua, 1 for tiezhi_1 and 2
    // for baoshi_1, and the saved indices are these positions.
    for (const char* item : {"hua", "tiezhi_1", "baoshi_1"})
      MakeRect(item, *holder);
    auto sl = canvas->gameObject().AddComponent<DisplaySL>();
    // The key and the parents are set before Init, and the items are used only after it.
    sl->keyName = "damuzhiSave";
    sl->displayParents = {holder};
    sl->Init();
    return sl;
  }
  std::vector<bool> Shown(const DisplaySL& sl) {
    std::vector<bool> out;
    // Reads each item's own active flag, in item order, so a whole state can be compared as one
    // vector.
    for (const auto& t : sl.displayItems)
      out.push_back(t->gameObject().activeSelf());
    return out;
  }
};

TEST_F(DisplaySLTest, ShownItemsAndPlacedStickersComeBackInAFreshCopy) {
  auto sl = Finger("a");
  sl->displayItems[1]->gameObject().SetActive(false);
  sl->displayItems[2]->set_localPosition({3, 4, 0});
  sl->displayItems[2]->set_localScale({2, 2, 1});
  sl->Save();
  // Item 1 is hidden, so indices 0 and 2 remain, each followed by a bar. The gem's placement goes
  // under separate keys made of the save key, the item name and a suffix such as px.
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "0|2|");
  EXPECT_FLOAT_EQ(prefs::GetFloat("damuzhiSavebaoshi_1px"), 3);

  // The new copy starts with all three items shown, so Load has to hide the sticker as well as
  // place the gem.
  auto fresh = Finger("b");
  fresh->displayItems[0]->set_localPosition({9, 9, 0});
  fresh->Load();
  EXPECT_EQ(Shown(*fresh), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(fresh->displayItems[2]->localPosition(), (engine::Vec3{3, 4, 0}));
  EXPECT_EQ(fresh->displayItems[2]->localScale(), (engine::Vec3{2, 2, 1}));
  // A plain item keeps its own place.
  EXPECT_EQ(fresh->displayItems[0]->localPosition(), (engine::Vec3{9, 9, 0}));
  EXPECT_TRUE(fresh->DisplayCheck("anything"));
}

TEST_F(DisplaySLTest, FadedItemsAreNotSavedAndAnEmptyRecordRestoresNothing) {
  auto sl = Finger("a");
  // The two alphas lie on either side of the limit: an active item at 0.85 is left out of the
  // record, one at 0.9 is kept, which gives index 1 alone.
  sl->displayItems[0]->gameObject().AddComponent<engine::CanvasGroup>()->set_alpha(0.85f);
  sl->displayItems[1]->gameObject().AddComponent<engine::CanvasGroup>()->set_alpha(0.9f);
  sl->displayItems[2]->gameObject().SetActive(false);
  sl->Save();
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "1|");
  sl->displayItems[1]->gameObject().SetActive(false);
  sl->Save();
  // Saving with no item to record still writes the key. The Load below then leaves the items as
  // they are: the first stays shown and the others stay hidden.
  EXPECT_TRUE(prefs::HasKey("damuzhiSave"));
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "");
  sl->displayItems[0]->gameObject().SetActive(true);
  sl->Load();
  EXPECT_EQ(Shown(*sl), (std::vector<bool>{true, false, false}));
  // With this off the record holds item names instead of indices. The fade rule still applies, so
  // hua appears only once its alpha is back at 1.
  sl->saveWithIndex = false;
  sl->Save();
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "");
  sl->displayItems[2]->gameObject().SetActive(true);
  sl->displayItems[0]->gameObject().GetComponent<engine::CanvasGroup>()->set_alpha(1);
  sl->Save();
  EXPECT_EQ(prefs::GetString("damuzhiSave"), "hua|baoshi_1|");
}

TEST_F(DisplaySLTest, ALayoutIsSavedAsRecordsAndRebuiltFromItsTemplates) {
  auto canvas = MakeCanvas("Canvas");
  auto templates = MakeRect("templates", canvas->transform());
  for (const char* n : {"chair", "lamp"})
    MakeRect(n, *templates);
  auto room = MakeRect("room", canvas->transform());
  auto sl = canvas->gameObject().AddComponent<SceneObjectSL>();
  sl->itemParent = room;
  sl->prefabs = {&templates->Find("chair")->gameObject(), &templates->Find("lamp")->gameObject()};
  struct Placed {
    const char* tpl;
    engine::Vec3 pos, angle, scale;
  } placed[] = {{"chair", {10, 20, 0}, {0, 0, 30}, {1, 1, 1}},
                {"lamp", {-5, 0, 0}, {0, 0, 0}, {2, 2, 1}},
                {"chair", {0, -40, 0}, {0, 0, -90}, {0.5f, 0.5f, 1}}};
  for (const auto& p : placed) {
    // Objects are made through the same call that takes a stored record, then tagged with their
    // template's name before Save.
    auto go = sl->Json2SceneObject(SceneObjectInfoJson{p.tpl, p.pos, p.angle, p.scale}.ToJson());
    ASSERT_TRUE(go);
    go->AddComponent<SceneObjectInfo>()->valueName = p.tpl;
  }
  sl->Save();
  const std::string record = prefs::GetString("SceneObjectSLKey");
  // The record serializer's JSON: the four keys in order, each vector as x, y, z.
  engine::JsonNode first = engine::JsonNode::Parse(record.substr(0, record.find("|$|")));
  EXPECT_EQ(first.Keys(),
            (std::vector<std::string>{"name", "localPos", "localAngle", "localScale"}));
  EXPECT_EQ(first["localPos"].Keys(), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(first["name"].ToString(), "chair");
  EXPECT_DOUBLE_EQ(*first["localPos"]["y"].AsDouble(), 20);
  // Three objects give three separators, so one follows the last record too.
  EXPECT_EQ(std::count(record.begin(), record.end(), '$'), 3);

  // The saved objects are destroyed and an empty parent takes their place, so the children counted
  // after Load can only come from the record.
  engine::DestroyImmediate(room->gameObject());
  sl->itemParent = MakeRect("room2", canvas->transform());
  sl->Load();
  ASSERT_EQ(sl->itemParent->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    engine::Transform* t = sl->itemParent->GetChild(i);
    EXPECT_EQ(t->gameObject().name(), placed[i].tpl);
    EXPECT_NEAR(engine::Vec3::Distance(t->localPosition(), placed[i].pos), 0, 1e-3);
    EXPECT_NEAR(engine::Vec3::Distance(t->localScale(), placed[i].scale), 0, 1e-3);
    // Angles read back from 0 to 360, so the saved -90 is compared as 270.
    EXPECT_NEAR(t->localEulerAngles().z,
                placed[i].angle.z < 0 ? placed[i].angle.z + 360 : placed[i].angle.z, 1e-2);
  }
  // Loading twice makes the objects twice; a record whose template is gone is skipped.
  sl->prefabs.pop_back();
  // The first Load made three objects; without the lamp template this one adds only the two
  // chairs, giving five.
  sl->Load();
  EXPECT_EQ(sl->itemParent->childCount(), 5);
  EXPECT_TRUE(log_.Contains("找不到预制件:lamp"));
}

// A saved number beyond a float (or beyond any JSON reader) never places an object: the record is
// refused with a log and the object keeps the place its template gives it.
TEST_F(DisplaySLTest, ANonFiniteSavedPlacementIsRefused) {
  auto canvas = MakeCanvas("Canvas");
  auto chair = MakeRect("chair", canvas->transform(), {7, 7});
  // The tilt shows whether a record was applied: every record here gives another angle, so 45 can
  // only come from the template.
  chair->set_localEulerAngles({0, 0, 45});
  auto room = MakeRect("room", canvas->transform());
  auto sl = canvas->gameObject().AddComponent<SceneObjectSL>();
  sl->itemParent = room;
  sl->prefabs = {&chair->gameObject()};
  struct Case {
    const char* pos;
    const char* angle;
    const char* scale;
    bool made;    // an object is made at all
    bool placed;  // with the saved placement
    const char* log;
  };
  // The largest float is about 3.403e38, so 3.4e38 fits while 3.5e38 and 1e39 do not, though a
  // double holds them. 1e309 is beyond a double too, and then no object is made at all.
  const Case cases[] = {
      {"1e39", "0", "1", true, false, "the saved localPos of chair is not a finite number"},
      {"0", "-1e39", "1", true, false, "the saved localAngle of chair is not a finite number"},
      {"0", "0", "3.5e38", true, false, "the saved localScale of chair is not a finite number"},
      {"3.4e38", "0", "1", true, true, ""},
      {"1e309", "0", "1", false, false, "a stored object is not a record"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pos + std::string(" ") + c.angle + " " + c.scale);
    // Clearing the log keeps a message from an earlier case from satisfying this one.
    log_.Clear();
    const std::string json = std::string(R"({"name":"chair","localPos":{"x":)") + c.pos +
                             R"(,"y":2,"z":0},"localAngle":{"x":0,"y":0,"z":)" + c.angle +
                             R"(},"localScale":{"x":1,"y":)" + c.scale + R"(,"z":1}})";
    EXPECT_EQ(SceneObjectInfoJson::FromJson(json).has_value(), c.placed);
    auto go = sl->Json2SceneObject(json);
    ASSERT_EQ(static_cast<bool>(go), c.made);
    if (*c.log) {
      EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, c.log));
    }
    if (!go) continue;
    const engine::Transform& t = go->transform();
    if (c.placed) {
      EXPECT_FLOAT_EQ(t.localPosition().x, 3.4e38f);
      continue;
    }
    // Each record has a y of 2, so a y of 0 shows that a refused record is not applied in part,
    // even when only its angle or scale is out of range.
    EXPECT_EQ(t.localPosition(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(t.localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_NEAR(t.localEulerAngles().z, 45, 1e-3);
    engine::DestroyImmediate(*go);
  }
}

}  // namespace
