/*
 * Checks how JSON text becomes JsonNode values and how data files are read through ReadJsonFile,
 * Excerpt and the typed member getters. Most tests walk a table of cases, and where logging
 * matters a LogCapture made inside the loop ties each logged line to its own case. Failure is
 * expected to show as an invalid node or an empty optional, with an error or warning logged for
 * bad text, excess depth, unusable files and members of the wrong kind. NestedArrays and
 * DeepInCode supply the same nested shape as text and as a built value, so both ways in meet one
 * depth limit.
 */
#include "platform/json.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/log.h"
#include "support/deep_text.h"
#include "support/temp_dir.h"

using namespace engine;
using testing_support::NestedArrays;
using testing_support::Repeat;

namespace {

// The members of "data" are deliberately out of alphabetical order, so a parser that sorted keys
// would fail the order check. The non-ASCII name checks that UTF-8 text comes through unchanged.
const char* kReply = R"({
  "status": 200,
  "data": {
    "num": 2,
    "apps": [
      {"app_name": "甜瓜", "app_link": "market://details?id=com.a", "is_recommend": "1"},
      {"app_name": "B", "app_link": "x", "is_recommend": 0}
    ],
    "z_first": 1, "a_second": 2
  }
})";

TEST(JsonNode, IndexersCountsAndEnumeration) {
  JsonNode j = JsonNode::Parse(kReply);
  ASSERT_TRUE(j.IsValid());
  EXPECT_TRUE(j.IsObject());
  EXPECT_EQ(j.Count(), 2);
  EXPECT_TRUE(j.HasKey("data"));
  // Key lookup is case-sensitive.
  EXPECT_FALSE(j.HasKey("Data"));
  JsonNode apps = j["data"]["apps"];
  ASSERT_TRUE(apps.IsArray());
  EXPECT_EQ(apps.Count(), 2);
  EXPECT_EQ(apps[0]["app_name"].ToString(), "甜瓜");
  EXPECT_EQ(apps[1]["app_link"].ToString(), "x");

  std::vector<std::string> names;
  for (const JsonNode& app : apps.Elements())
    names.push_back(app["app_name"].ToString());
  EXPECT_EQ(names, (std::vector<std::string>{"甜瓜", "B"}));
  // Members keep the order of the text, not an alphabetical one.
  EXPECT_EQ(j["data"].Keys(), (std::vector<std::string>{"num", "apps", "z_first", "a_second"}));
  auto members = j["data"].Members();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[2].first, "z_first");
  EXPECT_EQ(members[2].second.AsInt(), 1);
  // On an object, Elements gives the member values, one for each key.
  EXPECT_EQ(j["data"].Elements().size(), 4u);
}

TEST(JsonNode, MissingPartsGiveInvalidValuesAllTheWayDown) {
  JsonNode j = JsonNode::Parse(kReply);
  struct Case {
    const char* what;
    // These lookups run while the table is built. Indexing an invalid node gives another invalid
    // node, so a chain such as ["nope"]["deeper"][3] needs no check between its steps.
    JsonNode value;
  } cases[] = {
      {"missing member", j["nope"]},
      {"member of a missing member", j["nope"]["deeper"][3]},
      {"index past the end", j["data"]["apps"][2]},
      {"negative index", j["data"]["apps"][-1]},
      {"key on an array", j["data"]["apps"]["app_name"]},
      {"index on an object", j["data"][0]},
      {"key on a number", j["status"]["x"]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.value.IsValid());
    EXPECT_EQ(c.value.type(), JsonNode::Type::Invalid);
    EXPECT_EQ(c.value.Count(), 0);
    // An empty string in valid JSON has this same text form, so only IsValid or type can tell a
    // missing value from an empty one.
    EXPECT_EQ(c.value.ToString(), "");
    EXPECT_EQ(c.value.AsInt(), std::nullopt);
    EXPECT_TRUE(c.value.Elements().empty());
  }
}

TEST(JsonNode, TextFormOfEveryKindOfValue) {
  JsonNode j = JsonNode::Parse(
      R"({"s":"200","n":200,"f":1.5,"t":true,"z":null,"a":[1,"x"],"o":{"k":"v"},"e":"","q":"say \"hi\""})");
  struct Case {
    const char* key;
    JsonNode::Type type;
    const char* text;
    // ToJson differs from ToString only for strings: it keeps the quotes and escapes that ToString
    // removes. Text holding 200 gives 200 from ToString but "200" from ToJson.
    const char* json;
  } cases[] = {
      {"s", JsonNode::Type::String, "200", "\"200\""},
      {"n", JsonNode::Type::Int, "200", "200"},
      {"f", JsonNode::Type::Float, "1.5", "1.5"},
      {"t", JsonNode::Type::Bool, "true", "true"},
      {"z", JsonNode::Type::Null, "null", "null"},
      {"a", JsonNode::Type::Array, "[1,\"x\"]", "[1,\"x\"]"},
      {"o", JsonNode::Type::Object, "{\"k\":\"v\"}", "{\"k\":\"v\"}"},
      {"e", JsonNode::Type::String, "", "\"\""},
      {"q", JsonNode::Type::String, "say \"hi\"", "\"say \\\"hi\\\"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(j[c.key].type(), c.type);
    EXPECT_EQ(j[c.key].ToString(), c.text);
    EXPECT_EQ(j[c.key].ToJson(), c.json);
  }
  // The status check compares text forms, so a string and a number both pass.
  EXPECT_EQ(j["s"].ToString(), j["n"].ToString());
}

TEST(JsonNode, IntegerReadsAreStrict) {
  JsonNode j = JsonNode::Parse(
      R"([7, -3, 1.5, 2.0, 1e3, "3", true, null, 2147483647, 2147483648, -2147483649, 18446744073709551615])");
  struct Case {
    int index;
    std::optional<int> asInt;
    // The last four inputs probe the range edges. 2147483647 fits both reads, the values one step
    // outside int fit only AsInt64, and 18446744073709551615 fits neither. A number out of range
    // must give nothing, not a wrapped value.
    std::optional<std::int64_t> asInt64;
  } cases[] = {
      {0, 7, 7},
      {1, -3, -3},
      {2, std::nullopt, std::nullopt},
      {3, std::nullopt, std::nullopt},  // written with a fraction
      {4, std::nullopt, std::nullopt},  // written with an exponent
      {5, std::nullopt, std::nullopt},  // text of digits
      {6, std::nullopt, std::nullopt},
      {7, std::nullopt, std::nullopt},
      {8, 2147483647, 2147483647},
      {9, std::nullopt, 2147483648},
      {10, std::nullopt, -2147483649},
      {11, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(j[c.index].AsInt(), c.asInt);
    EXPECT_EQ(j[c.index].AsInt64(), c.asInt64);
  }
  EXPECT_EQ(j[2].AsDouble(), 1.5);
  // AsDouble is wider than the integer reads: it takes whole numbers as well as fractions, but
  // still refuses digits held in a string.
  EXPECT_EQ(j[0].AsDouble(), 7.0);
  EXPECT_EQ(j[5].AsDouble(), std::nullopt);
  EXPECT_EQ(j[5].AsString(), "3");
  // AsString does not convert, unlike ToString, which would give "7" here.
  EXPECT_EQ(j[0].AsString(), std::nullopt);
  EXPECT_EQ(j[6].AsBool(), true);
}

TEST(JsonNode, BadTextIsLoggedAndGivesAnInvalidValue) {
  const char* cases[] = {"",         "   ",          "{",           "{\"a\":1,}", "[1 2]",
                         "{'a': 1}", "\"\xff\xfe\"", "{} trailing", "nul",        "获取数据失败"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // A new capture for each text keeps an earlier case's error from satisfying this one's check.
    LogCapture log;
    JsonNode j = JsonNode::Parse(text);
    EXPECT_FALSE(j.IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "json: parse error"));
  }
}

TEST(JsonNode, ValuesOutliveTheirParent) {
  // Declared outside the block so that it is still there after root is destroyed; a node must keep
  // the data it reads alive by itself.
  JsonNode apps;
  {
    JsonNode root = JsonNode::Parse(kReply);
    apps = root["data"]["apps"];
  }
  EXPECT_EQ(apps[1]["app_name"].ToString(), "B");
}

// A value nested `levels` deep, made in code as an engine writer would.
Json DeepInCode(int levels) {
  Json root = Json::array();
  Json* at = &root;
  // Starts at 1 because root is already the first level: for levels = 3 the loop runs twice and
  // gives [[[]]].
  for (int i = 1; i < levels; ++i) {
    at->push_back(Json::array());
    // The pointer stays valid because later pushes go only into the newest, innermost array; the
    // array that holds it is not grown again.
    at = &at->back();
  }
  return root;
}

TEST(JsonNode, ValuesNestedTooDeepAreRefusedSoTextFormsStaySafe) {
  LogCapture log;
  JsonNode parsed = JsonNode::Parse(NestedArrays(10000));
  EXPECT_FALSE(parsed.IsValid());
  EXPECT_EQ(parsed.ToJson(), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "json: nested deeper than 512 levels"));
  // Without this, the error from the parsed text would also satisfy the check on the value made in
  // code.
  log.Clear();
  // This value never passes through the text parser, so the constructor has to enforce the depth
  // limit as well.
  JsonNode made(DeepInCode(10000));
  EXPECT_FALSE(made.IsValid());
  EXPECT_EQ(made.ToString(), "");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "json: nested deeper than 512 levels"));
  // At the limit both ways in still work.
  JsonNode atLimit = JsonNode::Parse(NestedArrays(512));
  ASSERT_TRUE(atLimit.IsValid());
  EXPECT_EQ(atLimit.ToJson(), NestedArrays(512));
  EXPECT_EQ(JsonNode(DeepInCode(512)).ToString(), NestedArrays(512));
}

TEST(DataFiles, DamagedFilesAreLoggedNamingTheFileAndGiveNothing) {
  testing_support::TempDir dir;
  enum class Put { Nothing, Folder, Text };
  struct Case {
    const char* what;
    Put put;
    std::string text;
    // Expected in addition to the label and path. In the "one level too deep" case the outer
    // object counts as a level: 1 + 512 = 513.
    const char* logged;
  } cases[] = {
      {"missing", Put::Nothing, "", "cannot be read: no such file"},
      {"a folder", Put::Folder, "", "cannot be read: not a readable file"},
      {"empty", Put::Text, "", "parse error"},
      {"not JSON", Put::Text, "{\"a\": ", "parse error"},
      {"not an object", Put::Text, "[1, 2]", "is not a JSON object: [1,2]"},
      {"a string", Put::Text, "\"text\"", "is not a JSON object: \"text\""},
      {"one level too deep", Put::Text, "{\"a\": " + NestedArrays(512) + "}",
       "nested deeper than 512 levels"},
      {"100000 levels", Put::Text, NestedArrays(100000), "nested deeper than 512 levels"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A separate name for each case keeps a folder or text left by one from changing what the next
    // one finds.
    auto file = dir / ("case" + std::to_string(n++) + ".json");
    if (c.put == Put::Folder) std::filesystem::create_directories(file);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // file is read.
    if (c.put == Put::Text) std::ofstream(file) << c.text;
    LogCapture log;
    EXPECT_EQ(data::ReadJsonFile(file, "table"), std::nullopt);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "table \"" + file.string() + "\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged));
  }

  // Brackets inside strings, escaped quotes included, are not nesting; 512 levels are allowed.
  const std::string good[] = {
      "{\"a\": " + NestedArrays(511) + "}",
      "{\"a\": \"" + Repeat("[", 600) + "\"}",
      "{\"a\": \"\\\"" + Repeat("{", 600) + "\", \"b\\\\\": [1]}",
  };
  // The first text reaches the limit exactly, 1 + 511 = 512. The last has a key ending in an
  // escaped backslash, so the quote after it does close the string and the following [1] is real
  // nesting.
  for (const auto& text : good) {
    SCOPED_TRACE(text.substr(0, 20));
    // Opening the stream truncates the file, so one name can serve all the texts.
    std::ofstream(dir / "good.json") << text;
    LogCapture log;
    auto doc = data::ReadJsonFile(dir / "good.json", "table");
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->contains("a"));
    // A good file must log nothing at all, not even a warning.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(DataFiles, ExcerptsAreShortWhateverTheValue) {
  Json manyNumbers = Json::array();
  for (int i = 0; i < 100000; ++i)
    manyNumbers.push_back(i);
  std::string honey;
  for (int i = 0; i < 100; ++i)
    honey += "蜜";
  struct Case {
    const char* what;
    Json value;
    std::string starts;
  } cases[] = {
      {"a long string", std::string(5000, 'a'), "\"aaa"},
      {"a long list", manyNumbers, "[0,1,2,3"},
      {"100000 levels made in code", DeepInCode(100000), "[[[["},
      {"many-byte letters", honey, "\"蜜蜜"},
      {"long keys", Json{{std::string(300, 'k'), 1}}, "{\"kkk"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string e = data::Excerpt(c.value);
    // The limit is in bytes and includes the closing "...".
    EXPECT_LE(e.size(), data::kExcerptLength);
    EXPECT_EQ(e.substr(0, c.starts.size()), c.starts);
    // Stops the test here on a shorter excerpt, since size() - 3 is unsigned and would wrap
    // around.
    ASSERT_GE(e.size(), 3u);
    EXPECT_EQ(e.substr(e.size() - 3), "...");
    // The cut never splits a letter: what is left before "..." is whole UTF-8.
    std::string kept = e.substr(0, e.size() - 3);
    // dump throws on invalid UTF-8, so half a letter at the cut would show up here. Each 蜜 takes
    // three bytes, which makes a cut inside one possible.
    EXPECT_NO_THROW((void)Json(kept).dump()) << kept;
  }
  // A value that fits comes back whole, with no "..." added.
  EXPECT_EQ(data::Excerpt(Json::parse(R"({"k":[1,"x",null,true,1.5]})")),
            R"({"k":[1,"x",null,true,1.5]})");
}

TEST(DataFiles, MembersAreReadOnlyAsTheKindAsked) {
  Json doc = Json::parse(R"({"b": true, "i": 7, "big": 3000000000, "huge": 18446744073709551615,
      "neg": -2147483648, "f": 1.5, "s": "x", "o": {"k": 1}, "a": [1]})");
  // PrintToString puts quotes around strings, so the text x is expected as "\"x\"" and cannot be
  // confused with the "none" of an empty result.
  auto show = [](const auto& v) { return v ? testing::PrintToString(*v) : std::string("none"); };
  struct Case {
    const char* key;
    // Held as a function so that the read happens inside the loop, while that case's LogCapture is
    // listening, and not when the table is built.
    std::function<std::string()> read;
    std::string got;
    // A missing member is silent; one that is present but of another kind, or too large for the
    // type asked, warns. So 3000000000 warns as int but reads as long long, and 1.5 is refused as
    // int, not cut to 1.
    bool warned;
  } cases[] = {
      {"b", [&] { return show(data::Get<bool>(doc, "b", "t")); }, "true", false},
      {"i", [&] { return show(data::Get<bool>(doc, "i", "t")); }, "none", true},
      {"i", [&] { return show(data::Get<int>(doc, "i", "t")); }, "7", false},
      {"neg", [&] { return show(data::Get<int>(doc, "neg", "t")); }, "-2147483648", false},
      {"big", [&] { return show(data::Get<int>(doc, "big", "t")); }, "none", true},
      {"big", [&] { return show(data::Get<long long>(doc, "big", "t")); }, "3000000000", false},
      {"huge", [&] { return show(data::Get<long long>(doc, "huge", "t")); }, "none", true},
      {"huge", [&] { return show(data::Get<int>(doc, "huge", "t")); }, "none", true},
      {"f", [&] { return show(data::Get<int>(doc, "f", "t")); }, "none", true},
      {"f", [&] { return show(data::Get<double>(doc, "f", "t")); }, "1.5", false},
      {"i", [&] { return show(data::Get<double>(doc, "i", "t")); }, "7", false},
      {"s", [&] { return show(data::Get<std::string>(doc, "s", "t")); }, "\"x\"", false},
      {"i", [&] { return show(data::Get<std::string>(doc, "i", "t")); }, "none", true},
      {"o", [&] { return data::GetObject(doc, "o", "t") ? "object" : "none"; }, "object", false},
      {"a", [&] { return data::GetObject(doc, "a", "t") ? "object" : "none"; }, "none", true},
      {"a", [&] { return data::GetArray(doc, "a", "t") ? "list" : "none"; }, "list", false},
      {"missing", [&] { return show(data::Get<int>(doc, "missing", "t")); }, "none", false},
      {"missing", [&] { return data::GetArray(doc, "missing", "t") ? "list" : "none"; }, "none",
       false},
      {"on a list", [&] { return show(data::Get<int>(doc["a"], "x", "t")); }, "none", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    LogCapture log;
    EXPECT_EQ(c.read(), c.got);
    // Compared with the flag in both directions, so an unexpected warning fails just as a missing
    // one does.
    EXPECT_EQ(log.Contains(LogLevel::Warning,
                           std::string("t: \"") + c.key + "\" has the wrong kind of value: "),
              c.warned);
  }
}

}  // namespace
