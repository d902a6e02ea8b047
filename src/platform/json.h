// A read-only JSON value for game code. Parsing never throws: a bad text is logged and gives an
// invalid value, and every lookup on an invalid value (a missing member, an index out of range,
// a key on an array) gives an invalid value again, so chains like reply["data"]["apps"][0] are
// safe and end in one IsValid() test. Objects keep their members in text order.
//
// Values are cheap to copy: they share the parsed document.
//
// Below it, engine::data: the one checked way in for data files (scenes, templates, tables, the
// build settings, the stand-in plug-in's rules) and for texts from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

class JsonNode {
 public:
  enum class Type { Invalid, Null, Bool, Int, Float, String, Array, Object };

  // An invalid value.
  JsonNode() = default;
  // Wraps a document (used by the engine's own writers). One nested deeper than
  // data::kMaxDepth is logged and gives an invalid value, as Parse does.
  explicit JsonNode(nlohmann::ordered_json document);

  // Parses a whole text through data::ParseJson. On failure logs "json: parse error: ..." (or
  // "json: nested deeper than ...") and returns an invalid value.
  static JsonNode Parse(std::string_view text);

  bool IsValid() const { return node_ != nullptr; }
  Type type() const;
  bool IsNull() const { return type() == Type::Null; }
  bool IsBool() const { return type() == Type::Bool; }
  // A JSON integer: a number written without fraction or exponent.
  bool IsInt() const { return type() == Type::Int; }
  // Any number, integer or not.
  bool IsNumber() const { return type() == Type::Int || type() == Type::Float; }
  bool IsString() const { return type() == Type::String; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsObject() const { return type() == Type::Object; }

  // Elements of an array or members of an object; 0 for anything else.
  int Count() const;
  bool HasKey(std::string_view key) const;
  // The member `key` of an object; invalid otherwise.
  JsonNode operator[](std::string_view key) const;
  JsonNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  // Element `index` of an array; invalid when out of range or not an array.
  JsonNode operator[](int index) const;

  // Enumeration: an array's elements or an object's member values, in order.
  std::vector<JsonNode> Elements() const;
  // An object's members as (key, value), in text order; empty for anything else.
  std::vector<std::pair<std::string, JsonNode>> Members() const;
  std::vector<std::string> Keys() const;

  // Strict reads: a value of another type gives nullopt. AsInt accepts only JSON integers that
  // fit in 32 bits (1.5, 2.0, "3" and 3000000000 are not ints).
  std::optional<int> AsInt() const;
  std::optional<std::int64_t> AsInt64() const;
  std::optional<double> AsDouble() const;  // any number
  std::optional<bool> AsBool() const;
  std::optional<std::string> AsString() const;  // strings only

  // The text form of any value: a string's own text without quotes; every other value as
  // compact JSON ("200", "1.5", "true", "null", "[1,2]"). An invalid value gives "".
  std::string ToString() const;
  // Compact JSON of the value (strings quoted); "" for an invalid value.
  std::string ToJson() const;

 private:
  JsonNode(std::shared_ptr<const nlohmann::ordered_json> root, const nlohmann::ordered_json* node)
      : root_(std::move(root)), node_(node) {}

  std::shared_ptr<const nlohmann::ordered_json> root_;
  const nlohmann::ordered_json* node_ = nullptr;
};

}  // namespace engine

namespace engine::data {

// Deeper values are refused when read, so that no recursive walk (building children, writing a
// value out, copying it) can run out of stack.
inline constexpr int kMaxDepth = 512;
// Values quoted in error messages are cut to this many bytes.
inline constexpr std::size_t kExcerptLength = 80;

// Parses a whole text; nullopt, with an error line starting with `origin`, when it is not JSON or
// is nested deeper than kMaxDepth. The depth is checked before parsing.
std::optional<Json> ParseJson(std::string_view text, std::string_view origin);

// Reads a data file, which holds one JSON object. Any failure (missing, a folder or other
// non-file, unreadable, not JSON, too deep, not an object) is an error line naming `what` and
// the file, and gives nullopt. Callers for which a missing file is normal test files::Exists
// first.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string_view what);

// `what` "file": the origin that ReadJsonFile's messages start with, for the caller's own
// messages about the same file.
std::string FileOrigin(std::string_view what, const std::filesystem::path& file);

// True when `value` holds containers nested deeper than `limit` (a scalar has depth 0, [] has 1).
// Walks without recursion, so any value can be checked.
bool DeeperThan(const Json& value, int limit = kMaxDepth);

// Compact JSON of `value` cut to at most kExcerptLength bytes ("..." marks a cut). Works without
// writing out the whole value, so it is safe for a huge or deep one.
std::string Excerpt(const Json& value);

// Checked members of an object. A missing member (or a `object` that is not an object) gives
// nullopt quietly; a member of another kind gives nullopt and a warning
// "<origin>: "<key>" has the wrong kind of value: <excerpt>".
// T is bool, int (a JSON integer that fits 32 bits), long long (one that fits 64 bits), double
// (any number) or std::string.
template <class T>
std::optional<T> Get(const Json& object, std::string_view key, std::string_view origin);
// A member that must be an object or a list; nullptr as Get says.
const Json* GetObject(const Json& object, std::string_view key, std::string_view origin);
const Json* GetArray(const Json& object, std::string_view key, std::string_view origin);
// A member that must be a list of strings. Missing gives nullopt quietly; another kind, or an
// element that is not a string, gives nullopt and an error line.
std::optional<std::vector<std::string>> GetStringList(const Json& object, std::string_view key,
                                                      std::string_view origin);

}  // namespace engine::data
