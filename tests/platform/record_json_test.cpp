/*
 * Checks how registered records turn into JSON text and back. Three sample records and a component
 * are registered at namespace scope, with defaults that differ from zero so that a kept default
 * can be told from a cleared field. The first tests compare ToJson with exact text and send
 * awkward floats round trip; the next feed FromJson and FromJsonOverwrite partial, broken and
 * out-of-range texts. The last group writes a picture and a scene file into a temporary assets
 * directory and loads sprite and texture fields through the scene loader, so there the files must
 * exist before LoadScene runs.
 */
#include "platform/record_json.h"

#include <cfloat>
#include <climits>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/texture.h"
#include "support/deep_text.h"
#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

// The shape of a saved puzzle piece: a key, then three vectors.
struct PieceData {
  using EngineRecord = void;
  std::string key;
  Vec3 position;
  Vec3 angle;
  // Ones instead of zeros: a text that leaves out "scale" still gives a piece of normal size,
  // because FromJson starts from these defaults.
  Vec3 scale{1, 1, 1};
};
// Registration happens while namespace-scope objects are initialised, before a test body runs. The
// name given here is also what the error log must mention when a text cannot be read.
const auto kRegPiece = Register<PieceData>("TestPieceData")
                           .Field("key", &PieceData::key)
                           .Field("position", &PieceData::position)
                           .Field("angle", &PieceData::angle)
                           .Field("scale", &PieceData::scale);

struct Tag {
  using EngineRecord = void;
  std::string label = "none";
  int weight = 1;
};
const auto kRegTag =
    Register<Tag>("TestTag").Field("label", &Tag::label).Field("weight", &Tag::weight);

// Field names out of alphabetical order, and one of each kind.
struct Everything {
  using EngineRecord = void;
  int zeta = 7;
  float alpha = 0.5f;
  bool flag = true;
  Color tint{1, 0.5f, 0.25f, 1};
  Rect area{1, 2, 3, 4};
  Vec2 size{2, 3};
  std::vector<int> counts{1, 2};
  std::vector<Tag> tags;
  Tag main;
  unsigned small = 3;
  long long big = 0;
};
// The order of these Field calls matches the order of the members, and the expected text of the
// writing test follows it. Adding or moving a field means changing that text too.
const auto kRegEverything = Register<Everything>("TestEverything")
                                .Field("zeta", &Everything::zeta)
                                .Field("alpha", &Everything::alpha)
                                .Field("flag", &Everything::flag)
                                .Field("tint", &Everything::tint)
                                .Field("area", &Everything::area)
                                .Field("size", &Everything::size)
                                .Field("counts", &Everything::counts)
                                .Field("tags", &Everything::tags)
                                .Field("main", &Everything::main)
                                .Field("small", &Everything::small)
                                .Field("big", &Everything::big);

class Badge : public Behaviour {
 public:
  std::string title = "gold";
  int level = 2;
  std::shared_ptr<Sprite> icon;
  std::shared_ptr<Texture> picture;
};
// Naming Behaviour as the base brings in its registered fields ahead of the ones below, which is
// why "enabled" leads the written text of a badge.
const auto kRegBadge = Register<Badge, Behaviour>("TestBadge")
                           .Field("title", &Badge::title)
                           .Field("level", &Badge::level)
                           .Field("icon", &Badge::icon)
                           .Field("picture", &Badge::picture);

// Adds nothing of its own; the engine set-up and the captured log_ come from EngineTest.
class RecordJson : public EngineTest {};

TEST_F(RecordJson, WritesFieldsInDeclarationOrderWithVectorsAsXyz) {
  PieceData p{"star", {1.5f, -2, 0}, {0, 0, 30}, {1, 1, 1}};
  // A float with a whole value still gets a decimal part, so -2 is written as -2.0, while int
  // fields are written bare, such as "weight":1.
  EXPECT_EQ(ToJson(p),
            R"({"key":"star","position":{"x":1.5,"y":-2.0,"z":0.0},"angle":{"x":0.0,"y":0.0,)"
            R"("z":30.0},"scale":{"x":1.0,"y":1.0,"z":1.0}})");
}

TEST_F(RecordJson, WritesEveryKindInDeclarationOrder) {
  Everything e;
  e.tags = {{"a", 1}, {"b", 2}};
  EXPECT_EQ(ToJson(e),
            R"({"zeta":7,"alpha":0.5,"flag":true,"tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},)"
            R"("area":{"x":1.0,"y":2.0,"width":3.0,"height":4.0},"size":{"x":2.0,"y":3.0},)"
            R"("counts":[1,2],"tags":[{"label":"a","weight":1},{"label":"b","weight":2}],)"
            R"("main":{"label":"none","weight":1},"small":3,"big":0})");
}

TEST_F(RecordJson, FloatsAreWrittenShortAndReadBackExactly) {
  // The list reaches the edges of float: the largest values of both signs, the smallest normal
  // one, and 1e-45f, the smallest subnormal, whose half rounds to zero. 16777217 is 2^24 + 1,
  // which float cannot hold, so the literal is already 16777216 here.
  const float cases[] = {0.1f,    1.0f / 3.0f, -2.5e-8f,    123456.789f, FLT_MAX, -FLT_MAX,
                         FLT_MIN, 1e-45f,      16777217.0f, 0.3f,        -0.0f};
  for (float f : cases) {
    PieceData p;
    p.position = {f, -f, f * 0.5f};
    auto back = FromJson<PieceData>(ToJson(p));
    ASSERT_TRUE(back) << f;
    // Bytes are compared because == treats -0.0f and 0.0f as equal and would miss a lost sign.
    EXPECT_EQ(std::memcmp(&back->position, &p.position, sizeof(Vec3)), 0)
        << "float " << f << " came back as " << back->position.x << " via " << ToJson(p);
  }
  PieceData p;
  p.position = {0.1f, 0.3f, 1e-45f};
  // Widening 0.1f to double and printing that would give 0.10000000149011612; the text must
  // instead be the short form that still reads back to the same float.
  EXPECT_NE(ToJson(p).find(R"("position":{"x":0.1,"y":0.3,"z":1e-45})"), std::string::npos)
      << ToJson(p);
}

TEST_F(RecordJson, ReadingKeepsDefaultsAndIgnoresUnknownMembers) {
  // One text mixes the cases: an unknown member with nested content, a colour with one part, a
  // string where an int belongs, and a vector given as an array that is too short. The array fills
  // parts by position, so [5] sets x and leaves y at 3.
  auto e = FromJson<Everything>(
      R"({"alpha": 2.25, "unknown": {"deep": [1, 2]}, "tint": {"g": 0}, "tags": [{"label": "x"}],
          "main": {"weight": 9, "extra": true}, "zeta": "not a number", "size": [5]})");
  ASSERT_TRUE(e);
  EXPECT_FLOAT_EQ(e->alpha, 2.25f);
  EXPECT_EQ(e->zeta, 7) << "a member of the wrong type keeps the value";
  EXPECT_TRUE(e->flag);
  EXPECT_EQ(e->tint, (Color{1, 0, 0.25f, 1})) << "missing colour parts keep their values";
  EXPECT_EQ(e->size, (Vec2{5, 3}));
  ASSERT_EQ(e->tags.size(), 1u);
  EXPECT_EQ(e->tags[0].label, "x");
  EXPECT_EQ(e->tags[0].weight, 1) << "a list element starts from the record's defaults";
  EXPECT_EQ(e->main.label, "none");
  EXPECT_EQ(e->main.weight, 9);
  // "counts" is absent from the text, so the default list stays, whereas "tags" is present and its
  // list is taken from the text.
  EXPECT_EQ(e->counts, (std::vector<int>{1, 2}));
  EXPECT_FALSE(log_.Contains(LogLevel::Error, "")) << "unknown members are not errors";
}

TEST_F(RecordJson, OverwriteChangesOnlyTheNamedFields) {
  PieceData p{"old", {1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
  // The merge goes down into nested values: naming only z of the angle turns {4, 5, 6} into {4, 5,
  // 90}.
  ASSERT_TRUE(FromJsonOverwrite(R"({"key": "new", "angle": {"z": 90}})", p));
  EXPECT_EQ(p.key, "new");
  EXPECT_EQ(p.position, (Vec3{1, 2, 3}));
  EXPECT_EQ(p.angle, (Vec3{4, 5, 90}));
  EXPECT_EQ(p.scale, (Vec3{7, 8, 9}));
}

TEST_F(RecordJson, UnreadableTextsAreLoggedAndLeaveTheRecordAlone) {
  // The texts cover broken syntax, valid JSON whose root is not an object, bytes that are not
  // UTF-8, and nesting 100000 deep, which would strain a reader that recurses per level. The one
  // with trailing text starts with a well-formed "key", so it also shows that nothing is stored
  // before the whole text is accepted.
  const std::string cases[] = {"",
                               "{",
                               "{\"key\": }",
                               "nul",
                               "[1, 2]",
                               "\"text\"",
                               "42",
                               "{\"key\": \"a\"} trailing",
                               "\xff\xfe",
                               "{\"key\": " + testing_support::NestedArrays(100000) + "}"};
  for (const std::string& text : cases) {
    // Without this, an error logged for an earlier text would satisfy the check at the end of the
    // loop.
    log_.Clear();
    PieceData p{"kept", {1, 2, 3}, {}, {1, 1, 1}};
    EXPECT_FALSE(FromJsonOverwrite(text, p)) << text;
    EXPECT_EQ(p.key, "kept") << text;
    EXPECT_EQ(p.position, (Vec3{1, 2, 3})) << text;
    EXPECT_FALSE(FromJson<PieceData>(text)) << text;
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "TestPieceData")) << text;
  }
}

TEST_F(RecordJson, OutOfRangeNumbersAreClampedToTheField) {
  struct Case {
    const char* text;
    int zeta;
    unsigned small;
    long long big;
  };
  // Row one: 1e20 becomes INT_MAX and -5 becomes 0 for the unsigned field, while 9007199254740993
  // is 2^53 + 1, which a double would round, so it has to be read as an integer. Row three:
  // 3000000000 fits an unsigned but not an int, and 2^64 - 1 exceeds both smaller fields and the
  // signed 64-bit one. Row four: fractions are cut towards zero, -2.7 to -2 and 2.9 to 2.
  const Case cases[] = {
      {R"({"zeta": 1e20, "small": -5, "big": 9007199254740993})", INT_MAX, 0u, 9007199254740993LL},
      {R"({"zeta": -1e20, "small": 1e30, "big": -1e300})", INT_MIN, UINT_MAX, LLONG_MIN},
      {R"({"zeta": 3000000000, "small": 18446744073709551615, "big": 18446744073709551615})",
       INT_MAX, UINT_MAX, LLONG_MAX},
      {R"({"zeta": -2.7, "small": 2.9, "big": 12})", -2, 2u, 12},
  };
  for (const auto& c : cases) {
    auto e = FromJson<Everything>(c.text);
    ASSERT_TRUE(e) << c.text;
    EXPECT_EQ(e->zeta, c.zeta) << c.text;
    EXPECT_EQ(e->small, c.small) << c.text;
    EXPECT_EQ(e->big, c.big) << c.text;
  }
}

TEST_F(RecordJson, RectanglesWithBadPartsDoNotThrow) {
  auto e = FromJson<Everything>(R"({"area": {"x": "a", "width": 10}})");
  ASSERT_TRUE(e);
  // The string leaves x at 1, the absent y and height stay at 2 and 4, and width alone takes the
  // new value.
  EXPECT_EQ(e->area, (Rect{1, 2, 10, 4}));
  e = FromJson<Everything>(R"({"area": ["a", 5, null, 7]})");
  ASSERT_TRUE(e);
  // This record is a fresh one, so its width is the default 3 and not the 10 read above: "a" and
  // null keep their parts, 5 and 7 are taken by position.
  EXPECT_EQ(e->area, (Rect{1, 5, 3, 7}));
}

TEST_F(RecordJson, ComponentsWriteAndReadTheirRegisteredFields) {
  auto go = GameObject::Create("holder");
  auto badge = go->AddComponent<Badge>();
  badge->level = 5;
  EXPECT_EQ(ToJson(*badge),
            R"({"enabled":true,"title":"gold","level":5,"icon":null,"picture":null})");
  ASSERT_TRUE(FromJsonOverwrite(R"({"title": "silver", "enabled": false})", *badge));
  EXPECT_EQ(badge->title, "silver");
  EXPECT_EQ(badge->level, 5);
  EXPECT_FALSE(badge->enabled());
}

// Pictures named in data files load through the picture resources and are written back by path.
class PictureFields : public EngineTest {
 protected:
  // The assets directory is set first and the cached pictures are dropped next, so a lookup of
  // "ui/star" has to read the file written below. That file is a 4 x 2 image with one red pixel at
  // (0, 0), which the tests look for.
  PictureFields() {
    folders::SetAssets(assets_.path());
    resources::UnloadPictures();
    auto t = Texture::Create(4, 2);
    t->SetPixel(0, 0, Color{1, 0, 0, 1});
    auto png = t->EncodeToPng();
    std::filesystem::create_directories(assets_ / "resources/ui");
    std::ofstream(assets_ / "resources/ui/star.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    std::filesystem::create_directories(assets_ / "scenes");
  }
  // The body runs before assets_ is destroyed, so the pictures are let go while their directory is
  // still there, and the next test does not find them cached.
  ~PictureFields() override { resources::UnloadPictures(); }
  // Wraps the given JSON text, which must be a whole object, as the fields of a badge on an object
  // named B, and loads that scene. The stream is a temporary, so the file is flushed and closed at
  // the end of its statement, before LoadScene reads it. Returns null when B was not built.
  Ref<Badge> LoadBadge(const std::string& fields) {
    std::ofstream(assets_ / "scenes/S.json")
        << R"({"objects": [{"name": "B", "components": [{"type": "TestBadge", "fields": )" << fields
        << "}]}]}";
    engine().LoadScene("S");
    auto go = Find("B");
    return go ? go->GetComponent<Badge>() : nullptr;
  }
  testing_support::TempDir assets_;
};

TEST_F(PictureFields, SceneFilesSetSpriteAndTextureFieldsByResourcePath) {
  // A picture may be named by an object with "resource" or by a bare string; both are written back
  // in the object form.
  auto badge = LoadBadge(R"({"icon": {"resource": "ui/star"}, "picture": "ui/star"})");
  ASSERT_TRUE(badge);
  ASSERT_TRUE(badge->icon);
  EXPECT_EQ(badge->icon, resources::LoadSprite("ui/star")) << "the cached sprite";
  EXPECT_EQ(badge->icon->rect(), (Rect{0, 0, 4, 2}));
  ASSERT_TRUE(badge->picture);
  EXPECT_EQ(badge->picture->GetPixel(0, 0), (Color{1, 0, 0, 1}));
  EXPECT_EQ(ToJson(*badge), R"({"enabled":true,"title":"gold","level":2,)"
                            R"("icon":{"resource":"ui/star"},"picture":{"resource":"ui/star"}})");

  // A copy shares the pictures.
  auto copy = Instantiate(badge->gameObject());
  EXPECT_EQ(copy->GetComponent<Badge>()->icon, badge->icon);
}

TEST_F(PictureFields, MissingOrMalformedPictureReferencesLeaveTheFieldEmpty) {
  struct Case {
    const char* fields;
    const char* logged;
  };
  // A null in the second column means the case must log nothing: an explicit null is a proper way
  // to say there is no sprite, unlike a number or an object without "resource".
  const Case cases[] = {
      {R"({"icon": {"resource": "ui/nothing"}})", "no picture \"ui/nothing\""},
      {R"({"icon": {"resource": "../outside"}})", "refused path \"../outside\""},
      {R"({"icon": 12})", "a sprite field needs"},
      {R"({"icon": {"path": "ui/star"}})", "a sprite field needs"},
      {R"({"icon": null})", nullptr},
  };
  for (const auto& c : cases) {
    log_.Clear();
    auto badge = LoadBadge(c.fields);
    ASSERT_TRUE(badge) << c.fields;
    EXPECT_EQ(badge->icon, nullptr) << c.fields;
    if (c.logged) {
      EXPECT_TRUE(log_.Contains(c.logged)) << c.fields;
    } else {
      EXPECT_TRUE(log_.lines().empty()) << c.fields;
    }
  }
  auto made = Sprite::Create(Texture::Create(2, 2), Rect{0, 0, 2, 2});
  auto go = GameObject::Create("code");
  go->AddComponent<Badge>()->icon = made;
  EXPECT_NE(ToJson(*go->GetComponent<Badge>()).find(R"("icon":null)"), std::string::npos)
      << "a sprite made in code has no path to write";
}

}  // namespace
