// The one registry of component and record types. Each type registers once, next to its
// definition: its name, its base, its serialized fields (name, type, default) and its by-name
// methods. The registry serves AddComponent by name, by-name messages and delayed calls, cloning,
// loading scenes and templates from data, and the record serializer.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/value.h"

namespace engine {

class Component;
class GameObject;
class TypeInfo;
// Objects keep their members in insertion order, so that written records and scenes list fields
// in declaration order (and colours as r, g, b, a).
using Json = nlohmann::ordered_json;

// Resolves references written in a data file: {"id": N}, {"path": "Root/Child"},
// {"path": ..., "component": "Type"}, {"resource": "path/of/template"}.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  virtual GameObject* ResolveObject(const Json& j) = 0;
  virtual Component* ResolveComponent(const Json& j, const TypeInfo& wanted) = 0;
};

// Maps originals to copies while cloning, so that references inside the cloned tree are
// redirected to the copies and references outside it stay.
class RefRemap {
 public:
  void Add(const Tracked* from, Tracked* to) { map_[from] = to; }
  Tracked* Find(const Tracked* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  std::unordered_map<const Tracked*, Tracked*> map_;
};

// How a field type is written, read, copied and remapped. Specialise for new field types.
template <class T, class Enable = void>
struct FieldCodec;

struct FieldInfo {
  std::string name;
  // Worked out on first use: types register from static initialisers in no fixed order, so a
  // field's record type may register after the field itself.
  std::string type() const { return typeName ? typeName() : std::string(); }
  Json defaultValue() const { return makeDefault ? makeDefault() : Json(); }
  std::function<std::string()> typeName;
  std::function<Json()> makeDefault;
  // `obj` is the address the type was registered with: the Component* for components, the
  // record itself for records.
  std::function<Json(const void* obj)> save;
  std::function<void(void* obj, const Json& j, LoadContext* ctx)> load;
  std::function<void(void* obj, const RefRemap& m)> remap;
  std::function<void(void* dst, const void* src)> copy;
};

struct MethodInfo {
  std::string name;
  int arity = 0;  // 0 or 1
  std::function<void(Component& self, const Value& arg)> call;
};

class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::type_index baseType = typeid(void);  // void: no registered base
  bool isComponent = false;
  std::vector<FieldInfo> fields;  // own fields, in declaration order
  std::unordered_map<std::string, MethodInfo> methods;
  std::function<std::unique_ptr<Component>()> create;   // empty for abstract types and records
  std::function<bool(const Component&)> isInstance;     // components: is `c` this type or below?
  std::function<std::shared_ptr<void>()> createRecord;  // records only

  // Bases are resolved on first use, since types register in no fixed order.
  const TypeInfo* base() const;
  bool IsA(const TypeInfo& other) const;
  // Own and inherited fields, the base's first.
  std::vector<const FieldInfo*> AllFields() const;
  const FieldInfo* FindField(std::string_view field) const;
  const MethodInfo* FindMethod(std::string_view method) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index t) const;
  template <class T>
  const TypeInfo* Of() const {
    return Find(std::type_index(typeid(T)));
  }
  // The registered type of a live object, walking up to the nearest registered base.
  const TypeInfo* OfComponent(const Component& c) const;
  // A new component of the same type as `c`, as AddComponent would make it; none for a type
  // that was neither registered nor ever added by type.
  std::unique_ptr<Component> CreateLike(const Component& c) const;
  TypeInfo& Add(std::string name, std::type_index t);
  // How to make a component type that may not be registered itself (see AddComponent<T>).
  void AddFactory(std::type_index t, std::function<std::unique_ptr<Component>()> make);
  std::vector<const TypeInfo*> All() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  // Unregistered types resolved to their nearest registered base, worked out on first use.
  mutable std::unordered_map<std::type_index, const TypeInfo*> nearest_;
  std::unordered_map<std::type_index, std::function<std::unique_ptr<Component>()>> factories_;
};

namespace detail {
template <class F>
struct MemberFnTraits;
template <class C, class R>
struct MemberFnTraits<R (C::*)()> {
  static constexpr int arity = 0;
  using Arg = void;
};
template <class C, class R, class A>
struct MemberFnTraits<R (C::*)(A)> {
  static constexpr int arity = 1;
  using Arg = std::remove_cvref_t<A>;
};
void LogBadArgument(std::string_view type, std::string_view method);
}  // namespace detail

// Fluent registration: `static const auto reg = engine::Register<Foo, Behaviour>("Foo")
//     .Field("speed", &Foo::speed).Method("Play", &Foo::Play);`
template <class T, class Base = void>
class Register {
 public:
  explicit Register(std::string name);

  template <class M>
  Register& Field(std::string name, M T::*member) {
    using Codec = FieldCodec<M>;
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = [] { return Codec::TypeName(); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      f.makeDefault = [member] {
        T probe{};
        return Codec::Save(probe.*member);
      };
    }
    f.save = [member](const void* o) { return Codec::Save(Self(o)->*member); };
    f.load = [member](void* o, const Json& j, LoadContext* ctx) {
      Codec::Load(Self(o)->*member, j, ctx);
    };
    f.remap = [member](void* o, const RefRemap& m) { Codec::Remap(Self(o)->*member, m); };
    f.copy = [member](void* d, const void* s) { Self(d)->*member = Self(s)->*member; };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  // A serialized value reached through a getter and a setter.
  template <class V, class S>
  Register& Property(std::string name, V (T::*get)() const, void (T::*set)(S)) {
    using M = std::remove_cvref_t<V>;
    using Codec = FieldCodec<M>;
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = [] { return Codec::TypeName(); };
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      f.makeDefault = [get] {
        T probe{};
        return Codec::Save((probe.*get)());
      };
    }
    f.save = [get](const void* o) { return Codec::Save((Self(o)->*get)()); };
    f.load = [get, set](void* o, const Json& j, LoadContext* ctx) {
      M v = (Self(o)->*get)();
      Codec::Load(v, j, ctx);
      (Self(o)->*set)(v);
    };
    f.remap = [get, set](void* o, const RefRemap& m) {
      M v = (Self(o)->*get)();
      Codec::Remap(v, m);
      (Self(o)->*set)(v);
    };
    f.copy = [get, set](void* d, const void* s) { (Self(d)->*set)((Self(s)->*get)()); };
    info_->fields.push_back(std::move(f));
    return *this;
  }

  template <class F>
  Register& Method(std::string name, F fn) {
    using Tr = detail::MemberFnTraits<F>;
    MethodInfo m;
    m.name = name;
    m.arity = Tr::arity;
    std::string typeName = info_->name;
    if constexpr (Tr::arity == 0) {
      // A handler without a parameter accepts a call that carries an argument.
      m.call = [fn](Component& c, const Value&) { (static_cast<T&>(c).*fn)(); };
    } else {
      m.call = [fn, typeName, name](Component& c, const Value& v) {
        auto a = v.template As<typename Tr::Arg>();
        if (!a) {
          detail::LogBadArgument(typeName, name);
          return;
        }
        (static_cast<T&>(c).*fn)(*a);
      };
    }
    info_->methods[name] = std::move(m);
    return *this;
  }

  const TypeInfo& info() const { return *info_; }

 private:
  static T* Self(void* o) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(static_cast<Component*>(o));
    else
      return static_cast<T*>(o);
  }
  static const T* Self(const void* o) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<const T*>(static_cast<const Component*>(o));
    else
      return static_cast<const T*>(o);
  }
  TypeInfo* info_;
};

// ---- Codecs of the basic field types --------------------------------------------------------

// A float as the shortest decimal that reads back as the same float ("0.1", not
// "0.10000000149011612").
Json FloatJson(float v);

// Counts the numbers read for fields, while it lives, that do not fit the field's type: an
// integer outside the type's range, a float that is not finite once converted. Such a number is
// still converted as before (clamped, infinite), so readers without a check behave as they did;
// the loaders of scene and template files check each field and refuse the file. Checks nest: a
// number goes to the innermost one.
class NumberCheck {
 public:
  NumberCheck();
  ~NumberCheck();
  NumberCheck(const NumberCheck&) = delete;
  NumberCheck& operator=(const NumberCheck&) = delete;

  int count() const { return count_; }
  // The first number that did not fit, as JSON text.
  const std::string& first() const { return first_; }

  // Called by the codecs for a number that does not fit.
  static void Report(const Json& value);

 private:
  NumberCheck* outer_;
  int count_ = 0;
  std::string first_;
};

namespace detail {
// Numbers out of the field's range are clamped (and reported): a cast of an out-of-range value is
// undefined.
template <class T>
T ClampedNumber(const Json& j) {
  using L = std::numeric_limits<T>;
  if (j.is_number_unsigned()) {
    auto u = j.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(L::max())) return static_cast<T>(u);
    NumberCheck::Report(j);
    return L::max();
  }
  if (j.is_number_integer()) {
    auto i = j.get<std::int64_t>();
    if constexpr (std::is_unsigned_v<T>) {
      if (i >= 0 && static_cast<std::uint64_t>(i) <= static_cast<std::uint64_t>(L::max()))
        return static_cast<T>(i);
      NumberCheck::Report(j);
      return i < 0 ? T{0} : L::max();
    } else {
      if (i >= static_cast<std::int64_t>(L::lowest()) && i <= static_cast<std::int64_t>(L::max()))
        return static_cast<T>(i);
      NumberCheck::Report(j);
      return i < 0 ? L::lowest() : L::max();
    }
  }
  double d = j.get<double>();
  if (d != d) {
    NumberCheck::Report(j);
    return T{};
  }
  // Beyond the ends a whole number of the type cannot be reached; at an end it is that end.
  if (d < static_cast<double>(L::lowest()) || d > static_cast<double>(L::max()))
    NumberCheck::Report(j);
  if (d <= static_cast<double>(L::lowest())) return L::lowest();
  if (d >= static_cast<double>(L::max())) return L::max();
  return static_cast<T>(d);
}
}  // namespace detail

// A JSON number read as a float (or double). One that is not finite once converted is reported
// to the NumberCheck and read as the infinity of its sign, as a plain conversion gives.
float FloatNumber(const Json& j);
double DoubleNumber(const Json& j);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static std::string TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_integral_v<T>) return "int";
    return "float";
  }
  static Json Save(const T& v) {
    if constexpr (std::is_same_v<T, float>)
      return FloatJson(v);
    else
      return v;
  }
  static void Load(T& v, const Json& j, LoadContext*) {
    if constexpr (std::is_same_v<T, bool>) {
      if (j.is_boolean())
        v = j.get<bool>();
      else if (j.is_number())
        v = j.get<double>() != 0;
    } else if (j.is_number()) {
      if constexpr (std::is_integral_v<T>)
        v = detail::ClampedNumber<T>(j);
      else if constexpr (std::is_same_v<T, float>)
        v = FloatNumber(j);
      else
        v = static_cast<T>(DoubleNumber(j));
    } else if (j.is_boolean()) {
      v = j.get<bool>() ? 1 : 0;
    }
  }
  static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
  static std::string TypeName() { return "enum"; }
  static Json Save(const T& v) { return static_cast<long long>(v); }
  static void Load(T& v, const Json& j, LoadContext*) {
    if (j.is_number()) v = static_cast<T>(detail::ClampedNumber<std::underlying_type_t<T>>(j));
  }
  static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldCodec<std::string> {
  static std::string TypeName() { return "string"; }
  static Json Save(const std::string& v) { return v; }
  static void Load(std::string& v, const Json& j, LoadContext*) {
    if (j.is_string()) v = j.get<std::string>();
  }
  static void Remap(std::string&, const RefRemap&) {}
};

// Fields that name a loadable resource (pictures, clips) write {"resource": "path"}, or null when
// there is none or it was made in code; they read that form or a bare path.
Json SaveResourceRef(const std::string& path);
// The path a field value names; nullopt for null, and for anything else with an error line.
std::optional<std::string> ResourceRefPath(const Json& j, std::string_view what);

Json SaveVec(const float* v, int n);
void LoadVec(float* v, int n, const Json& j);

template <>
struct FieldCodec<Vec2> {
  static std::string TypeName() { return "Vector2"; }
  static Json Save(const Vec2& v) { return SaveVec(&v.x, 2); }
  static void Load(Vec2& v, const Json& j, LoadContext*) { LoadVec(&v.x, 2, j); }
  static void Remap(Vec2&, const RefRemap&) {}
};
template <>
struct FieldCodec<Vec3> {
  static std::string TypeName() { return "Vector3"; }
  static Json Save(const Vec3& v) { return SaveVec(&v.x, 3); }
  static void Load(Vec3& v, const Json& j, LoadContext*) { LoadVec(&v.x, 3, j); }
  static void Remap(Vec3&, const RefRemap&) {}
};
template <>
struct FieldCodec<Color> {
  static std::string TypeName() { return "Color"; }
  static Json Save(const Color& c);
  static void Load(Color& c, const Json& j, LoadContext*);
  static void Remap(Color&, const RefRemap&) {}
};
template <>
struct FieldCodec<Rect> {
  static std::string TypeName() { return "Rect"; }
  static Json Save(const Rect& r);
  static void Load(Rect& r, const Json& j, LoadContext*);
  static void Remap(Rect&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string TypeName() { return "list<" + FieldCodec<T>::TypeName() + ">"; }
  static Json Save(const std::vector<T>& v) {
    Json a = Json::array();
    for (const auto& e : v)
      a.push_back(FieldCodec<T>::Save(e));
    return a;
  }
  static void Load(std::vector<T>& v, const Json& j, LoadContext* ctx) {
    if (!j.is_array()) return;
    v.clear();
    v.reserve(j.size());
    for (const auto& e : j) {
      T item{};
      FieldCodec<T>::Load(item, e, ctx);
      v.push_back(std::move(item));
    }
  }
  static void Remap(std::vector<T>& v, const RefRemap& m) {
    for (auto& e : v)
      FieldCodec<T>::Remap(e, m);
  }
};

// Registered records (plain serializable structs) nest by their own field tables. A record type
// says so with `using EngineRecord = void;` or by specialising IsRecord.
template <class T>
struct IsRecord : std::false_type {};
template <class T>
concept RecordType = IsRecord<T>::value || requires {
  typename T::EngineRecord;
};

Json SaveRecord(const TypeInfo& t, const void* obj);
void LoadRecord(const TypeInfo& t, void* obj, const Json& j, LoadContext* ctx);
void RemapRecord(const TypeInfo& t, void* obj, const RefRemap& m);
const TypeInfo& RecordInfo(std::type_index t);

template <RecordType T>
struct FieldCodec<T> {
  static std::string TypeName() { return RecordInfo(typeid(T)).name; }
  static Json Save(const T& v) { return SaveRecord(RecordInfo(typeid(T)), &v); }
  static void Load(T& v, const Json& j, LoadContext* ctx) {
    LoadRecord(RecordInfo(typeid(T)), &v, j, ctx);
  }
  static void Remap(T& v, const RefRemap& m) { RemapRecord(RecordInfo(typeid(T)), &v, m); }
};

// Calls the registered method `method` of `c`'s type (or of a registered base); false when there
// is none.
bool CallMethod(Component& c, std::string_view method, const Value& arg = {});

}  // namespace engine
