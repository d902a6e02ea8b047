#include "platform/files.h"

#include <gtest/gtest.h>

#include "platform/log.h"
#include "support/temp_dir.h"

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

}  // namespace
