// The record serializer: registered records (and components) to JSON text and back, through the
// type registry's field tables.
//
// Writing lists every field, base type's fields first, then in declaration order; vectors are
// {"x","y","z"} objects, colours {"r","g","b","a"}, lists arrays, nested records objects, floats
// the shortest text that reads back as the same float. Reading sets the fields the text names and
// leaves the others as they are; members the type does not know are ignored. A text that is not
// JSON, or not a JSON object, is an error line and a false/empty result: nothing is thrown.
// References to scene objects cannot be resolved from a bare text and read as none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/object.h"
#include "platform/registry.h"

namespace engine {

// The fields of `obj` (the address the type registered with) as a JSON object.
Json RecordToJsonValue(const TypeInfo& type, const void* obj);
std::string RecordToJson(const TypeInfo& type, const void* obj, bool pretty = false);
// Loads the named fields of `obj` from `text`; false (with an error line) when the text is not a
// JSON object (and then `obj` is untouched).
bool RecordFromJson(std::string_view text, const TypeInfo& type, void* obj);

template <RecordType T>
std::string ToJson(const T& record, bool pretty = false) {
  return RecordToJson(RecordInfo(typeid(T)), &record, pretty);
}

// A record made from its defaults and then the text; none when the text cannot be read.
template <RecordType T>
std::optional<T> FromJson(std::string_view text) {
  T record{};
  if (!RecordFromJson(text, RecordInfo(typeid(T)), &record)) return std::nullopt;
  return record;
}

// Reads the text into an existing record: fields the text does not name keep their values.
template <RecordType T>
bool FromJsonOverwrite(std::string_view text, T& record) {
  return RecordFromJson(text, RecordInfo(typeid(T)), &record);
}

// Components by their registered type.
std::string ToJson(const Component& component, bool pretty = false);
bool FromJsonOverwrite(std::string_view text, Component& component);

}  // namespace engine
