/*
 * Keeps one table of type descriptions and moves field values between live objects and JSON
 * through it. Registration fills the table by name and by C++ type; lookups then climb from a type
 * to its base, resolving each base by type index at the time of the call, so registration order
 * does not matter. SaveRecord, LoadRecord and RemapRecord walk a type's field list and call the
 * stored functions, which end in the codecs here and in the header. Codecs that read a number
 * report one that does not fit to the innermost NumberCheck on the same thread.
 */
#include "platform/registry.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/object.h"

namespace engine {

// Built on the first call, so static initialisers in other source files can register whatever
// order they run in.
TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index t) {
  auto it = byName_.find(name);
  // A repeated name yields the entry already stored, and the new type index is not recorded in
  // byType_.
  if (it != byName_.end()) {
    log::Error("TypeRegistry: type registered twice: " + name);
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = t;
  // The TypeInfo lives on the heap, so this reference and the pointers in byType_ and nearest_
  // stay valid after the owning pointer moves into the map.
  TypeInfo& ref = *info;
  byType_[t] = &ref;
  // The new type may be a nearer base than a cached answer, or the first match for a type cached
  // as having none.
  nearest_.clear();
  byName_.emplace(std::move(name), std::move(info));
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
  auto it = byType_.find(t);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::OfComponent(const Component& c) const {
  const std::type_index t(typeid(c));
  if (const TypeInfo* exact = Find(t)) return exact;
  if (auto it = nearest_.find(t); it != nearest_.end()) return it->second;
  // The deepest registered type that `c` derives from.
  const TypeInfo* best = nullptr;
  // Starting below zero lets a type without a base, at depth 0, win when nothing deeper matches.
  // On equal depth the first in name order stays.
  int bestDepth = -1;
  for (const auto& [name, info] : byName_) {
    if (!info->isComponent || !info->isInstance || !info->isInstance(c)) continue;
    int depth = 0;
    for (const TypeInfo* b = info->base(); b; b = b->base())
      ++depth;
    if (depth > bestDepth) {
      best = info.get();
      bestDepth = depth;
    }
  }
  // A null result is cached too, so an unmatched type is not searched for again until the next
  // Add.
  nearest_[t] = best;
  return best;
}

std::unique_ptr<Component> TypeRegistry::CreateLike(const Component& c) const {
  const std::type_index t(typeid(c));
  // Only an exact match will do here: the nearest registered base from OfComponent would create an
  // object of the wrong type.
  if (const TypeInfo* exact = Find(t); exact && exact->create) return exact->create();
  auto it = factories_.find(t);
  return it == factories_.end() ? nullptr : it->second();
}

void TypeRegistry::AddFactory(std::type_index t, std::function<std::unique_ptr<Component>()> make) {
  // emplace keeps the factory already stored for a type; later ones are dropped.
  factories_.emplace(t, std::move(make));
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [n, t] : byName_)
    out.push_back(t.get());
  return out;
}

const TypeInfo* TypeInfo::base() const {
  // Null means either no base was declared or the declared one is not registered yet. Nothing is
  // cached, so a later call can succeed.
  if (baseType == std::type_index(typeid(void))) return nullptr;
  return TypeRegistry::Get().Find(baseType);
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == &other) return true;
  return false;
}

std::vector<const FieldInfo*> TypeInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  // The pointers refer into each type's `fields` vector, so adding a field to one of these types
  // can invalidate the list.
  if (const TypeInfo* b = base()) out = b->AllFields();
  for (const auto& f : fields)
    out.push_back(&f);
  return out;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
  // The search runs from the derived type upwards, so a field redeclared in a derived type hides
  // the base's.
  for (const TypeInfo* t = this; t; t = t->base())
    for (const auto& f : t->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
  for (const TypeInfo* t = this; t; t = t->base()) {
    auto it = t->methods.find(std::string(method));
    if (it != t->methods.end()) return &it->second;
  }
  return nullptr;
}

namespace detail {
void LogBadArgument(std::string_view type, std::string_view method) {
  log::Error("Failed to call function " + std::string(method) + " of class " + std::string(type) +
             ": the argument has the wrong type");
}
void FinishRegistration(TypeInfo& info, std::type_index base, bool isComponent) {
  // Only the type index is stored, without a lookup, because the base may register later.
  info.baseType = base;
  info.isComponent = isComponent;
}
}  // namespace detail

Json FloatJson(float v) {
  // Infinities and NaN skip the decimal round trip below.
  if (!std::isfinite(v)) return static_cast<double>(v);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  // For 0.1f the shortest text is "0.1", which gives the double 0.1 instead of
  // 0.10000000149011612. to_chars writes no terminator, hence the string copy before strtod.
  double d = std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
  // Reading the decimal as a double and rounding to float must give v back; else keep v exact.
  return static_cast<float>(d) == v ? d : static_cast<double>(v);
}

Json SaveResourceRef(const std::string& path) {
  if (path.empty()) return nullptr;
  Json j = Json::object();
  j["resource"] = path;
  return j;
}

std::optional<std::string> ResourceRefPath(const Json& j, std::string_view what) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_object()) {
    auto it = j.find("resource");
    if (it != j.end() && it->is_string()) return it->get<std::string>();
  }
  if (!j.is_null())
    log::Error("a " + std::string(what) + " field needs {\"resource\": \"path\"}, not " +
               data::Excerpt(j));
  return std::nullopt;
}

Json SaveVec(const float* v, int n) {
  static const char* names[] = {"x", "y", "z", "w"};
  Json j = Json::object();
  for (int i = 0; i < n; ++i)
    j[names[i]] = FloatJson(v[i]);
  return j;
}

namespace {
// Head of a per-thread chain of live checks, linked through outer_.
thread_local NumberCheck* innermostCheck = nullptr;
}  // namespace

NumberCheck::NumberCheck() : outer_(innermostCheck) {
  innermostCheck = this;
}
NumberCheck::~NumberCheck() {
  // Restoring the outer check is right only if checks end in reverse order of creation, on the
  // thread that made them, as scoped locals do.
  innermostCheck = outer_;
}
void NumberCheck::Report(const Json& value) {
  NumberCheck* c = innermostCheck;
  if (!c) return;
  if (c->count_++ == 0) c->first_ = data::Excerpt(value);
}

float FloatNumber(const Json& j) {
  // Rounded to the nearest float: the text of the largest float reads back as it, anything
  // beyond becomes infinite.
  const float f = static_cast<float>(j.get<double>());
  if (!std::isfinite(f)) NumberCheck::Report(j);
  return f;
}

double DoubleNumber(const Json& j) {
  const double d = j.get<double>();
  if (!std::isfinite(d)) NumberCheck::Report(j);
  return d;
}

// Vectors read from [x, y, z] arrays or {"x":..} objects; missing parts keep their values.
void LoadVec(float* v, int n, const Json& j) {
  static const char* names[] = {"x", "y", "z", "w"};
  if (j.is_array()) {
    // A shorter array sets the leading parts only: [1, 2] read into a Vec3 leaves z alone. Extra
    // elements are ignored.
    for (int i = 0; i < n && i < static_cast<int>(j.size()); ++i)
      if (j[i].is_number()) v[i] = FloatNumber(j[i]);
  } else if (j.is_object()) {
    for (int i = 0; i < n; ++i) {
      auto it = j.find(names[i]);
      if (it != j.end() && it->is_number()) v[i] = FloatNumber(*it);
    }
  }
}

Json FieldCodec<Color>::Save(const Color& c) {
  Json j = Json::object();
  j["r"] = FloatJson(c.r);
  j["g"] = FloatJson(c.g);
  j["b"] = FloatJson(c.b);
  j["a"] = FloatJson(c.a);
  return j;
}
void FieldCodec<Color>::Load(Color& c, const Json& j, LoadContext*) {
  if (j.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s = s.substr(1);
    if (s.size() != 6 && s.size() != 8) return;
    // stoul throws when the text does not start with a hex number; the colour then keeps its
    // value.
    try {
      unsigned long v = std::stoul(s, nullptr, 16);
      // Six digits get an opaque alpha appended: "#FF8000" becomes 0xFF8000FF, that is r = 1, g =
      // 128/255, b = 0, a = 1.
      if (s.size() == 6) v = (v << 8) | 0xff;
      c = {((v >> 24) & 0xff) / 255.0f, ((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f,
           (v & 0xff) / 255.0f};
    } catch (const std::exception&) {
    }
    return;
  }
  float v[4] = {c.r, c.g, c.b, c.a};
  if (j.is_array()) {
    LoadVec(v, 4, j);
  } else if (j.is_object()) {
    static const char* names[] = {"r", "g", "b", "a"};
    for (int i = 0; i < 4; ++i) {
      auto it = j.find(names[i]);
      if (it != j.end() && it->is_number()) v[i] = FloatNumber(*it);
    }
  }
  c = {v[0], v[1], v[2], v[3]};
}

Json FieldCodec<Rect>::Save(const Rect& r) {
  Json j = Json::object();
  j["x"] = FloatJson(r.x);
  j["y"] = FloatJson(r.y);
  j["width"] = FloatJson(r.width);
  j["height"] = FloatJson(r.height);
  return j;
}
// [x, y, width, height] or an object; parts that are missing or not numbers keep their values.
void FieldCodec<Rect>::Load(Rect& r, const Json& j, LoadContext*) {
  float v[4] = {r.x, r.y, r.width, r.height};
  // Unlike a colour, a rectangle given as an array must have exactly four elements; otherwise it
  // stays unchanged.
  if (j.is_array() && j.size() == 4) {
    LoadVec(v, 4, j);
  } else if (j.is_object()) {
    static const char* names[] = {"x", "y", "width", "height"};
    for (int i = 0; i < 4; ++i) {
      auto it = j.find(names[i]);
      if (it != j.end() && it->is_number()) v[i] = FloatNumber(*it);
    }
  }
  r = {v[0], v[1], v[2], v[3]};
}

const TypeInfo& RecordInfo(std::type_index t) {
  const TypeInfo* info = TypeRegistry::Get().Find(t);
  if (!info) {
    // A record used before registration is a programming error that no data can fix.
    throw std::logic_error(std::string("record type not registered: ") + t.name());
  }
  return *info;
}

Json SaveRecord(const TypeInfo& t, const void* obj) {
  Json j = Json::object();
  for (const FieldInfo* f : t.AllFields())
    j[f->name] = f->save(obj);
  return j;
}

void LoadRecord(const TypeInfo& t, void* obj, const Json& j, LoadContext* ctx) {
  if (!j.is_object()) return;
  // Fields load in table order, base first, whatever order the text uses, so property setters run
  // in a fixed sequence.
  for (const FieldInfo* f : t.AllFields()) {
    auto it = j.find(f->name);
    if (it != j.end()) f->load(obj, *it, ctx);
  }
}

void RemapRecord(const TypeInfo& t, void* obj, const RefRemap& m) {
  for (const FieldInfo* f : t.AllFields())
    f->remap(obj, m);
}

std::string Value::ToString() const {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // bool has to be tested before the arithmetic case, which would also accept it and print 1
        // or 0.
        if constexpr (std::is_same_v<V, std::monostate>)
          return "";
        else if constexpr (std::is_same_v<V, bool>)
          return v ? "True" : "False";
        else if constexpr (std::is_same_v<V, std::string>)
          return v;
        else if constexpr (std::is_arithmetic_v<V>)
          return std::to_string(v);
        else if constexpr (std::is_same_v<V, Ref<GameObject>>)
          return v ? v->name() : "null";
        else if constexpr (std::is_same_v<V, Ref<Component>>)
          return v ? v->name() : "null";
        else {
          std::ostringstream os;
          os << v;
          return os.str();
        }
      },
      v_);
}

bool CallMethod(Component& c, std::string_view method, const Value& arg) {
  // A component of an unregistered class resolves to its nearest registered base and answers to
  // that type's methods.
  const TypeInfo* t = TypeRegistry::Get().OfComponent(c);
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) return false;
  m->call(c, arg);
  // True means the method was found. With an argument of the wrong type the stored wrapper logs an
  // error and skips the handler, and the result is still true.
  return true;
}

}  // namespace engine
