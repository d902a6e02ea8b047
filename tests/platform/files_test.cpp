#include "platform/files.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "support/temp_dir.h"

extern char** environ;

using namespace engine;
namespace fs = std::filesystem;

namespace {

TEST(Files, WriteReadAndReplace) {
  testing_support::TempDir dir;
  fs::path file = dir / "Download" / "Image" / "7cda010d05f6989c2bf3f27fa71fe33e";
  // Missing parent folders are created.
  ASSERT_TRUE(files::WriteText(file, "first"));
  EXPECT_EQ(files::ReadText(file), "first");
  ASSERT_TRUE(files::WriteText(file, "second, longer than the first"));
  EXPECT_EQ(files::ReadText(file), "second, longer than the first");
  files::Bytes bytes = {0, 1, 2, 255, 0};
  ASSERT_TRUE(files::WriteBytes(file, bytes));
  EXPECT_EQ(files::ReadBytes(file), bytes);
  ASSERT_TRUE(files::WriteBytes(file, {}));
  EXPECT_EQ(files::ReadBytes(file), files::Bytes{});
  // No temporary file is left behind.
  EXPECT_EQ(files::ListFiles(dir.path()), std::vector<fs::path>{file});
}

TEST(Files, AFailedWriteKeepsTheOldFile) {
  testing_support::TempDir dir;
  fs::path file = dir / "save.png";
  ASSERT_TRUE(files::WriteText(file, "old"));
  // A folder where the new file should go, and a file where a folder should be.
  ASSERT_TRUE(files::CreateFolder(dir / "taken"));
  LogCapture log;
  EXPECT_FALSE(files::WriteText(dir / "taken", "x"));
  EXPECT_FALSE(files::WriteText(file / "below", "x"));
  EXPECT_EQ(log.Count("files: cannot"), 2);
  EXPECT_EQ(files::ReadText(file), "old");
  EXPECT_TRUE(files::IsFolder(dir / "taken"));
}

TEST(Files, MissingFilesAreReportedNotThrown) {
  testing_support::TempDir dir;
  LogCapture log;
  EXPECT_EQ(files::ReadText(dir / "none.json"), std::nullopt);
  EXPECT_EQ(files::ReadBytes(dir.path()), std::nullopt);  // a folder is not a file
  EXPECT_EQ(log.Count("files: cannot read"), 2);
  EXPECT_FALSE(files::Exists(dir / "none.json"));
  EXPECT_FALSE(files::DeleteFile(dir / "none.json"));
  EXPECT_FALSE(files::DeleteFolder(dir / "none"));
  EXPECT_TRUE(files::ListFiles(dir / "none").empty());
}

TEST(Files, WhatIsNotAReadableFileIsAnOrdinaryFailure) {
  testing_support::TempDir dir;
  ASSERT_TRUE(files::WriteText(dir / "plain", "text"));
  ASSERT_TRUE(files::CreateFolder(dir / "folder.json"));
  struct Case {
    fs::path path;
    std::optional<std::string> text;
    const char* why;
  } cases[] = {
      {dir / "plain", "text", ""},
      {dir / "none.json", std::nullopt, "no such file"},
      {dir / "folder.json", std::nullopt, "not a readable file"},
      {"/dev/null", std::nullopt, "not a readable file"},
      {dir / "plain" / "below", std::nullopt, "no such file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    LogCapture log;
    files::TextRead r = files::TryReadText(c.path);
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.error, c.why);
    EXPECT_TRUE(log.lines().empty()) << "the caller names the file in its own message";
    EXPECT_EQ(files::ReadText(c.path), c.text);
    if (!c.text) {
      EXPECT_TRUE(log.Contains(LogLevel::Error,
                               "files: cannot read \"" + c.path.string() + "\": " + c.why));
    }
  }
}

TEST(Files, DeleteCreateAndList) {
  testing_support::TempDir dir;
  ASSERT_TRUE(files::CreateFolder(dir / "a" / "b"));
  EXPECT_TRUE(files::CreateFolder(dir / "a"));  // already there
  for (const char* name : {"x.png", "a/y.png", "a/b/z.png", "a/b/z.png.meta"}) {
    ASSERT_TRUE(files::WriteText(dir / name, name));
  }
  std::vector<fs::path> all = {dir / "a/b/z.png", dir / "a/b/z.png.meta", dir / "a/y.png",
                               dir / "x.png"};
  EXPECT_EQ(files::ListFiles(dir.path()), all);
  EXPECT_EQ(files::ListFiles(dir.path(), false), std::vector<fs::path>{dir / "x.png"});

  LogCapture log;
  EXPECT_FALSE(files::DeleteFile(dir / "a"));  // a folder is refused
  EXPECT_TRUE(log.Contains("it is a folder"));
  EXPECT_TRUE(files::DeleteFile(dir / "a/y.png"));
  EXPECT_FALSE(files::Exists(dir / "a/y.png"));
  EXPECT_TRUE(files::DeleteFolder(dir / "a"));
  EXPECT_EQ(files::ListFiles(dir.path()), std::vector<fs::path>{dir / "x.png"});
}

TEST(Files, NamesNeverLeaveTheirFolder) {
  using namespace std::string_literals;
  struct Case {
    std::string name;
    std::string stored;
    bool warned;
  } cases[] = {
      {"Test", "Test", false},
      {"diyou_1大拇指", "diyou_1大拇指", false},
      {"shared img.png", "shared img.png", false},
      {"..hidden", "..hidden", false},
      {"a_b", "a_b", false},
      {"a/b", "a%2Fb", true},
      {"a\\b", "a%5Cb", true},
      {"a\0b"s, "a%00b", true},
      {"a%2Fb", "a%252Fb", true},
      {"100%", "100%25", true},
      {"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd", true},
      {"..\\up", "..%5Cup", true},
      {"/abs", "%2Fabs", true},
      {"..", "%2E%2E", true},
      {".", "%2E", true},
      {"", "%", true},
  };
  testing_support::TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    fs::path joined = files::Join(dir.path(), c.name);
    EXPECT_EQ(joined, dir / c.stored);
    EXPECT_EQ(joined.parent_path(), dir.path());
    EXPECT_EQ(log.Contains(LogLevel::Warning, "unsafe name"), c.warned);
  }
}

TEST(Files, DistinctNamesNeverShareAFile) {
  using namespace std::string_literals;
  // Names that an escape scheme without escaping its own escape character would merge.
  const std::string names[] = {"a/b",     "a\\b", "a\0b"s, "a_b", "a%2Fb", "a%5Cb", "a%00b",
                               "a%252Fb", "",     "%",     ".",   "..",    "%2E",   "_"};
  testing_support::TempDir dir;
  for (const auto& name : names)
    ASSERT_TRUE(files::WriteText(files::Join(dir.path(), name), "saved as " + name));
  for (const auto& name : names)
    EXPECT_EQ(files::ReadText(files::Join(dir.path(), name)), "saved as " + name) << name;
  EXPECT_EQ(files::ListFiles(dir.path()).size(), std::size(names));
}

TEST(Files, ResourcePathsStayInsideTheirRoot) {
  using namespace std::string_literals;
  fs::path root = "/assets/resources";
  struct Case {
    std::string relative;
    bool accepted;
  } cases[] = {
      {"ui/icons/star", true}, {"星星", true},  {"a/../b", false},        {"../secret", false},
      {"/etc/passwd", false},  {"a\\b", false}, {"a//b", false},          {"a/", false},
      {"./a", false},          {"", false},     {"ui/ok.json\0"s, false}, {"ui\0/../../x"s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.relative);
    LogCapture log;
    auto p = files::ResolveInside(root, c.relative);
    EXPECT_EQ(p.has_value(), c.accepted);
    if (p) {
      EXPECT_EQ(*p, root / c.relative);
    } else {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "refused path"));
    }
  }
}

TEST(Files, ReadsAndWritesRefuseAPathThatANulByteWouldCutShort) {
  using namespace std::string_literals;
  testing_support::TempDir dir;
  fs::path cut = dir / "ok.json\0.evil"s;
  ASSERT_TRUE(files::WriteText(dir / "keep", "kept"));
  fs::path cutKeep = dir / "keep\0.x"s;
  LogCapture log;
  EXPECT_FALSE(files::WriteText(cut, "x"));
  EXPECT_FALSE(files::WriteBytes(cut, {1}));
  EXPECT_FALSE(files::CreateFolder(cut));
  EXPECT_FALSE(files::DeleteFile(cutKeep));
  EXPECT_FALSE(files::DeleteFolder(dir / "\0"s));
  EXPECT_FALSE(files::ReadText(cutKeep));
  EXPECT_FALSE(files::ReadBytes(cutKeep));
  EXPECT_FALSE(files::TryReadText(cutKeep).text);
  EXPECT_EQ(log.Count("holds a NUL byte"), 7);
  EXPECT_EQ(files::ListFiles(dir.path()), std::vector<fs::path>{dir / "keep"});
  EXPECT_EQ(files::ReadText(dir / "keep"), "kept");
  EXPECT_TRUE(files::IsFolder(dir.path()));
}

TEST(Files, NamesUpToTheLongestTheFolderTakesCanBeWritten) {
  testing_support::TempDir dir;
  for (std::size_t length : {244u, 250u, 255u}) {
    SCOPED_TRACE(length);
    fs::path file = dir / std::string(length, 'n');
    ASSERT_TRUE(files::WriteText(file, "first"));
    ASSERT_TRUE(files::WriteText(file, "second"));
    EXPECT_EQ(files::ReadText(file), "second");
    ASSERT_TRUE(files::DeleteFile(file));
  }
  LogCapture log;
  EXPECT_FALSE(files::WriteText(dir / std::string(256, 'n'), "x"));
  EXPECT_TRUE(log.Contains("files: cannot write"));
  // No temporary file is left behind, written or refused.
  EXPECT_TRUE(files::ListFiles(dir.path()).empty());
}

// ---- Temporary files of writers that stopped ----

// A child process whose standard output and input are pipes; killed and reaped when it goes.
class Child {
 public:
  explicit Child(std::vector<std::string> args) {
    int out[2], in[2];
    if (::pipe(out) != 0) return;
    if (::pipe(in) != 0) {
      ::close(out[0]);
      ::close(out[1]);
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    for (int fd : {out[0], out[1], in[0], in[1]})
      posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> argv;
    for (auto& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    out_ = out[0];
    in_ = in[1];
  }
  ~Child() {
    if (!reaped_) Kill();
    Wait();
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  int output() const { return out_; }
  // Takes what its output holds now (the read may wait for the first byte); false at its end.
  bool Drain() {
    char buf[4096];
    ssize_t n = ::read(out_, buf, sizeof buf);
    if (n <= 0) return false;
    seen_.append(buf, static_cast<std::size_t>(n));
    return true;
  }
  // Reads its output until it has printed `lines` whole lines or has ended; the last whole line.
  std::string ReadLines(int lines) {
    char buf[4096];
    while (std::count(seen_.begin(), seen_.end(), '\n') < lines) {
      ssize_t n = ::read(out_, buf, sizeof buf);
      if (n <= 0) break;
      seen_.append(buf, static_cast<std::size_t>(n));
    }
    return LastLine();
  }
  void Kill() {
    if (pid_ > 0 && !reaped_) ::kill(pid_, SIGKILL);
  }
  // Ends its input, waits for it to end and reaps it; its whole output, up to the last whole line.
  std::string Wait() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
    if (out_ >= 0) {
      ReadLines(std::numeric_limits<int>::max());
      ::close(out_);
      out_ = -1;
    }
    if (pid_ > 0 && !reaped_) ::waitpid(pid_, nullptr, 0);
    // Its number may now go to another process.
    reaped_ = true;
    return LastLine();
  }

 private:
  std::string LastLine() const {
    std::size_t end = seen_.rfind('\n');
    if (end == std::string::npos) return "";
    std::size_t start = seen_.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    return seen_.substr(start, end - start);
  }
  pid_t pid_ = -1;
  bool reaped_ = false;
  int out_ = -1, in_ = -1;
  std::string seen_;
};

fs::path ToolPath(const char* name) {
  return fs::read_symlink("/proc/self/exe").parent_path() / name;
}

// A file made without the atomic write, which would sweep the folder.
void Leave(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "partial";
}

std::vector<std::string> Temporaries(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().starts_with(".tmp-")) out.push_back(e.path().filename());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(Files, AWriteRemovesTheTemporaryFilesOfProcessesThatNoLongerRun) {
  testing_support::TempDir dir;
  // A process that has ended and been reaped, and one that waits on its input until told.
  pid_t dead = Child({"/bin/true"}).pid();
  ASSERT_GT(dead, 0);
  Child live({"/bin/cat"});
  ASSERT_GT(live.pid(), 0);
  const std::string d = std::to_string(dead), l = std::to_string(live.pid()),
                    self = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const std::vector<Case> cases = {
      {".tmp-" + d + "-0", true},
      {".tmp-" + d + "-4294967295", true},
      {".tmp-" + self + "-7", false},  // this process still runs
      {".tmp-" + l + "-0", false},     // nor has the other one ended
      {".tmp-" + d, false},            // not a temporary file's name
      {".tmp-" + d + "-", false},
      {".tmp-" + d + "-1x", false},
      {".tmp--" + d + "-1", false},
      {".tmp-0-1", false},
      {".tmp-99999999999999999999-1", false},
      {"save.tmp-" + d + "-0", false},
  };
  for (const Case& c : cases)
    Leave(dir / c.name);
  ASSERT_TRUE(files::CreateFolder(dir / (".tmp-" + d + "-9")));
  Leave(dir / "below" / (".tmp-" + d + "-0"));

  LogCapture log;
  ASSERT_TRUE(files::WriteText(dir / "photo.png", "new"));
  for (const Case& c : cases)
    EXPECT_EQ(files::Exists(dir / c.name), !c.removed) << c.name;
  EXPECT_TRUE(files::IsFolder(dir / (".tmp-" + d + "-9"))) << "a folder is not a temporary file";
  EXPECT_TRUE(files::Exists(dir / "below" / (".tmp-" + d + "-0"))) << "only the folder written to";
  EXPECT_EQ(log.Count("files: removed 2 temporary file(s)"), 1);

  // Once the other process has ended, its file goes with the next write.
  live.Wait();
  ASSERT_TRUE(files::WriteText(dir / "photo.png", "newer"));
  EXPECT_FALSE(files::Exists(dir / (".tmp-" + l + "-0")));
  EXPECT_TRUE(files::Exists(dir / (".tmp-" + self + "-7")));
}

// The number of temporary files created in the watched folder, read from its change events.
int TemporariesCreated(int watch) {
  alignas(inotify_event) char buf[4096];
  ssize_t n = ::read(watch, buf, sizeof buf);
  int created = 0;
  for (ssize_t at = 0; at < n;) {
    const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
    if (e->len > 0 && std::string_view(e->name).starts_with(".tmp-")) ++created;
    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
  }
  return created;
}

// A writer killed in the middle of a write, again and again: what one leaves is gone once the
// next writer has written into the folder, so they never pile up, and the file always holds one
// whole write. The kill follows the creation of the writer's k-th temporary file, seen through
// the folder's change events.
TEST(Files, TemporaryFilesOfKilledWritersDoNotPileUp) {
  const fs::path tool = ToolPath("file_writer");
  ASSERT_TRUE(files::IsFile(tool)) << tool;
  testing_support::TempDir dir;
  const fs::path file = dir / "save.bin";
  constexpr std::size_t kSize = 1 << 20;
  std::random_device rd;
  const unsigned seed = rd();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  const int watch = ::inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_CREATE), 0);
  int leftBehind = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    {
      Child writer({tool.string(), file.string(), std::to_string(kSize)});
      ASSERT_GT(writer.pid(), 0);
      const int k = std::uniform_int_distribution<int>(1, 4)(rng);
      // Waits on the folder's events and on the writer's output, which ends if it stops early.
      for (int created = 0; created < k;) {
        pollfd fds[2] = {{watch, POLLIN, 0}, {writer.output(), POLLIN, 0}};
        ASSERT_GT(::poll(fds, 2, -1), 0);
        if (fds[0].revents & POLLIN) created += TemporariesCreated(watch);
        if ((fds[1].revents & (POLLIN | POLLHUP)) && !writer.Drain()) break;
      }
      writer.Kill();
      writer.Wait();
    }
    // Its own first write removed what the writer before it left; only its own file may stay.
    const auto left = Temporaries(dir.path());
    EXPECT_LE(left.size(), 1u) << testing::PrintToString(left);
    leftBehind += static_cast<int>(left.size());
    if (auto bytes = files::ReadBytes(file)) {
      ASSERT_EQ(bytes->size(), kSize);
      EXPECT_EQ(static_cast<std::size_t>(std::count(bytes->begin(), bytes->end(), bytes->front())),
                kSize);
    }
  }
  ::close(watch);
  ASSERT_TRUE(files::WriteText(dir / "other", "x"));
  EXPECT_EQ(Temporaries(dir.path()), std::vector<std::string>{});
  // How many the kills left depends on how fast the disk is; none of them stays.
  RecordProperty("temporary files left by the kills", leftBehind);
}

}  // namespace
