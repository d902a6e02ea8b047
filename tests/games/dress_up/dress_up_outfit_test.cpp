// The outfit kept between visits, through the preference store and PNG files in the test's own
// persistent folder.
#include <filesystem>

#include "core/my_widget.h"
#include "data/texture_sl.h"
#include "games/dress_up/dress_up_fixture.h"
#include "platform/folders.h"
#include "platform/prefs.h"
#include "platform/ui_widgets.h"

namespace dress_up_test {
namespace {

namespace prefs = engine::prefs;
namespace fs = std::filesystem;

// Builds small dressing models piece by piece, saves or loads their outfit, and compares the
// stored strings and the pieces' shown state with what is expected. Model puts a1 and b2 on, and
// the four piece members point at the model built last, so a test that builds several destroys one
// before making the next. In the stored text each worn piece is a record such as {a|a1} closed by
// an ampersand, type before item.
class DressUpOutfitTest : public DressUpTest {
 protected:
  // Types a and b with two items each, a1 and b2 worn.
  template <class S>
  Ref<S> Model(const std::string& name = "Model") {
    auto s = MakeSystem<S>(name);
    ga_ = Group(*s, "_a");
    gb_ = Group(*s, "_b");
    a1_ = Piece(*s, *ga_, "a", "a1", true);
    a2_ = Piece(*s, *ga_, "a", "a2");
    b1_ = Piece(*s, *gb_, "b", "b1");
    b2_ = Piece(*s, *gb_, "b", "b2", true);
    return s;
  }
  // A picture saver under the system on an image with a small picture.
  Ref<Texture2DSL> Saver(DressUpSystemBase& s, const std::string& picName, bool active = true) {
    auto image = MakeImage(picName, s.transform(), {}, {4, 4});
    auto tex = Texture::Create(4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x)
        tex->SetPixel32(x, y, {200, 10, 10, 255});
    tex->Apply();
    image->set_sprite(Sprite::Create(tex, Rect(0, 0, 4, 4)));
    auto saver = image->gameObject().AddComponent<Texture2DSL>();
    saver->picName = picName;
    // Deactivated last, with sprite and saver already in place, so a hidden saver still has a
    // picture to write.
    image->gameObject().SetActive(active);
    return saver;
  }
  static bool Picture(const std::string& name) {
    return fs::exists(folders::Persistent() / (name + ".png"));
  }

  Ref<Transform> ga_, gb_;
  Ref<DressUpDataItem> a1_, a2_, b1_, b2_;
};

// Type b has two pieces worn, b2 and b3. The outfit string keeps both records, but the key "b"
// holds a single value, so the later piece decides it.
TEST_F(DressUpOutfitTest, TheThirdVariantWritesTheOutfitTheTypeKeysAndTheCanvasRecords) {
  auto s = Model<DressUpSystemCreate3>();
  auto b3 = Piece(*s, *gb_, "b", "b3", true);  // a later piece of the same type
  auto canvas = BrushCanvas("yanying", {"pink"});
  canvas->imageCanvas->gameObject().AddComponent<Texture2DSL>()->picName = "yanying_pic";
  canvas->isSave_completeness = true;
  // The null entry stands after the canvas, and the save has to get past it.
  s->brushChangeList = {canvas, nullptr};
  Step();
  canvas->Play();
  // These two fields, set by hand, supply the {yanying|pink} record that "Test" holds after the
  // outfit; "DressUpData" itself stays free of it.
  canvas->current_typeName = "yanying";
  canvas->current_itemName = "pink";
  s->SaveData();
  EXPECT_EQ(prefs::GetString("DressUpData"), "{a|a1}&{b|b2}&{b|b3}&");
  EXPECT_EQ(prefs::GetString("a"), "a1");
  EXPECT_EQ(prefs::GetString("b"), "b3") << "the later piece of the type";
  EXPECT_EQ(prefs::GetString("Test"), "{a|a1}&{b|b2}&{b|b3}&{yanying|pink}&");
  EXPECT_EQ(prefs::GetString("yanying"), "pink");
  EXPECT_TRUE(Picture("yanying_pic"));
  (void)b3;
}

TEST_F(DressUpOutfitTest, TheSecondVariantWritesTheOutfitAndPrefixesItsPicturesOnce) {
  auto s = Model<DressUpSystemCreate2>();
  auto shown = Saver(*s, "face");
  auto hidden = Saver(*s, "hidden", false);
  auto named = Saver(*s, "DressUpData_own");
  Step();
  s->SaveData();
  EXPECT_EQ(prefs::GetString("DressUpData"), "{a|a1}&{b|b2}&");
  // HasKey shows that nothing was written at all, not even an empty string.
  EXPECT_FALSE(prefs::HasKey("Test"));
  EXPECT_FALSE(prefs::HasKey("a")) << "no type keys";
  // The second save meets names that already carry the prefix: "face" became "DressUpData_face" in
  // the first one and has to stay so.
  s->SaveData();
  EXPECT_EQ(shown->picName, "DressUpData_face") << "prefixed once over two saves";
  EXPECT_EQ(hidden->picName, "DressUpData_hidden");
  EXPECT_EQ(named->picName, "DressUpData_own");
  for (const char* file : {"DressUpData_face", "DressUpData_hidden", "DressUpData_own"})
    EXPECT_TRUE(Picture(file)) << file;
  EXPECT_FALSE(Picture("DressUpData_DressUpData_face"));
}

TEST_F(DressUpOutfitTest, PiecesNotFullyShownAreLeftOutAndEmptyEntriesSkipped) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "saveTypes set" : "all types");
    auto s = Model<DressUpSystemCreate3>(typed ? "typed" : "all");
    auto gc = Group(*s, "_c");
    auto half = Piece(*s, *gc, "c", "c1", true);
    // Both c1 and d1 are active objects, yet neither counts as worn: c1 is half revealed and d1
    // sits in a group faded to 0. The typed pass lists c and d in saveTypes, so there only their
    // display state can keep them out, while b is dropped by its type.
    Reveal(half)->completion = 0.5f;
    auto gd = Group(*s, "_d");
    Piece(*s, *gd, "d", "d1", true);
    MyWidget::FadeImmediate(gd, 0);
    s->entityDataList.insert(s->entityDataList.begin() + 1, nullptr);
    if (typed) s->saveTypes = {"a", "c", "d"};
    Step();
    s->SaveData();
    EXPECT_EQ(prefs::GetString("DressUpData"), typed ? "{a|a1}&" : "{a|a1}&{b|b2}&");
    Destroy(s->gameObject());
    Step();
  }
}

TEST_F(DressUpOutfitTest, LoadingSkipsEmptyEntriesOtherTypesAndMalformedRecords) {
  // The four flags are the expected state after loading. The model starts with a1 and b2 on, so
  // false, true for type a means that the record changed it.
  struct Case {
    const char* stored;
    std::vector<std::string> loadTypes;
    bool a1, a2, b1, b2;
  };
  const Case cases[] = {
      {"{a|a2}&&{b|b1}&", {}, false, true, true, false},
      {"{a|a2}&{b|b1}&", {"a"}, false, true, false, true},
      // An item the model does not have names no piece: the type keeps its own.
      {"{a|zz}&", {}, true, false, false, true},
      {"{a|a2}&{b|broken&{b|b1}&", {}, false, true, true, false},
      {"broken&{b|b1}&", {}, true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    prefs::SetString("DressUpData", c.stored);
    auto s = Model<DressUpSystemCreate3>();
    s->loadTypes = c.loadTypes;
    // No LoadData call follows: the flag is set before the first frame, and the load happens while
    // the frames are stepped.
    s->autoLoad = true;
    StepFrames(2);
    EXPECT_EQ(On(a1_), c.a1);
    EXPECT_EQ(On(a2_), c.a2);
    EXPECT_EQ(On(b1_), c.b1);
    EXPECT_EQ(On(b2_), c.b2);
    Destroy(s->gameObject());
    Step();
  }
  // The message comes from the fourth case, where "{b|broken" lacks its closing brace. It is
  // reported and skipped, and the record {b|b1} behind it is still applied.
  EXPECT_TRUE(log_.Contains("Data Error:{b|broken"));
}

TEST_F(DressUpOutfitTest, NothingWornIsStoredEmptyAndLoadsAsTheScenesOwnLook) {
  auto s = Model<DressUpSystemCreate3>();
  Step();
  a1_->gameObject().SetActive(false);
  b2_->gameObject().SetActive(false);
  s->SaveData();
  ASSERT_TRUE(prefs::HasKey("DressUpData"));
  EXPECT_EQ(prefs::GetString("DressUpData"), "");
  // Put on after the save, so that it would go off again if loading an empty outfit hid the pieces
  // first.
  b1_->gameObject().SetActive(true);
  s->LoadData();
  EXPECT_TRUE(log_.Contains("没有服装存档,使用默认服装"));
  EXPECT_TRUE(On(b1_)) << "the scene's own state stays";
}

// Three layers in order: all pieces hidden, the default b1 put on, then the saved a2. Hence a1 and
// b2, worn at the start, both end up off.
TEST_F(DressUpOutfitTest, TheSecondVariantLaysTheDefaultOutfitUnderTheSavedOne) {
  prefs::SetString("DressUpData", "{a|a2}&");
  auto s = Model<DressUpSystemCreate2>();
  auto gx = Group(*s, "_x");
  Piece(*s, *gx, "x", "x1", true);
  s->DefItemList = {b1_, nullptr};
  s->DefTypeList = {gx};
  s->entityDataList.push_back(nullptr);
  s->autoLoad = true;
  auto saver = Saver(*s, "DressUpData_face");
  auto before = saver->GetComponent<Image>()->sprite();
  // A picture saved earlier comes back.
  auto tex = Texture::Create(4, 4);
  // The file has to exist before the first Step, where the automatic load reads it. The saver's
  // name has its prefix already and matches the file.
  ASSERT_TRUE(Texture2DSL::SaveTextureToFile(*tex, "DressUpData_face"));
  Step();
  EXPECT_TRUE(On(a2_)) << "the saved record over the default";
  EXPECT_FALSE(On(a1_));
  EXPECT_TRUE(On(b1_)) << "the default item";
  EXPECT_FALSE(On(b2_)) << "every piece hidden first";
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(gx->gameObject()), 0);
  EXPECT_TRUE(log_.Contains("item is null"));
  EXPECT_TRUE(log_.Contains("dataItem is null"));
  EXPECT_NE(saver->GetComponent<Image>()->sprite(), before);
}

TEST_F(DressUpOutfitTest, DefaultsFromTheItemListAndTheThirdVariantsQueries) {
  auto s = Model<DressUpSystemCreate3>();
  // The buttons list a2 before a1, the reverse of what the model wears, so a default taken from
  // the worn pieces would fail the checks.
  Button(*s, "a", "a2");
  Button(*s, "a", "a1");
  Button(*s, "b", "b1");
  Step();
  s->SetDefModel();
  EXPECT_TRUE(On(a2_)) << "the first button of each type";
  EXPECT_FALSE(On(a1_));
  EXPECT_TRUE(On(b1_));
  EXPECT_EQ(s->GetDisplayItemName("a"), "a2");
  EXPECT_EQ(s->GetDisplayItemName("nope"), "");
  // Unlike SetDefModel, this leaves none of the four pieces on, so the query for type a turns
  // empty as well.
  s->SetDefModel_New();
  for (const auto& p : {a1_, a2_, b1_, b2_})
    EXPECT_FALSE(On(p));
  EXPECT_EQ(s->GetDisplayItemName("a"), "");
}

}  // namespace
}  // namespace dress_up_test
