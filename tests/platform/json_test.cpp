#include "platform/json.h"

#include <gtest/gtest.h>

#include "platform/log.h"

using namespace engine;

namespace {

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
  EXPECT_EQ(j["data"].Elements().size(), 4u);
}

TEST(JsonNode, MissingPartsGiveInvalidValuesAllTheWayDown) {
  JsonNode j = JsonNode::Parse(kReply);
  struct Case {
    const char* what;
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
  EXPECT_EQ(j[0].AsDouble(), 7.0);
  EXPECT_EQ(j[5].AsDouble(), std::nullopt);
  EXPECT_EQ(j[5].AsString(), "3");
  EXPECT_EQ(j[0].AsString(), std::nullopt);
  EXPECT_EQ(j[6].AsBool(), true);
}

TEST(JsonNode, BadTextIsLoggedAndGivesAnInvalidValue) {
  const char* cases[] = {"",         "   ",          "{",           "{\"a\":1,}", "[1 2]",
                         "{'a': 1}", "\"\xff\xfe\"", "{} trailing", "nul",        "获取数据失败"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    LogCapture log;
    JsonNode j = JsonNode::Parse(text);
    EXPECT_FALSE(j.IsValid());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "json: parse error"));
  }
}

TEST(JsonNode, ValuesOutliveTheirParent) {
  JsonNode apps;
  {
    JsonNode root = JsonNode::Parse(kReply);
    apps = root["data"]["apps"];
  }
  EXPECT_EQ(apps[1]["app_name"].ToString(), "B");
}

}  // namespace
