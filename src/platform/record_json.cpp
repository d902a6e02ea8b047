/*
 * Converts objects described by a TypeInfo to JSON and back. The component functions look up the
 * registered type and pass the object on as an untyped pointer, so `type` must describe what `obj`
 * points to. Reading refuses text that is not a JSON object before touching `obj`.
 */
#include "platform/record_json.h"

#include "platform/json.h"
#include "platform/log.h"

namespace engine {

Json RecordToJsonValue(const TypeInfo& type, const void* obj) {
  return SaveRecord(type, obj);
}

std::string RecordToJson(const TypeInfo& type, const void* obj, bool pretty) {
  // Texts that are not valid UTF-8 are written with replacement characters instead of throwing.
  return SaveRecord(type, obj).dump(pretty ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

bool RecordFromJson(std::string_view text, const TypeInfo& type, void* obj) {
  const std::string origin = "JSON for " + type.name;
  auto j = data::ParseJson(text, origin);
  if (!j) return false;
  if (!j->is_object()) {
    log::Error(origin + " is not an object: " + data::Excerpt(*j));
    return false;
  }
  // Loading works on `obj` itself and nothing here restores it, so false does not promise an
  // unchanged object.
  try {
    LoadRecord(type, obj, *j, nullptr);
  } catch (const Json::exception& e) {
    log::Error("JSON for " + type.name + " has a bad value: " + e.what());
    return false;
  }
  return true;
}

namespace {
const TypeInfo* TypeOf(const Component& c) {
  const TypeInfo* t = TypeRegistry::Get().OfComponent(c);
  if (!t) log::Error("JSON: the component is of an unregistered type");
  return t;
}
}  // namespace

std::string ToJson(const Component& component, bool pretty) {
  const TypeInfo* t = TypeOf(component);
  // An unregistered type still yields valid JSON, an empty object, after the logged error.
  if (!t) return "{}";
  return RecordToJson(*t, static_cast<const void*>(&component), pretty);
}

bool FromJsonOverwrite(std::string_view text, Component& component) {
  const TypeInfo* t = TypeOf(component);
  if (!t) return false;
  return RecordFromJson(text, *t, static_cast<void*>(&component));
}

}  // namespace engine
