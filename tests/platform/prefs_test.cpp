/*
 * Tests a store of typed key and value pairs that prefs keeps in an SQLite file. The prefs
 * functions share one current store, so the fixture closes it around each test and points the
 * persistent folder at a temporary directory. Many tests write, Close, Open and read again, so
 * that the values have to come from the file. Others put damaged, foreign or unreachable files in
 * its place and check what is moved aside, what is logged and what writes return. The last one
 * kills a separate writer process again and again and checks that the steps it acknowledged are
 * still there.
 */
#include "platform/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <variant>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "support/temp_dir.h"
#include "tools/prefs_steps.h"

// POSIX leaves this declaration to the program. RunAndKill passes it on, so the writer inherits
// the test's environment.
extern char** environ;

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPersistent_ = folders::Persistent();
    folders::SetPersistent(dir_.path());
    // Drops any store that is still open, so that the next lazy open uses the folder just set.
    prefs::Close();
  }
  void TearDown() override {
    // The store is closed while its folder still exists; dir_ goes away only later, with the
    // fixture.
    prefs::Close();
    folders::SetPersistent(savedPersistent_);
  }
  fs::path File(const char* name = "prefs.sqlite") const { return dir_ / name; }

  testing_support::TempDir dir_;
  fs::path savedPersistent_;
};

TEST_F(PrefsTest, ValuesRoundTripThroughTheFile) {
  // The length is given because construction from the bare literal would stop at the null byte and
  // yield just "a".
  const std::string nul("a\0b", 3);
  const std::string big(100000, 'x');
  ASSERT_TRUE(prefs::Open(File()));
  struct IntCase {
    const char* key;
    int value;
  } ints[] = {{"zero", 0}, {"neg", -1}, {"max", INT_MAX}, {"min", INT_MIN}, {"金币", 7600}};
  for (const auto& c : ints)
    EXPECT_TRUE(prefs::SetInt(c.key, c.value));
  struct FloatCase {
    const char* key;
    float value;
  } floats[] = {{"f", 0.25f}, {"tiny", 1e-30f}, {"huge", -3e38f}, {"inf", INFINITY}};
  for (const auto& c : floats)
    EXPECT_TRUE(prefs::SetFloat(c.key, c.value));
  // Kept out of the table because NaN never equals itself, so the comparison in the loop would
  // fail even for a correct value.
  EXPECT_TRUE(prefs::SetFloat("nan", NAN));
  struct StringCase {
    std::string key, value;
  } strings[] = {{"", "empty key"}, {"empty", ""}, {"cn", "请签到获取"},
                 {"nul", nul},      {"big", big},  {"a,b|c&", "x,y,"}};
  for (const auto& c : strings)
    EXPECT_TRUE(prefs::SetString(c.key, c.value));

  // Everything must come back from the file, not from memory.
  prefs::Close();
  ASSERT_TRUE(prefs::Open(File()));
  // 12345 is none of the stored values, so a lost key cannot pass for a stored one. The fallbacks
  // for floats and strings below work the same way.
  for (const auto& c : ints)
    EXPECT_EQ(prefs::GetInt(c.key, 12345), c.value) << c.key;
  for (const auto& c : floats)
    EXPECT_EQ(prefs::GetFloat(c.key, 9.0f), c.value) << c.key;
  EXPECT_TRUE(std::isnan(prefs::GetFloat("nan", 9.0f)));
  for (const auto& c : strings)
    EXPECT_EQ(prefs::GetString(c.key, "?"), c.value) << c.key;
}

TEST_F(PrefsTest, AnotherTypeOrAMissingKeyGivesTheDefault) {
  ASSERT_TRUE(prefs::Open(File()));
  prefs::SetInt("i", 5);
  prefs::SetFloat("f", 1.5f);
  prefs::SetString("s", "12");
  // Nothing is converted between types: the text "12" read as an int gives -7, and the int 5 read
  // as a float gives -1.
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  } cases[] = {
      {"i", 5, -1.0f, "def"},
      {"f", -7, 1.5f, "def"},
      {"s", -7, -1.0f, "12"},
      {"missing", -7, -1.0f, "def"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(prefs::GetInt(c.key, -7), c.asInt) << c.key;
    EXPECT_EQ(prefs::GetFloat(c.key, -1.0f), c.asFloat) << c.key;
    EXPECT_EQ(prefs::GetString(c.key, "def"), c.asString) << c.key;
  }
  // Defaults are the usual zero and empty values.
  EXPECT_EQ(prefs::GetInt("missing"), 0);
  EXPECT_EQ(prefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(prefs::GetString("missing"), "");
  // Writing again with another type replaces the value and its type.
  prefs::SetString("i", "now text");
  EXPECT_EQ(prefs::GetInt("i", -7), -7);
  EXPECT_EQ(prefs::GetString("i"), "now text");
}

TEST_F(PrefsTest, CheckedReadsGiveTheFallbackForABadValueWithOneWarningNamingIt) {
  ASSERT_TRUE(prefs::Open(File()));
  LogCapture log;
  prefs::SetInt("level", 7);
  prefs::SetInt("big", INT_MAX);
  prefs::SetInt("low", INT_MIN);
  prefs::SetString("text", "12");
  prefs::SetString("empty", "");
  prefs::SetFloat("x", 2.5f);
  prefs::SetFloat("nan", NAN);
  prefs::SetFloat("inf", -INFINITY);
  prefs::SetFloat("far", 3e38f);
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* warned;  // the value as the warning shows it; "" for none
  } cases[] = {
      {"level", 7, -1, "the int 7"},          {"big", -1, -1, "the int 2147483647"},
      {"low", -1, -1, "the int -2147483648"}, {"text", -1, -1, "the text \"12\""},
      {"empty", -1, -1, "an empty text"},     {"x", -1, 2.5f, "the float 2.5"},
      {"nan", -1, -1, "the float NaN"},       {"inf", -1, -1, "the float -Infinity"},
      {"far", -1, -1, "the float 3e+38"},     {"absent", -1, -1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    log.Clear();
    EXPECT_EQ(prefs::ReadInt(c.key, 0, 10, -1), c.asInt);
    EXPECT_EQ(prefs::ReadFloat(c.key, -100, 100, -1), c.asFloat);
    if (*c.warned) {
      // Read twice, as an int and as a float, and warned about once.
      EXPECT_EQ(log.Count(std::string("stored \"") + c.key + "\" holds " + c.warned), 1);
      EXPECT_EQ(log.lines().size(), 1u);
    } else {
      EXPECT_TRUE(log.lines().empty()) << "an absent key is read quietly";
    }
  }
  // The same bad value is warned about once, until the key is written again.
  log.Clear();
  // The loop above already drew the warning for this key, and clearing the capture does not make
  // it new. The fallback is returned all the same.
  EXPECT_EQ(prefs::ReadInt("big", 0, 10, 0), 0);
  EXPECT_EQ(log.Count("\"big\""), 0);
  prefs::SetFloat("y", 2.5f);
  EXPECT_EQ(prefs::ReadString("y", "none"), "none");
  EXPECT_EQ(log.Count("stored \"y\" holds the float 2.5, not a text; \"none\" is used instead"), 1);
  // The new value is bad as well, but writing the key makes the warning due again.
  prefs::SetInt("big", -5);
  EXPECT_EQ(prefs::ReadInt("big", 0, 10, 3), 3);
  EXPECT_EQ(log.Count("stored \"big\" holds the int -5, not an int from 0 to 10; 3 is used"), 1);
  EXPECT_EQ(prefs::GetInt("big"), -5) << "a read never writes";
  // Reading the text as a number failed earlier, yet the value itself is untouched and reads well
  // as its own type.
  EXPECT_EQ(prefs::ReadString("text"), "12");
}

TEST_F(PrefsTest, DeleteKeyAndDeleteAllAreDurable) {
  ASSERT_TRUE(prefs::Open(File()));
  prefs::SetInt("a", 1);
  prefs::SetInt("b", 2);
  prefs::SetString("c", "3");
  EXPECT_TRUE(prefs::HasKey("a"));
  EXPECT_TRUE(prefs::DeleteKey("a"));
  // The result says that the deletion went through, not that the key existed.
  EXPECT_TRUE(prefs::DeleteKey("never there"));
  prefs::Close();
  ASSERT_TRUE(prefs::Open(File()));
  EXPECT_FALSE(prefs::HasKey("a"));
  EXPECT_EQ(prefs::GetInt("a", -1), -1);
  EXPECT_TRUE(prefs::HasKey("b"));
  EXPECT_TRUE(prefs::DeleteAll());
  prefs::Close();
  ASSERT_TRUE(prefs::Open(File()));
  EXPECT_FALSE(prefs::HasKey("b"));
  EXPECT_FALSE(prefs::HasKey("c"));
}

TEST_F(PrefsTest, OpensLazilyInThePersistentFolder) {
  fs::path nested = dir_ / "not" / "yet";
  // Neither folder level exists yet. The first write has to create them, since nothing here calls
  // Open; the read after Close opens the file lazily in the same way.
  folders::SetPersistent(nested);
  EXPECT_TRUE(prefs::SetInt("Coin", 7600));
  EXPECT_EQ(prefs::CurrentPath(), nested / "prefs.sqlite");
  EXPECT_TRUE(files::IsFile(nested / "prefs.sqlite"));
  prefs::Close();
  EXPECT_EQ(prefs::GetInt("Coin"), 7600);
}

fs::path WithSuffix(const fs::path& p, const char* suffix) {
  // Appending with += keeps the suffix in the same file name, as in "a.sqlite-wal"; the / operator
  // would make it a name inside a folder.
  fs::path out = p;
  out += suffix;
  return out;
}

// Bytes of a real store with enough rows to span many pages, written and closed.
files::Bytes MakeStoreBytes(const fs::path& path) {
  prefs::Open(path);
  for (int i = 0; i < 2000; ++i) {
    prefs::SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
  }
  // Closing comes before reading, so that rows still in the write-ahead log are folded into the
  // main file and the bytes are a complete store.
  prefs::Close();
  auto bytes = files::ReadBytes(path);
  std::error_code ec;
  fs::remove(path, ec);
  return bytes.value_or(files::Bytes{});
}

// Goes to SQLite directly, so that the file holds only what the given statements create and no
// table made by prefs.
files::Bytes ForeignDatabase(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  sqlite3_close(db);
  auto bytes = files::ReadBytes(path);
  std::error_code ec;
  fs::remove(path, ec);
  return bytes.value_or(files::Bytes{});
}

TEST_F(PrefsTest, ACorruptFileIsMovedAsideAndAFreshStoreIsUsed) {
  files::Bytes good = MakeStoreBytes(dir_ / "template.sqlite");
  // Guards the fixed offsets used below, the largest being 40960, and catches the empty result
  // that MakeStoreBytes gives when the file cannot be read.
  ASSERT_GT(good.size(), 100000u);
  files::Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  // SQLite's header takes the first 100 bytes, so this file looks genuine at its start and the
  // damage shows only in what follows.
  files::Bytes headerThenGarbage(good.begin(), good.begin() + 100);
  for (int i = 0; i < 8192; ++i)
    headerThenGarbage.push_back(static_cast<std::uint8_t>(i * 7));
  files::Bytes zeroedPages = good;
  // The header and the file's length stay intact; only the stretch from 8192 to 40960 is wiped.
  std::fill(zeroedPages.begin() + 8192, zeroedPages.begin() + 40960, 0);
  // Header fields that SQLite refuses: a schema format it does not know, and a write version
  // above its own (such a file opens for reading only).
  files::Bytes unknownSchemaFormat = good;
  // The schema format is a big-endian number of four bytes at offset 44, so byte 47 is its lowest
  // and this sets it to 5; SQLite knows 1 to 4.
  unknownSchemaFormat[47] = 5;
  files::Bytes newerWriteVersion = good;
  newerWriteVersion[18] = 3;
  // A sound database whose prefs table has other columns. It must be treated like a damaged one,
  // because the name of the table fits but its shape does not.
  files::Bytes foreign = ForeignDatabase(dir_ / "foreign.sqlite",
                                         "CREATE TABLE prefs (name TEXT, data BLOB);"
                                         "INSERT INTO prefs VALUES ('x', 'y');");
  std::string text = "this is not a database, just some saved text";

  struct Case {
    const char* name;
    files::Bytes bytes;
  } cases[] = {
      {"garbage text", files::Bytes(text.begin(), text.end())},
      {"truncated store", truncated},
      {"header then garbage", headerThenGarbage},
      {"zeroed pages", zeroedPages},
      {"unsupported file format", unknownSchemaFormat},
      {"newer write version", newerWriteVersion},
      {"foreign table of the same name", foreign},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One file per case, so the number after ".corrupt-" starts at 1 each time.
    fs::path file = dir_ / (std::string(c.name) + ".sqlite");
    ASSERT_TRUE(files::WriteBytes(file, c.bytes));
    LogCapture log;
    EXPECT_TRUE(prefs::Open(file));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is corrupt"));
    EXPECT_TRUE(log.Contains("moved aside"));
    // The damaged file is kept byte for byte beside the fresh one.
    fs::path aside = file;
    aside += ".corrupt-1";
    EXPECT_EQ(files::ReadBytes(aside), c.bytes);
    // The fresh store works and is empty.
    EXPECT_FALSE(prefs::HasKey("key1"));
    EXPECT_TRUE(prefs::SetInt("after", 1));
    prefs::Close();
    // A second capture, so that the messages of the first open do not hide whether the fresh store
    // is reported again.
    LogCapture reopen;
    EXPECT_TRUE(prefs::Open(file));
    EXPECT_EQ(prefs::GetInt("after"), 1);
    EXPECT_FALSE(reopen.Contains("corrupt"));
    prefs::Close();
  }
}

TEST_F(PrefsTest, ASecondCorruptionIsKeptBesideTheFirst) {
  fs::path file = File();
  for (int round = 1; round <= 2; ++round) {
    // In the second round this overwrites the fresh store that the first one left. The new file
    // must take the number 2 and leave ".corrupt-1" as it was.
    ASSERT_TRUE(files::WriteText(file, "broken " + std::to_string(round)));
    LogCapture log;
    prefs::Open(file);
    prefs::Close();
    EXPECT_TRUE(log.Contains(".corrupt-" + std::to_string(round)));
  }
  EXPECT_EQ(files::ReadText(dir_ / "prefs.sqlite.corrupt-1"), "broken 1");
  EXPECT_EQ(files::ReadText(dir_ / "prefs.sqlite.corrupt-2"), "broken 2");
}

TEST_F(PrefsTest, UsableFilesAreNotMovedAside) {
  struct Case {
    const char* name;
    files::Bytes bytes;
  } cases[] = {
      {"empty file", {}},
      {"database of other tables",
       ForeignDatabase(dir_ / "other.sqlite",
                       "CREATE TABLE scores (v INTEGER); INSERT INTO scores VALUES (3);")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = dir_ / (std::string(c.name) + ".sqlite");
    ASSERT_TRUE(files::WriteBytes(file, c.bytes));
    LogCapture log;
    EXPECT_TRUE(prefs::Open(file));
    EXPECT_TRUE(prefs::SetInt("k", 2));
    EXPECT_EQ(prefs::GetInt("k"), 2);
    // The streamed part runs only when the check fails, that is when there is at least one line,
    // so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.texts().front();
    fs::path aside = file;
    aside += ".corrupt-1";
    EXPECT_FALSE(files::Exists(aside));
    prefs::Close();
  }
}

TEST_F(PrefsTest, ALogBesideAnEmptyOrMissingMainFileIsKeptAside) {
  // A log with writes in it, taken while its store is open.
  ASSERT_TRUE(prefs::Open(File("source.sqlite")));
  ASSERT_TRUE(prefs::SetInt("Coin", 7600));
  // Read before Close, because closing the last connection folds the log into the main file and
  // removes it.
  auto log = files::ReadBytes(File("source.sqlite-wal"));
  prefs::Close();
  ASSERT_TRUE(log && !log->empty());
  struct Case {
    std::string name;
    bool mainFile;
  } cases[] = {{"empty", true}, {"missing", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path file = dir_ / (c.name + ".sqlite");
    if (c.mainFile) {
      ASSERT_TRUE(files::WriteBytes(file, {}));
    }
    ASSERT_TRUE(files::WriteBytes(WithSuffix(file, "-wal"), *log));
    LogCapture lines;
    EXPECT_TRUE(prefs::Open(file));
    EXPECT_TRUE(lines.Contains(LogLevel::Error, " is " + c.name + " beside a write-ahead log"));
    fs::path aside = WithSuffix(file, ".corrupt-1");
    // The log's new name is the aside file's name plus "-wal", so the two still belong together as
    // SQLite pairs them.
    EXPECT_EQ(files::ReadBytes(WithSuffix(aside, "-wal")), *log);
    // In the "missing" case there was no main file to move, so only the log is found under the new
    // name.
    EXPECT_EQ(files::Exists(aside), c.mainFile);
    // The value that is in the old log must not turn up in the fresh store.
    EXPECT_FALSE(prefs::HasKey("Coin"));
    EXPECT_TRUE(prefs::SetInt("after", 1));
    prefs::Close();
  }
}

TEST_F(PrefsTest, WhileTheFileCannotBeUsedWritesAnswerFalseUntilItCan) {
  // A file stands where the folder should be.
  ASSERT_TRUE(files::WriteText(dir_ / "blocker", "x"));
  const fs::path file = dir_ / "blocker" / "prefs.sqlite";
  LogCapture log;
  // False means that nothing will reach the file for now; the calls below still work on values
  // held in memory.
  EXPECT_FALSE(prefs::Open(file));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "in memory"));
  EXPECT_EQ(files::ReadText(dir_ / "blocker"), "x");
  EXPECT_FALSE(prefs::SetInt("Coin", 7600));
  EXPECT_FALSE(prefs::SetString("name", "小明"));
  // Written and then deleted while only memory is in use. Neither step may leave a trace in the
  // file once it opens.
  EXPECT_FALSE(prefs::SetFloat("gone", 1.5f));
  EXPECT_FALSE(prefs::DeleteKey("gone"));
  // Four calls have failed by now, but the message is logged once and not per call.
  EXPECT_EQ(log.Count("progress is not being saved"), 1);
  // The run goes on with what it wrote.
  EXPECT_EQ(prefs::GetInt("Coin"), 7600);
  EXPECT_FALSE(prefs::HasKey("gone"));
  EXPECT_EQ(prefs::CurrentPath(), fs::path());

  // Once the folder can be made, the next write reaches the file, with what memory held.
  ASSERT_TRUE(files::DeleteFile(dir_ / "blocker"));
  // This write tries the file again before it answers. Opening succeeds now, so "Coin" and "name"
  // from memory go into the file along with "Star".
  EXPECT_TRUE(prefs::SetInt("Star", 3));
  EXPECT_EQ(prefs::CurrentPath(), file);
  EXPECT_TRUE(prefs::SetInt("Coin", 7700));
  EXPECT_EQ(log.Count("progress is not being saved"), 1);
  prefs::Close();
  ASSERT_TRUE(prefs::Open(file));
  EXPECT_EQ(prefs::GetInt("Coin"), 7700);
  EXPECT_EQ(prefs::GetString("name"), "小明");
  EXPECT_EQ(prefs::GetInt("Star"), 3);
  EXPECT_FALSE(prefs::HasKey("gone"));
}

TEST_F(PrefsTest, AFileThatCannotBeOpenedForNowIsKeptAndNotOverwritten) {
  const fs::path file = File();
  ASSERT_TRUE(prefs::Open(file));
  ASSERT_TRUE(prefs::SetInt("Coin", 7600));
  ASSERT_TRUE(prefs::SetInt("Star", 2));
  prefs::Close();
  // A folder where the log should go: the file is sound, but cannot be opened.
  ASSERT_TRUE(files::CreateFolder(WithSuffix(file, "-wal")));
  LogCapture log;
  EXPECT_FALSE(prefs::Open(file));
  EXPECT_FALSE(log.Contains("corrupt"));
  EXPECT_FALSE(files::Exists(WithSuffix(file, ".corrupt-1")));
  // This run never saw the file's values, so its own, built on defaults, do not replace them.
  EXPECT_FALSE(prefs::SetInt("Coin", prefs::GetInt("Coin") + 5));
  EXPECT_FALSE(prefs::SetInt("Level", 4));
  ASSERT_TRUE(files::DeleteFolder(WithSuffix(file, "-wal")));
  // The write that reopens the file. For a key on both sides the file's value wins, so Coin stays
  // 7600; Level exists only in memory and is added.
  EXPECT_TRUE(prefs::SetInt("Music", 1));
  prefs::Close();
  ASSERT_TRUE(prefs::Open(file));
  EXPECT_EQ(prefs::GetInt("Coin"), 7600);
  EXPECT_EQ(prefs::GetInt("Star"), 2);
  EXPECT_EQ(prefs::GetInt("Level"), 4);
  EXPECT_EQ(prefs::GetInt("Music"), 1);
}

TEST_F(PrefsTest, ALostLogCostsAtMostTheWritesSinceTheLastCheckpoint) {
  ASSERT_TRUE(prefs::Open(File()));
  // The rows in the main file alone, as a lost log leaves it.
  auto keptWithoutTheLog = [&] {
    fs::path copy = File("main-only.sqlite");
    files::DeleteFile(copy);
    fs::copy_file(File(), copy);
    sqlite3* db = nullptr;
    sqlite3_open(copy.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr);
    int kept = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return kept;
  };
  // Three full intervals plus 5 writes, so that the explicit Checkpoint at the end can still have
  // rows to move.
  const int writes = 3 * prefs::kCommitsPerCheckpoint + 5;
  for (int i = 0; i < writes; ++i) {
    std::string key = "k";  // appended: GCC 12 warns falsely on "literal" + std::string here
    key += std::to_string(i);
    ASSERT_TRUE(prefs::SetInt(key, i));
    // After write i there are i + 1 rows, and at most one less than the interval may be in the log
    // alone. With an interval of 10, for example, write 24 makes 25 rows, of which at least 16
    // must be in the main file.
    ASSERT_GE(keptWithoutTheLog(), i + 1 - (prefs::kCommitsPerCheckpoint - 1)) << "write " << i;
  }
  EXPECT_TRUE(prefs::Checkpoint());
  EXPECT_EQ(keptWithoutTheLog(), writes);
}

// ---- A writer process killed at random points ----

fs::path ToolPath(const char* name) {
  // Linux links /proc/self/exe to the running program, so the tool is looked for beside the test
  // whatever the working directory is.
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

using Value = std::variant<std::monostate, int, float, std::string>;  // monostate: absent

// Gives the value a key should hold after the step, in the same form as ReadBack, so that the two
// can be compared directly.
Value Apply(const prefs_steps::Step& s) {
  switch (s.op) {
    case prefs_steps::Op::SetInt:
      return s.intValue;
    case prefs_steps::Op::SetFloat:
      return s.floatValue;
    case prefs_steps::Op::SetString:
      return s.stringValue;
    case prefs_steps::Op::Delete:
      return std::monostate{};
  }
  return std::monostate{};
}

// Finds a key's type by trying the getters in turn, since each returns its fallback for another
// type. This works only for values that differ from the fallbacks: a stored INT_MIN would fall
// through and come back as the float -1.
Value ReadBack(const std::string& key) {
  if (!prefs::HasKey(key)) return std::monostate{};
  const std::string none = "\x01none";
  if (std::string s = prefs::GetString(key, none); s != none) return s;
  if (int i = prefs::GetInt(key, INT_MIN); i != INT_MIN) return i;
  return prefs::GetFloat(key, -1.0f);
}

// Starts the writer, lets it acknowledge `acks` steps, kills it and returns the last step it
// acknowledged (-1 for none).
int RunAndKill(const fs::path& db, const std::string& prefix, int acks) {
  int fds[2];
  // -2 stands for a writer that could not be started, apart from -1 for one that ran but
  // acknowledged nothing.
  if (::pipe(fds) != 0) return -2;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the write end of the pipe. Both original descriptors are
  // then closed, leaving that one as its only way into the pipe.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::string tool = ToolPath("prefs_writer").string();
  std::string dbArg = db.string();
  char* argv[] = {tool.data(), dbArg.data(), const_cast<char*>(prefix.c_str()), nullptr};
  pid_t pid = -1;
  int rc = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -2;
  }
  std::string seen;
  int lines = 0;
  bool killed = false;
  char buf[4096];
  // Ends when the pipe reports end of file, which happens only once no process holds the write
  // end. That is why the parent closed its own copy right after the spawn.
  for (;;) {
    // Checked before reading, so that 0 acknowledgements kills the writer without waiting for a
    // line. Reading goes on after the kill, because lines already in the pipe were acknowledged
    // too; the result can therefore exceed what was asked for.
    if (!killed && lines >= acks) {
      ::kill(pid, SIGKILL);
      killed = true;
    }
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<std::size_t>(n));
    lines = static_cast<int>(std::count(seen.begin(), seen.end(), '\n'));
  }
  ::close(fds[0]);
  // Waiting reaps the child and makes sure it has ended before the caller opens the database.
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Only whole lines were acknowledged; a cut-off last line was not.
  std::size_t end = seen.rfind('\n');
  if (end == std::string::npos) return -1;
  // Finds the start of the last whole line. For "0\n1\n2\n3" the last newline is at index 5 and
  // the one before it at 3, so the text from 4 to 5 gives 2 and the unfinished 3 is ignored.
  std::size_t start = seen.rfind('\n', end - 1);
  start = start == std::string::npos ? 0 : start + 1;
  return std::stoi(seen.substr(start, end - start));
}

TEST_F(PrefsTest, EveryAcknowledgedWriteSurvivesAKilledWriter) {
  ASSERT_TRUE(files::IsFile(ToolPath("prefs_writer"))) << ToolPath("prefs_writer");
  const fs::path db = File();
  std::random_device rd;
  const unsigned seed = rd();
  // Shown with any failure, so that the same kill points can be asked for again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::map<std::string, Value> settled;  // keys of earlier rounds and their final values

  for (int round = 0; round < 8; ++round) {
    // The prefix differs per round, so a later writer never touches earlier keys and those must
    // keep their values.
    std::string prefix = "r";  // appended, as above
    prefix += std::to_string(round) + "_";
    const int acks = std::uniform_int_distribution<int>(0, 150)(rng);
    // The test's own connection must be gone before the writer works on the same file.
    prefs::Close();
    const int last = RunAndKill(db, prefix, acks);
    ASSERT_GE(last, -1) << "writer did not start";
    // Steps count from 0, so a last step of 41 means 42 acknowledgements.
    ASSERT_GE(last + 1, acks);

    // Replay what was acknowledged; the step after it may or may not have landed.
    std::map<std::string, Value> expected;
    // All keys of the round start as absent, so a key that no acknowledged step has reached is
    // checked as well.
    for (int k = 0; k < prefs_steps::kKeys; ++k)
      expected[prefix + "k" + std::to_string(k)] = {};
    for (int i = 0; i <= last; ++i) {
      // Relies on At giving, for the same prefix and index, the very step that the writer carried
      // out.
      auto s = prefs_steps::At(prefix, i);
      expected[s.key] = Apply(s);
    }
    // The writer may have saved this step and died before reporting it. Both outcomes are right,
    // but only for this step's key.
    auto inFlight = prefs_steps::At(prefix, last + 1);

    LogCapture log;
    ASSERT_TRUE(prefs::Open(db));
    EXPECT_FALSE(log.Contains("corrupt"));
    for (const auto& [key, want] : expected) {
      Value got = ReadBack(key);
      bool ok = got == want || (key == inFlight.key && got == Apply(inFlight));
      EXPECT_TRUE(ok) << "round " << round << " key " << key << " after step " << last;
      // Stores what was found, not what was expected, since the step in flight may have landed.
      // From here on that value must no longer change.
      settled[key] = got;
    }
    // Runs after each reopening, so it also shows that a later kill and the recovery from it left
    // the rows of earlier rounds alone.
    for (const auto& [key, value] : settled) {
      EXPECT_TRUE(ReadBack(key) == value) << "earlier key " << key << " changed";
    }
  }
}

}  // namespace
