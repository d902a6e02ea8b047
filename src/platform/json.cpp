#include "platform/json.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace engine {
using ojson = nlohmann::ordered_json;

namespace {
std::string Dump(const ojson& j) {
  // Invalid UTF-8 inside a string is replaced rather than thrown about.
  return j.dump(-1, ' ', false, ojson::error_handler_t::replace);
}
}  // namespace

JsonNode::JsonNode(ojson document) {
  root_ = std::make_shared<const ojson>(std::move(document));
  node_ = root_.get();
}

JsonNode JsonNode::Parse(std::string_view text) {
  try {
    return JsonNode(ojson::parse(text.begin(), text.end()));
  } catch (const ojson::exception& e) {
    log::Error(std::string("json: parse error: ") + e.what());
  } catch (const std::exception& e) {
    log::Error(std::string("json: parse failed: ") + e.what());
  }
  return {};
}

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

JsonNode JsonNode::operator[](std::string_view key) const {
  if (!node_ || !node_->is_object()) return {};
  auto it = node_->find(key);
  if (it == node_->end()) return {};
  return JsonNode(root_, &*it);
}

JsonNode JsonNode::operator[](int index) const {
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

std::string JsonNode::ToString() const {
  if (!node_) return "";
  if (node_->is_string()) return node_->get<std::string>();
  return Dump(*node_);
}

std::string JsonNode::ToJson() const {
  return node_ ? Dump(*node_) : "";
}

}  // namespace engine
