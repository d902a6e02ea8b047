/*
 * Checks the coin and star wallet end to end: the totals in prefs, the counters that roll towards
 * them, the toast and the list of unlocked keys. Seeds go into prefs before the first Wallet()
 * call, because the manager reads them when that call builds it and later calls return the same
 * object. The last test works from outside the process: it kills a separate writer at a random
 * moment and compares the database left behind with the changes the writer had acknowledged.
 */
#include "data/my_game_manager.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <random>

#include "data/data_fixture.h"
#include "platform/prefs.h"
#include "platform/ui_widgets.h"
#include "tools/wallet_steps.h"

extern char** environ;

using namespace game;
namespace prefs = engine::prefs;
namespace fs = std::filesystem;

namespace {

class MyGameManagerTest : public data_tests::DataTest {
 protected:
  engine::Ref<MyGameManager> Wallet() { return MyGameManager::Instance(); }
  // Works only for a text whose own object carries a CanvasGroup; the result is dereferenced
  // unchecked.
  float Alpha(const engine::Ref<engine::Text>& t) {
    return t->GetComponent<engine::CanvasGroup>()->alpha();
  }
};

TEST_F(MyGameManagerTest, FirstRunMakesTheManagerFromItsTemplateWithBoundCounters) {
  auto gm = Wallet();
  ASSERT_TRUE(gm);
  // A working copy, not the template's own component.
  EXPECT_FALSE(gm->gameObject().isTemplate());
  EXPECT_EQ(gm->gameObject().scene(), &engine().persistentScene());
  EXPECT_EQ(prefs::GetInt("Coin"), 7600);
  // The key check proves that a 0 was written, which the value alone might not tell from a missing
  // key.
  EXPECT_TRUE(prefs::HasKey("xingxing"));
  EXPECT_EQ(prefs::GetInt("xingxing"), 0);
  ASSERT_TRUE(gm->text_jinbi && gm->text_xingxing);
  EXPECT_EQ(gm->text_jinbi->text(), "7600");
  EXPECT_EQ(gm->text_xingxing->text(), "0");
  EXPECT_EQ(Wallet(), gm);
}

TEST_F(MyGameManagerTest, ALaterRunShowsTheStoredTotalsAndADuplicateDestroysItself) {
  prefs::SetInt("Coin", 120);
  prefs::SetInt("xingxing", 4);
  auto gm = Wallet();
  EXPECT_EQ(gm->text_jinbi->text(), "120");
  EXPECT_EQ(gm->text_xingxing->text(), "4");
  // Set only in memory, so finding it again below shows that the first manager kept its state when
  // the second one appeared.
  gm->current_gua = "xigua_2";
  auto copy = engine::GameObject::Create("second")->AddComponent<MyGameManager>();
  // The duplicate goes away within one frame; after that its reference tests as false.
  Step();
  EXPECT_FALSE(copy);
  EXPECT_EQ(Wallet(), gm);
  EXPECT_EQ(gm->current_gua, "xigua_2");
  EXPECT_EQ(prefs::GetInt("Coin"), 120);
}

TEST_F(MyGameManagerTest, EnoughTestsPassAtTheBalanceAndFailOneBelow) {
  prefs::SetInt("Coin", 50);
  prefs::SetInt("xingxing", 3);
  auto gm = Wallet();
  EXPECT_TRUE(gm->IsGoldCoinsEnough(50));
  EXPECT_FALSE(gm->IsGoldCoinsEnough(51));
  EXPECT_TRUE(gm->IsXingXingsEnough(3));
  EXPECT_FALSE(gm->IsXingXingsEnough(4));
}

TEST_F(MyGameManagerTest, CountersEndOnTheNewestTotalAndTheStoreHoldsEveryChange) {
  auto gm = Wallet();
  // The store is compared with no Step in between, so 7600 + 100 must be written at once and not
  // when the counter finishes rolling.
  gm->GoldAdd(100);
  EXPECT_EQ(prefs::GetInt("Coin"), 7700);
  EXPECT_EQ(gm->text1_jinbi->text(), "+100");
  EXPECT_FLOAT_EQ(Alpha(gm->text1_jinbi), 1);
  StepFor(0.2);
  // Arrives while the roll to 7700 is still running, so the counter has to turn towards 7700 - 30
  // = 7670.
  gm->GoldReduce(30);
  EXPECT_EQ(gm->text1_jinbi->text(), "-30");
  gm->XingAdd(5);
  gm->XingAdd(5);
  // One play for each of the four changes so far, gold and stars alike.
  EXPECT_EQ(Plays("扣钱"), 4);
  StepFor(0.3);
  // Rolling, not yet there.
  EXPECT_NE(gm->text_jinbi->text(), "7670");
  StepFor(1.0);
  EXPECT_EQ(gm->text_jinbi->text(), "7670");
  EXPECT_EQ(gm->text_xingxing->text(), "10");
  EXPECT_EQ(prefs::GetInt("Coin"), 7670);
  EXPECT_EQ(prefs::GetInt("xingxing"), 10);
  EXPECT_FLOAT_EQ(Alpha(gm->text1_jinbi), 0);
  // A change of 0 keeps the float text but still stores and plays.
  gm->GoldAdd(0);
  EXPECT_EQ(gm->text1_jinbi->text(), "-30");
  EXPECT_EQ(Plays("扣钱"), 5);
  EXPECT_EQ(prefs::GetInt("Coin"), 7670);
}

// Wallet changes never wrap: a gain stops at the largest int and a spend at 0, stored and shown
// alike.
TEST_F(MyGameManagerTest, WalletTotalsStopAtTheLargestIntAndAtZero) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct Case {
    const char* name;
    MyGameManager::Glods kind;
    int stored;
    bool spend;  // GoldReduce/XingReduce, else GoldAdd/XingAdd
    int amount;
    int expected;
  };
  using G = MyGameManager::Glods;
  // The two rows with kMin cover the sign trap. A gain of kMin on 100 is far below zero and ends
  // at 0. A spend of kMin from 10 amounts to 10 + 2147483648, one more than int can hold even
  // before the 10, so it ends at kMax; negating the amount as an int would overflow.
  const Case cases[] = {
      {"a reward on a large balance", G::jinbi, kMax - 100, false, 200, kMax},
      {"the largest on the largest", G::jinbi, kMax, false, kMax, kMax},
      {"a spend past the balance", G::jinbi, 50, true, 80, 0},
      {"a gain of the most negative int", G::jinbi, 100, false, kMin, 0},
      {"a spend of the most negative int", G::jinbi, 10, true, kMin, kMax},
      // Coins are never below 0: a stored debt reads as none (logged).
      {"a stored debt reads as none under a spend", G::jinbi, -40, true, 10, 0},
      {"a stored debt reads as none under a gain", G::jinbi, -40, false, 50, 50},
      {"an ordinary spend", G::jinbi, 7600, true, 30, 7570},
      {"stars on a large balance", G::xingxing, kMax - 1, false, 10, kMax},
      {"stars spent past the balance", G::xingxing, 3, true, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = c.kind == G::jinbi ? "Coin" : "xingxing";
    // Both keys are reset so that no total from the previous case is left, then the one under test
    // gets its starting value before the manager is built.
    prefs::SetInt("Coin", 0);
    prefs::SetInt("xingxing", 0);
    prefs::SetInt(key, c.stored);
    auto gm = Wallet();
    ASSERT_TRUE(gm);
    if (c.kind == G::jinbi)
      c.spend ? gm->GoldReduce(c.amount) : gm->GoldAdd(c.amount);
    else
      c.spend ? gm->XingReduce(c.amount) : gm->XingAdd(c.amount);
    EXPECT_EQ(prefs::GetInt(key), c.expected);
    StepFor(0.2);
    // Midway the roll stays between the two totals.
    auto text = c.kind == G::jinbi ? gm->text_jinbi : gm->text_xingxing;
    // Parsed as long long so that a shown number outside the int range fails the bounds below
    // instead of throwing.
    const long long midway = std::stoll(text->text());
    // The roll can go either way, hence min and max; for the stored debt of -40 the lower bound is
    // the debt itself.
    EXPECT_GE(midway, std::min(c.stored, c.expected));
    EXPECT_LE(midway, std::max(c.stored, c.expected));
    StepFor(0.5);
    EXPECT_EQ(text->text(), std::to_string(c.expected));
    EXPECT_EQ(c.kind == G::jinbi ? gm->newScore_jinbi : gm->newScore_xingxing, c.expected);
    // Without this the next Wallet() would return the same manager, which would not read the new
    // starting values.
    engine::DestroyImmediate(gm->gameObject());
  }
}

TEST_F(MyGameManagerTest, TheBoxButtonsClaimAndTheToastHoldsOneSecondAfterTheLastCall) {
  auto gm = Wallet();
  gm->jinbikuang->transform()
      .Find("lingqu")
      ->gameObject()
      .GetComponent<engine::Button>()
      ->onClick.Invoke();
  gm->xingxingkuang->transform()
      .Find("lingqu")
      ->gameObject()
      .GetComponent<engine::Button>()
      ->onClick.Invoke();
  // From the first-run totals, 7600 + 200 coins and 0 + 10 stars.
  EXPECT_EQ(prefs::GetInt("Coin"), 7800);
  EXPECT_EQ(prefs::GetInt("xingxing"), 10);

  gm->JinBiBuZu(MyGameManager::kNotEnoughGold);
  StepFor(0.6);
  gm->JinBiBuZu(MyGameManager::kNotEnoughStars);
  EXPECT_EQ(gm->jinbibuzu->text(), "星星不足");
  EXPECT_EQ(Plays("点击错误"), 2);
  // Now 1.5 s after the first call but only 0.9 s after the second, so a full toast shows that the
  // second call restarted the hold. The next 0.7 s bring it to 1.6 s, past the hold and the fade.
  StepFor(0.9);
  EXPECT_FLOAT_EQ(Alpha(gm->jinbibuzu), 1);
  StepFor(0.7);
  EXPECT_FLOAT_EQ(Alpha(gm->jinbibuzu), 0);
}

TEST_F(MyGameManagerTest, UnlockedKeysAreReadOnceStoredWholeAndNotRewrittenForADuplicate) {
  // The empty entry between the commas must be dropped on reading.
  prefs::SetString("dressUpSaveKey", "a,,b,");
  auto gm = Wallet();
  EXPECT_EQ(gm->GetDressUpKeyList(), (std::vector<std::string>{"a", "b"}));
  gm->AddDressUpKey("c");
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "a,b,c,");
  // Changed behind the manager's back, so any write by the next call would show.
  prefs::SetString("dressUpSaveKey", "changed");
  gm->AddDressUpKey("b");
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "changed");
  EXPECT_TRUE(gm->IsDressUpItemUnLock("c"));
  gm->ClearDressUpSaveData();
  EXPECT_FALSE(prefs::HasKey("dressUpSaveKey"));
  // Clearing removes the stored key, but the list in memory keeps its entries for this run.
  EXPECT_TRUE(gm->IsDressUpItemUnLock("c"));
}

// ---- A game killed while the wallet changes ----

fs::path ToolPath(const char* name) {
  // Resolves the running test binary, so the tool must sit in the same directory and the working
  // directory does not matter.
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

// Starts the writer, lets it acknowledge `acks` changes, kills it and returns the last change it
// acknowledged (-1 for none).
int RunAndKill(const fs::path& folder, int acks) {
  int fds[2];
  // -2 stands for a failed setup, apart from the -1 for no acknowledged change; the caller rejects
  // both.
  if (::pipe(fds) != 0) return -2;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's standard output becomes the pipe. Its two original descriptors are then closed,
  // leaving descriptor 1 as its only hold on the pipe.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string tool = ToolPath("wallet_writer").string();
  std::string dir = folder.string();
  char* argv[] = {tool.data(), dir.data(), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  // The parent's write end has to be closed as well, or read() would never report end of file
  // after the child dies.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -2;
  }
  std::string seen;
  bool killed = false;
  char buf[4096];
  for (;;) {
    // Only whole lines count. After the kill the loop keeps reading until end of file, so
    // acknowledgements already in the pipe are included and the result can lie beyond the
    // requested count.
    if (!killed && std::count(seen.begin(), seen.end(), '\n') >= acks) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  // Waiting ensures that the writer is gone before the caller opens its database.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A line cut off by the kill is ignored: for "0\n1\n2" the last newline is at 3 and the one
  // before at 1, so the result is 1.
  std::size_t end = seen.rfind('\n');
  if (end == std::string::npos) return -1;
  std::size_t start = end == 0 ? std::string::npos : seen.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoi(seen.substr(start, end - start));
}

TEST_F(MyGameManagerTest, AKilledGameLosesNoAcknowledgedCoinChange) {
  ASSERT_TRUE(fs::exists(ToolPath("wallet_writer")));
  std::random_device rd;
  const unsigned seed = rd();
  // Puts the seed in every failure message, so the same kill points can be drawn again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  for (int round = 0; round < 4; ++round) {
    const fs::path folder = data_.path() / ("run" + std::to_string(round));
    fs::create_directories(folder);
    const int last = RunAndKill(folder, std::uniform_int_distribution<int>(1, 300)(rng));
    ASSERT_GE(last, 0) << "writer did not start";
    int expected = MyGameManager::kFirstRunCoins;
    // Changes are numbered from 0 and `last` is included: last = 2 adds three amounts to the
    // first-run coins.
    for (int i = 0; i <= last; ++i)
      expected += wallet_steps::Amount(i);
    ASSERT_TRUE(prefs::Open(folder / "prefs.sqlite"));
    const int stored = prefs::GetInt("Coin");
    // The kill can fall after a change is stored but before it is acknowledged, so exactly one
    // further change is accepted.
    EXPECT_TRUE(stored == expected || stored == expected + wallet_steps::Amount(last + 1))
        << "round " << round << " after change " << last << ": " << stored << " vs " << expected;
  }
}

}  // namespace
