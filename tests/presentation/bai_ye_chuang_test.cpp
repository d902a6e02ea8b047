/*
 * Drives a grid that cuts a picture into tiles and reveals them by growing, sliding, rolling up or
 * fading, and compares each tile's size and texture window with the geometry expected for its own
 * progress. The tiles are first hidden while their pivots change, then the layout group lets go
 * and they grow; when the picture changes, the old one leaves before that. Some reveals toss a
 * coin, so tests either seed the random source or read the outcome back from a tile. A last,
 * separate test covers a button that closes its panel.
 */
#include "presentation/bai_ye_chuang.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/layout_groups.h"
#include "platform/random.h"
#include "platform/texture.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

constexpr double kDt = 0.025;

class RevealGridTest : public testing_support::UITest {
 protected:
  void SetUp() override {
    canvas_ = MakeCanvas("Canvas");
    // The tile template: a raw image with its tile component, kept outside the grid.
    Ref<RectTransform> tile = MakeRect("tile", canvas_->transform(), {2000, 2000});
    tile->gameObject().AddComponent<RawImage>();
    tile->gameObject().AddComponent<BYCItem>();
    tile_ = &tile->gameObject();
  }

  // A grid built when it is created, as a scene with "need load start" has it.
  Ref<BaiYeChuang> Grid(int cols, int rows, Vec2 area, std::shared_ptr<Texture> picture,
                        float speed = 1) {
    Ref<RectTransform> rt = MakeRect("grid", canvas_->transform(), {}, area);
    GameObject& go = rt->gameObject();
    // The object stays inactive until every field is set, because the grid builds its tiles from
    // them once it is activated at the end.
    go.SetActive(false);
    go.AddComponent<GridLayoutGroup>();
    auto grid = go.AddComponent<BaiYeChuang>();
    grid->BSize = {cols, rows};
    grid->pre = tile_;
    grid->needLoadStart = true;
    grid->loadTex = std::move(picture);
    grid->speed = speed;
    go.SetActive(true);
    return grid;
  }

  // The part of the texture the tile shows, in coordinates from 0 to 1 with y counted from the
  // bottom.
  static Rect Window(const BYCItem& item) { return item.raw->uvRect; }
  static Vec2 SizeOf(const BYCItem& item) { return item.raw->rectTransform().sizeDelta(); }

  Ref<Canvas> canvas_;
  Ref<GameObject> tile_;
};

// The tile's window and size for progress `t` of a growth from a side along the given axes.
struct Shape {
  // The from flags shift the window's origin, the along flags shrink the tile and its window
  // together. With all four false the shape is a full tile whatever the progress, which is how
  // finished tiles are checked.
  bool fromRight, fromTop, alongX, alongY;
};
void ExpectShape(const BYCItem& item, float t, Shape s, const std::string& where) {
  SCOPED_TRACE(where);
  const Vec2 size = item.raw->rectTransform().sizeDelta();
  const Rect uv = item.raw->uvRect;
  EXPECT_NEAR(size.x, s.alongX ? t * item.size.x : item.size.x, 1e-3);
  EXPECT_NEAR(size.y, s.alongY ? t * item.size.y : item.size.y, 1e-3);
  // With fromRight but not alongX the window keeps its width and slides: at t = 0 it starts one
  // full width to the right, at t = 1 it rests on its own cell.
  EXPECT_NEAR(uv.x, s.fromRight ? item.uvXY.x + (1 - t) * item.uvWH.x : item.uvXY.x, 1e-5);
  EXPECT_NEAR(uv.y, s.fromTop ? item.uvXY.y + (1 - t) * item.uvWH.y : item.uvXY.y, 1e-5);
  EXPECT_NEAR(uv.width, s.alongX ? t * item.uvWH.x : item.uvWH.x, 1e-5);
  EXPECT_NEAR(uv.height, s.alongY ? t * item.uvWH.y : item.uvWH.y, 1e-5);
}

TEST_F(RevealGridTest, FourByThreeGridCutsThePictureAndGrowsEveryTileFromItsLeftEdge) {
  auto picture = Texture::Create(8, 6);
  auto grid = Grid(4, 3, {400, 300}, picture, 2);
  ASSERT_EQ(grid->items.size(), 12u);
  ASSERT_EQ(grid->raws.size(), 12u);
  EXPECT_EQ(grid->group->cellSize, Vec2(100, 100)) << "width / columns, height / rows";
  EXPECT_EQ(grid->group->constraintCount, 4);
  // Tile 5: second row from the top, second column.
  const BYCItem& five = *grid->items[5];
  // Tiles are numbered along rows from the top, but the window's y counts from the bottom: row 1,
  // column 1, counted from 0, gives x = 1 / 4 and y = (3 - 1 - 1) / 3 = 1 / 3.
  EXPECT_NEAR(Window(five).x, 0.25f, 1e-6);
  EXPECT_NEAR(Window(five).y, 1.0f / 3, 1e-6);
  EXPECT_NEAR(Window(five).width, 0.25f, 1e-6);
  EXPECT_NEAR(Window(five).height, 1.0f / 3, 1e-6);
  for (const auto& raw : grid->raws) {
    EXPECT_EQ(raw->texture(), picture);
    EXPECT_EQ(raw->color().a, 0) << "the grid starts invisible";
    EXPECT_EQ(raw->rectTransform().sizeDelta(), Vec2(0, 0));
  }

  grid->Play();
  Step(kDt);
  EXPECT_FALSE(grid->raws[5]->enabled()) << "hidden while its pivot changes";
  // The layout must still be on while the pivots change, and off before growth, since it would go
  // on arranging tiles that now size themselves.
  EXPECT_TRUE(grid->group->enabled());
  StepFor(0.05, kDt);
  EXPECT_FALSE(grid->group->enabled()) << "the layout lets go before the tiles grow";
  // Taken once the layout is off and compared again halfway through, to show that growth does not
  // move the tile.
  const Vec3 corner = grid->raws[5]->rectTransform().worldCorners()[0];

  StepFor(0.275, kDt);  // 0.35 s after the call: about half grown
  for (std::size_t i = 0; i < grid->items.size(); ++i) {
    const BYCItem& item = *grid->items[i];
    EXPECT_TRUE(item.raw->enabled());
    // Progress only has to fall within a band, as the frame in which growth begins shifts it a
    // little; the shape is then checked against the tile's own value.
    EXPECT_GT(item.tim, 0.45f);
    EXPECT_LT(item.tim, 0.6f);
    ExpectShape(item, item.tim, {false, false, true, false}, "tile " + std::to_string(i));
  }
  EXPECT_EQ(grid->raws[5]->rectTransform().worldCorners()[0], corner)
      << "the left edge stays where the layout put it";

  StepFor(0.25, kDt);  // 0.6 s after the call: complete
  for (std::size_t i = 0; i < grid->items.size(); ++i) {
    const BYCItem& item = *grid->items[i];
    EXPECT_FALSE(item.run);
    ExpectShape(item, 1, {false, false, false, false}, "tile " + std::to_string(i));
    EXPECT_EQ(item.raw->color(), Color::White());
  }
}

TEST_F(RevealGridTest, TenByTenGridRevealsRiseFromTheBottomOrAlternateSlidesAndCorners) {
  auto grid = Grid(10, 10, {500, 400}, Texture::Create(10, 10));
  ASSERT_EQ(grid->items.size(), 100u);
  EXPECT_EQ(grid->group->cellSize, Vec2(50, 40));
  const BYCItem& last = *grid->items[99];
  // Tile 99 is row 9, column 9, counted from 0: x = 9 / 10 and y = (10 - 1 - 9) / 10 = 0.
  EXPECT_NEAR(Window(last).x, 0.9f, 1e-5);
  EXPECT_NEAR(Window(last).y, 0.0f, 1e-5) << "the bottom-right tile shows the picture's corner";

  grid->PlayY();
  StepFor(0.6, kDt);
  for (std::size_t i = 0; i < 100; ++i)
    ExpectShape(*grid->items[i], grid->items[i]->tim, {false, false, false, true},
                "PlayY tile " + std::to_string(i));
  StepFor(0.6, kDt);
  for (std::size_t i = 0; i < 100; ++i)
    ExpectShape(*grid->items[i], 1, {false, false, false, false},
                "PlayY done " + std::to_string(i));

  // Every other tile stands full and slides its window in from the right; the others grow from
  // their top-left corner. Which pattern comes first is a coin toss.
  random::Seed(5);
  grid->PlayX();
  StepFor(0.6, kDt);
  // The outcome is read back from tile 0, so the checks hold whichever pattern the seed puts
  // first.
  const bool firstSlides = grid->items[0]->left;
  for (std::size_t i = 0; i < 100; ++i) {
    const BYCItem& item = *grid->items[i];
    // Even tiles share tile 0's pattern and odd ones take the other. As a row has ten tiles, tiles
    // 0, 10 and 20 match, so the patterns alternate by column.
    const bool slides = (i % 2 == 0) == firstSlides;
    const Vec2 pivot = item.raw->rectTransform().pivot();
    // The pivot is the point that stays put when the tile's size changes: (1, 0) is the bottom
    // right corner, (0, 1) the top left.
    EXPECT_EQ(pivot, slides ? Vec2(1, 0) : Vec2(0, 1));
    ExpectShape(item, item.tim,
                slides ? Shape{true, false, false, false} : Shape{false, true, true, true},
                "PlayX tile " + std::to_string(i));
  }
  StepFor(0.6, kDt);
  for (std::size_t i = 0; i < 100; ++i)
    ExpectShape(*grid->items[i], 1, {false, false, false, false},
                "PlayX done " + std::to_string(i));
}

// The first seed whose reveal coin falls as asked.
std::uint32_t SeedFor(bool heads) {
  // Has no upper limit; the search ends at the first seed that gives the wanted side.
  for (std::uint32_t s = 1;; ++s) {
    // The test draw uses up the seed's first value, so the caller has to seed again with the
    // result.
    random::Seed(s);
    if ((random::Range(0, 2) == 0) == heads) return s;
  }
}

TEST_F(RevealGridTest, ChangingThePictureRollsUpOrFadesEachTileThenGrowsTheNewOne) {
  for (const bool rollUp : {true, false}) {
    SCOPED_TRACE(rollUp ? "roll up" : "fade out");
    auto first = Texture::Create(4, 4), second = Texture::Create(4, 4),
         third = Texture::Create(4, 4);
    auto grid = Grid(4, 3, {400, 300}, first);
    grid->Play();
    // Lets the first reveal finish, so that full tiles are there to be taken away.
    StepFor(1.2, kDt);

    // Works only as long as the coin is the first value the grid draws after this, and is drawn as
    // in SeedFor.
    random::Seed(SeedFor(rollUp));
    grid->PlayX(second);
    StepFor(0.5, kDt);
    for (std::size_t i = 0; i < grid->items.size(); ++i) {
      const BYCItem& item = *grid->items[i];
      ASSERT_EQ(item.backRun, rollUp);
      ASSERT_EQ(item.backRun1, !rollUp);
      // Progress runs down from 1 while the old picture leaves, so half a second at speed 1 leaves
      // about 0.5.
      EXPECT_NEAR(item.tim, 0.5f, 0.03f);
      EXPECT_EQ(item.raw->texture(), first) << "the old picture leaves first";
      // Rolling up is growth from the top run backwards: the height shrinks while the window's top
      // edge stays. A fade shows in the alpha, which equals the progress.
      if (rollUp)
        ExpectShape(item, item.tim, {false, true, false, true},
                    "rolling tile " + std::to_string(i));
      else
        EXPECT_NEAR(item.raw->color().a, item.tim, 1e-5);
    }
    // A second change while the tiles still leave: they finish leaving, then take the newer one.
    grid->PlayX(third);
    const float leaving = grid->items[0]->tim;
    Step(kDt);
    EXPECT_LT(grid->items[0]->tim, leaving) << "the running phase is not restarted";
    StepFor(0.5, kDt);
    // About 1.03 s after the first change (0.5 + 0.025 + 0.5) the old picture is gone, and the
    // tiles are hidden with the newest one already set.
    EXPECT_FALSE(grid->items[0]->raw->enabled());
    EXPECT_EQ(grid->items[0]->raw->texture(), third);
    StepFor(1.2, kDt);
    for (std::size_t i = 0; i < grid->items.size(); ++i) {
      const BYCItem& item = *grid->items[i];
      // Even tiles end with their pivot on the left and odd ones on the right, the same in every
      // row of four.
      EXPECT_EQ(item.raw->rectTransform().pivot(), Vec2(static_cast<float>(i % 2), 0));
      ExpectShape(item, 1, {false, false, false, false}, "regrown tile " + std::to_string(i));
      EXPECT_EQ(item.raw->color(), Color::White());
    }
    // Cleared away before the next pass builds its own grid on the same canvas.
    DestroyImmediate(grid->gameObject());
  }
}

TEST_F(RevealGridTest, AGridWithoutAPictureStaysTransparentAndRevealsWhiteTiles) {
  auto grid = Grid(2, 2, {200, 200}, nullptr);
  for (const auto& raw : grid->raws) {
    EXPECT_EQ(raw->texture(), nullptr);
    EXPECT_EQ(raw->color().a, 0);
  }
  grid->Play();
  StepFor(1.2, kDt);
  for (const auto& raw : grid->raws) {
    // With no texture the same reveal still runs and ends in opaque white tiles of the cell size,
    // 200 / 2 = 100.
    EXPECT_EQ(raw->color(), Color::White());
    EXPECT_EQ(raw->rectTransform().sizeDelta(), Vec2(100, 100));
  }
}

#ifdef GAME_DEBUG_SHORTCUTS
TEST_F(RevealGridTest, NumberKeysReplayTheRevealsInDebugBuilds) {
  auto grid = Grid(2, 1, {200, 100}, Texture::Create(2, 1));
  struct Case {
    KeyCode key;
    bool heng, shu;
  };
  for (const Case& c : {Case{KeyCode::Alpha1, true, false}, Case{KeyCode::Alpha3, false, true}}) {
    // Down for a single step, so the shortcut fires once; the tile hidden in that same frame shows
    // that the reveal has begun.
    Input::system().SetKey(c.key, true);
    Step(kDt);
    Input::system().SetKey(c.key, false);
    EXPECT_FALSE(grid->raws[0]->enabled());
    EXPECT_EQ(grid->items[0]->heng, c.heng);
    EXPECT_EQ(grid->items[0]->shu, c.shu);
    // Lets this reveal finish before the next key starts another.
    StepFor(1.2, kDt);
  }
  Input::system().SetKey(KeyCode::Alpha2, true);
  Step(kDt);
  // Which tile slides is a coin toss, so only the difference between neighbours is checked.
  EXPECT_NE(grid->items[0]->left, grid->items[1]->left) << "the alternating reveal";
}
#endif

// The bar sits between the panel and the button. Only the panel is switched off: the bar keeps its
// own active flag and merely disappears with its parent.
TEST_F(RevealGridTest, BackClosesThePanelTwoLevelsAboveItsButton) {
  Ref<RectTransform> panel = MakeRect("panel", canvas_->transform(), {}, {400, 400});
  Ref<RectTransform> bar = MakeRect("bar", *panel);
  Ref<Image> close = MakeImage("close", *bar);
  close->gameObject().AddComponent<Button>();
  close->gameObject().AddComponent<Back_>();
  touch_.TapOn("close");
  EXPECT_FALSE(panel->gameObject().activeSelf());
  EXPECT_TRUE(bar->gameObject().activeSelf());
}

}  // namespace
