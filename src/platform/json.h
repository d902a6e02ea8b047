// A read-only JSON value for game code. Parsing never throws: a bad text is logged and gives an
// invalid value, and every lookup on an invalid value (a missing member, an index out of range,
// a key on an array) gives an invalid value again, so chains like reply["data"]["apps"][0] are
// safe and end in one IsValid() test. Objects keep their members in text order.
//
// Values are cheap to copy: they share the parsed document.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonNode {
 public:
  enum class Type { Invalid, Null, Bool, Int, Float, String, Array, Object };

  // An invalid value.
  JsonNode() = default;
  // Wraps a document (used by the engine's own writers).
  explicit JsonNode(nlohmann::ordered_json document);

  // Parses a whole text. On failure logs "json: parse error: ..." and returns an invalid value.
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
