/*
 * Offers game code a read-only view of parsed JSON, and readers of data files one checked way in.
 * Text enters through ParseJson, which measures the nesting, parses, and turns exceptions into a
 * log line and an empty result; ReadJsonFile adds reading the file and requires an object at the
 * top. A JsonNode holds the shared document and a pointer to one value in it, and its lookups hand
 * out further nodes on the same document. The Get family works on a plain Json and checks the kind
 * before it returns a copy or a pointer.
 */
#include "platform/json.h"
#include "platform/text.h"

#include <climits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/files.h"
#include "platform/log.h"

namespace engine {
using ojson = nlohmann::ordered_json;

namespace {
std::string Dump(const ojson& j) {
  // Invalid UTF-8 inside a string is replaced rather than thrown about.
  return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}

std::string TooDeep(std::string_view origin) {
  return std::string(origin) + ": nested deeper than " + std::to_string(data::kMaxDepth) +
         " levels";
}
}  // namespace

// A document built in code has not passed ParseJson, so its depth is checked here. On refusal both
// members keep their defaults and the node is invalid.
JsonNode::JsonNode(ojson document) {
  if (data::DeeperThan(document)) {
    log::Error(TooDeep("json"));
    return;
  }
  // The document moves to its final place before its address is taken; a pointer to the parameter
  // would dangle after the constructor returns.
  root_ = std::make_shared<const ojson>(std::move(document));
  node_ = root_.get();
}

// Sets the members directly instead of using the public constructor, since ParseJson has already
// bounded the depth and a second walk would gain nothing.
JsonNode JsonNode::Parse(std::string_view text) {
  auto doc = data::ParseJson(text, "json");
  if (!doc) return {};
  JsonNode out;
  out.root_ = std::make_shared<const ojson>(std::move(*doc));
  out.node_ = out.root_.get();
  return out;
}

// The parser stores 5 as unsigned and -5 as signed, and both count as Int. An integer too large
// for 64 bits is stored as a float, so it reports Float.
JsonNode::Type JsonNode::type() const {
  if (!node_) return Type::Invalid;
  switch (node_->type()) {
    case ojson::value_t::null:
      return Type::Null;
    case ojson::value_t::boolean:
      return Type::Bool;
    case ojson::value_t::number_integer:
    case ojson::value_t::number_unsigned:
      return Type::Int;
    case ojson::value_t::number_float:
      return Type::Float;
    case ojson::value_t::string:
      return Type::String;
    case ojson::value_t::array:
      return Type::Array;
    case ojson::value_t::object:
      return Type::Object;
    default:
      return Type::Invalid;
  }
}

int JsonNode::Count() const {
  if (!node_ || !(node_->is_array() || node_->is_object())) return 0;
  return static_cast<int>(node_->size());
}

bool JsonNode::HasKey(std::string_view key) const {
  return node_ && node_->is_object() && node_->find(key) != node_->end();
}

// The new node shares root_, so it keeps the whole document alive after its parent node is gone. A
// member holding null gives a valid node of type Null, unlike a missing one.
JsonNode JsonNode::operator[](std::string_view key) const {
  if (!node_ || !node_->is_object()) return {};
  auto it = node_->find(key);
  if (it == node_->end()) return {};
  return JsonNode(root_, &*it);
}

JsonNode JsonNode::operator[](int index) const {
  // The bounds are tested here because operator[] on a const array does not check them.
  if (!node_ || !node_->is_array() || index < 0 || static_cast<std::size_t>(index) >= node_->size())
    return {};
  return JsonNode(root_, &(*node_)[static_cast<std::size_t>(index)]);
}

std::vector<JsonNode> JsonNode::Elements() const {
  std::vector<JsonNode> out;
  if (!node_ || !(node_->is_array() || node_->is_object())) return out;
  out.reserve(node_->size());
  for (const auto& v : *node_)
    out.push_back(JsonNode(root_, &v));
  return out;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members() const {
  std::vector<std::pair<std::string, JsonNode>> out;
  if (!node_ || !node_->is_object()) return out;
  for (auto it = node_->begin(); it != node_->end(); ++it) {
    out.emplace_back(it.key(), JsonNode(root_, &it.value()));
  }
  return out;
}

std::vector<std::string> JsonNode::Keys() const {
  std::vector<std::string> out;
  if (!node_ || !node_->is_object()) return out;
  for (auto it = node_->begin(); it != node_->end(); ++it)
    out.push_back(it.key());
  return out;
}

std::optional<std::int64_t> JsonNode::AsInt64() const {
  if (!node_) return std::nullopt;
  // is_number_integer is also true for unsigned storage, so this case comes first; otherwise
  // 9223372036854775808 would be converted without a range test.
  if (node_->is_number_unsigned()) {
    auto u = node_->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (node_->is_number_integer()) return node_->get<std::int64_t>();
  return std::nullopt;
}

std::optional<int> JsonNode::AsInt() const {
  auto v = AsInt64();
  if (!v || *v < INT_MIN || *v > INT_MAX) return std::nullopt;
  return static_cast<int>(*v);
}

// Integers are converted too, so one beyond 2^53 may be rounded.
std::optional<double> JsonNode::AsDouble() const {
  if (!node_ || !node_->is_number()) return std::nullopt;
  return node_->get<double>();
}

std::optional<bool> JsonNode::AsBool() const {
  if (!node_ || !node_->is_boolean()) return std::nullopt;
  return node_->get<bool>();
}

std::optional<std::string> JsonNode::AsString() const {
  if (!node_ || !node_->is_string()) return std::nullopt;
  return node_->get<std::string>();
}

// A string comes back raw, so the string "5" and the number 5 give the same text; ToJson keeps
// them apart.
std::string JsonNode::ToString() const {
  if (!node_) return "";
  if (node_->is_string()) return node_->get<std::string>();
  return Dump(*node_);
}

std::string JsonNode::ToJson() const {
  return node_ ? Dump(*node_) : "";
}

}  // namespace engine

namespace engine::data {
namespace {

// Cuts `text` to `limit` bytes, "..." included, without splitting a UTF-8 sequence.
std::string Cut(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  // The limit must be at least 3, or the unsigned subtraction wraps. With a limit of 80, a
  // 100-byte text keeps at most 77 bytes before the dots.
  text.resize(engine::text::CharacterBoundary(text, limit - 3));
  return text + "...";
}

// Nesting of the text's brackets outside strings goes over kMaxDepth. A text that is not JSON
// may be counted wrongly; the parser refuses it anyway.
bool TextDeeperThanLimit(std::string_view text) {
  // Only the depth is tracked, not whether the kinds of bracket match. 512 open brackets pass and
  // the 513th returns true at once.
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      // A backslash skips the next character, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Appends compact JSON of `j` to `out` until `out` reaches `limit`. Every level writes a bracket
// before it descends, so the recursion is never deeper than `limit`.
void Write(const Json& j, std::string& out, std::size_t limit) {
  // The limit is a stopping point, not an exact length: one piece may carry `out` past it, and
  // Excerpt cuts the rest.
  if (out.size() >= limit) return;
  if (j.is_string()) {
    // A prefix of a long string is enough; a cut UTF-8 sequence is replaced when written.
    const auto& s = j.get_ref<const std::string&>();
    out += Dump(Json(s.substr(0, limit)));
    return;
  }
  if (j.is_array()) {
    out += '[';
    bool first = true;
    for (const auto& e : j) {
      // The closing bracket can be left off, since text that has reached the limit is cut by
      // Excerpt anyway.
      if (out.size() >= limit) return;
      if (!first) out += ',';
      first = false;
      Write(e, out, limit);
    }
    out += ']';
    return;
  }
  if (j.is_object()) {
    out += '{';
    bool first = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (out.size() >= limit) return;
      if (!first) out += ',';
      first = false;
      out += Dump(Json(it.key().substr(0, limit)));
      out += ':';
      Write(it.value(), out, limit);
    }
    out += '}';
    return;
  }
  out += Dump(j);
}

std::string Quoted(std::string_view key) {
  std::string out = "\"";
  out += key;
  out += '"';
  return out;
}

void WrongKind(const Json& value, std::string_view key, std::string_view origin) {
  log::Warning(std::string(origin) + ": " + Quoted(key) +
               " has the wrong kind of value: " + Excerpt(value));
}

// Null covers both a missing member and an `object` of another kind, so callers stay quiet on
// either. The pointer leads into `object` and is good only while that value lives unchanged.
const Json* Find(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

std::optional<long long> Integer(const Json& j) {
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(LLONG_MAX)) return std::nullopt;
    return static_cast<long long>(u);
  }
  if (j.is_number_integer()) return j.get<long long>();
  return std::nullopt;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string_view origin) {
  // Reads the raw text, so a document nested too deep is refused before a tree is built for it.
  if (TextDeeperThanLimit(text)) {
    log::Error(TooDeep(origin));
    return std::nullopt;
  }
  // Json::exception derives from std::exception, so its handler has to stand first. Its text is
  // cut to 2 * 80 + 40 = 200 bytes.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // The parser quotes the token it stopped at, which may be a whole long string.
    log::Error(std::string(origin) + ": parse error: " + Cut(e.what(), 2 * kExcerptLength + 40));
  } catch (const std::exception& e) {
    log::Error(std::string(origin) + ": parse failed: " + e.what());
  }
  return std::nullopt;
}

std::string FileOrigin(std::string_view what, const std::filesystem::path& file) {
  return std::string(what) + " " + Quoted(file.string());
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string_view what) {
  std::string origin = FileOrigin(what, file);
  files::TextRead read = files::TryReadText(file);
  if (!read.text) {
    log::Error(origin + " cannot be read: " + read.error);
    return std::nullopt;
  }
  auto doc = ParseJson(*read.text, origin);
  // ParseJson has already logged its own failure, so an empty `doc` goes straight to the return
  // without a second line.
  if (doc && !doc->is_object()) {
    log::Error(origin + " is not a JSON object: " + Excerpt(*doc));
    return std::nullopt;
  }
  return doc;
}

// Keeps its own stack of containers to visit, each with the number of containers around it. In
// [[1]] the inner array has depth 1, so a limit of 1 gives true and a limit of 2 gives false.
bool DeeperThan(const Json& value, int limit) {
  std::vector<std::pair<const Json*, int>> todo{{&value, 0}};
  while (!todo.empty()) {
    auto [j, depth] = todo.back();
    todo.pop_back();
    // Only a scalar root stops here; the loop below pushes containers alone, which keeps the stack
    // small for a long flat array.
    if (!j->is_structured()) continue;
    if (depth + 1 > limit) return true;
    for (const auto& e : *j)
      if (e.is_structured()) todo.emplace_back(&e, depth + 1);
  }
  return false;
}

std::string Excerpt(const Json& value) {
  std::string out;
  // One byte more than an excerpt may hold, so that a longer value ends up over the length and Cut
  // marks it. Stopping at exactly 80 could let a shortened value pass as complete.
  Write(value, out, kExcerptLength + 1);
  return Cut(std::move(out), kExcerptLength);
}

// A member holding null is present, so it is warned about as the wrong kind, just as 1 and "true"
// are.
template <>
std::optional<bool> Get<bool>(const Json& object, std::string_view key, std::string_view origin) {
  const Json* j = Find(object, key);
  if (!j) return std::nullopt;
  if (j->is_boolean()) return j->get<bool>();
  WrongKind(*j, key, origin);
  return std::nullopt;
}

template <>
std::optional<long long> Get<long long>(const Json& object, std::string_view key,
                                        std::string_view origin) {
  const Json* j = Find(object, key);
  if (!j) return std::nullopt;
  if (auto v = Integer(*j)) return v;
  WrongKind(*j, key, origin);
  return std::nullopt;
}

// An integer out of range is treated as the wrong kind: 3000000000 gives a warning and nullopt,
// not a truncated int.
template <>
std::optional<int> Get<int>(const Json& object, std::string_view key, std::string_view origin) {
  const Json* j = Find(object, key);
  if (!j) return std::nullopt;
  if (auto v = Integer(*j); v && *v >= INT_MIN && *v <= INT_MAX) return static_cast<int>(*v);
  WrongKind(*j, key, origin);
  return std::nullopt;
}

template <>
std::optional<double> Get<double>(const Json& object, std::string_view key,
                                  std::string_view origin) {
  const Json* j = Find(object, key);
  if (!j) return std::nullopt;
  if (j->is_number()) return j->get<double>();
  WrongKind(*j, key, origin);
  return std::nullopt;
}

// Copies the text, so the result outlives `object`; GetObject and GetArray return pointers into it
// instead.
template <>
std::optional<std::string> Get<std::string>(const Json& object, std::string_view key,
                                            std::string_view origin) {
  const Json* j = Find(object, key);
  if (!j) return std::nullopt;
  if (j->is_string()) return j->get<std::string>();
  WrongKind(*j, key, origin);
  return std::nullopt;
}

const Json* GetObject(const Json& object, std::string_view key, std::string_view origin) {
  const Json* j = Find(object, key);
  // One test serves two outcomes: a missing member returns its null pointer quietly, and an object
  // is returned as found.
  if (!j || j->is_object()) return j;
  WrongKind(*j, key, origin);
  return nullptr;
}

const Json* GetArray(const Json& object, std::string_view key, std::string_view origin) {
  const Json* j = Find(object, key);
  if (!j || j->is_array()) return j;
  WrongKind(*j, key, origin);
  return nullptr;
}

// All or nothing: one entry of another kind discards the names already collected. An empty list
// gives an empty vector, distinct from the nullopt of a missing member.
std::optional<std::vector<std::string>> GetStringList(const Json& object, std::string_view key,
                                                      std::string_view origin) {
  const Json* j = Find(object, key);
  if (!j) return std::nullopt;
  if (!j->is_array()) {
    log::Error(std::string(origin) + ": " + Quoted(key) + " must be a list of names, not " +
               Excerpt(*j));
    return std::nullopt;
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < j->size(); ++i) {
    const Json& e = (*j)[i];
    if (!e.is_string()) {
      log::Error(std::string(origin) + ": entry " + std::to_string(i) + " of " + Quoted(key) +
                 " is not a name: " + Excerpt(e));
      return std::nullopt;
    }
    out.push_back(e.get<std::string>());
  }
  return out;
}

}  // namespace engine::data
