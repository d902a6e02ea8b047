// Building object trees from scene and template files, and cloning trees.
//
// A file holds {"objects": [object, ...]}; an object is
//   {"name": "...", "id": 1, "tag": "...", "layer": 0, "active": true,
//    "template": "path/of/template",            (optional: start from a copy of a template)
//    "overrides": [{"path": "A/B", "active": false}, ...],
//                                                 (with a template: switch objects of the copy)
//    "transform": {"type": "RectTransform", "fields": {...}},
//    "components": [{"type": "Image", "id": 2, "fields": {...}}, ...],
//    "children": [object, ...]}
// Fields that reference objects or components are written {"id": N}, {"path": "Root/Child"},
// {"path": "...", "component": "Type"} or {"resource": "path/of/template"}.
#include <algorithm>

#include "platform/engine.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"

namespace engine {
namespace {

Component* FirstOfType(const GameObject& g, const TypeInfo& wanted) {
  for (const auto& c : g.components()) {
    if (!c->alive()) continue;
    const TypeInfo* t = TypeRegistry::Get().OfComponent(*c);
    if (t && t->IsA(wanted)) return c.get();
  }
  return nullptr;
}

class FileContext : public LoadContext {
 public:
  FileContext(Engine& e, std::string origin) : engine_(e), origin_(std::move(origin)) {}

  std::map<long long, Tracked*> ids;
  std::vector<GameObject*> roots;

  GameObject* ResolveObject(const Json& j) override {
    Tracked* t = Lookup(j);
    if (auto* g = dynamic_cast<GameObject*>(t)) return g;
    if (auto* c = dynamic_cast<Component*>(t)) return &c->gameObject();
    return nullptr;
  }

  Component* ResolveComponent(const Json& j, const TypeInfo& wanted) override {
    const TypeInfo* want = &wanted;
    if (j.is_object() && j.contains("component") && j["component"].is_string()) {
      if (const TypeInfo* named = TypeRegistry::Get().Find(j["component"].get<std::string>()))
        want = named;
    }
    Tracked* t = Lookup(j);
    if (auto* c = dynamic_cast<Component*>(t)) {
      const TypeInfo* ct = TypeRegistry::Get().OfComponent(*c);
      if (ct && ct->IsA(*want)) return c;
      return FirstOfType(c->gameObject(), *want);
    }
    if (auto* g = dynamic_cast<GameObject*>(t)) {
      Component* c = FirstOfType(*g, *want);
      if (!c) log::Error(origin_ + ": " + g->name() + " has no " + want->name);
      return c;
    }
    return nullptr;
  }

 private:
  Tracked* Lookup(const Json& j) {
    if (j.is_null()) return nullptr;
    if (j.is_object()) {
      if (auto it = j.find("id"); it != j.end() && it->is_number_integer()) {
        auto f = ids.find(it->get<long long>());
        if (f != ids.end()) return f->second;
      } else if (auto p = j.find("path"); p != j.end() && p->is_string()) {
        if (GameObject* g = ByPath(p->get<std::string>())) return g;
      } else if (auto r = j.find("resource"); r != j.end() && r->is_string()) {
        Ref<GameObject> t = engine_.LoadTemplate(r->get<std::string>());
        if (t) return t.get();
      }
    }
    log::Error(origin_ + ": unresolved reference " + data::Excerpt(j));
    return nullptr;
  }

  GameObject* ByPath(const std::string& path) {
    std::size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots) {
      if (r->name() != first) continue;
      if (slash == std::string::npos) return r;
      if (Transform* t = r->transform().Find(std::string_view(path).substr(slash + 1)))
        return &t->gameObject();
    }
    return nullptr;
  }

  Engine& engine_;
  std::string origin_;
};

// A member of the expected kind, or `fallback`; one of another kind is a warning, never a throw.
template <class T>
T Member(const Json& j, const char* key, T fallback, const std::string& where) {
  return data::Get<T>(j, key, where).value_or(std::move(fallback));
}

// A scene that uses a template may switch objects of its copy on or off by their path below the
// copy's root, so that one template serves scenes that show different parts of it. The objects
// named, with the own active flag each is to get.
std::vector<std::pair<GameObject*, bool>> Overrides(const Json& j, GameObject& copy,
                                                    const std::string& where) {
  std::vector<std::pair<GameObject*, bool>> out;
  auto list = j.find("overrides");
  if (list == j.end()) return out;
  if (!list->is_array()) {
    log::Error(where + ": \"overrides\" of " + copy.name() + " is not a list");
    return out;
  }
  for (const Json& o : *list) {
    auto path = o.is_object() ? data::Get<std::string>(o, "path", where) : std::nullopt;
    // Plain flags rather than an optional: the optimiser took the optional's unread payload for
    // an uninitialised read.
    bool hasActive = false, active = false;
    if (o.is_object())
      if (const auto flag = data::Get<bool>(o, "active", where)) {
        hasActive = true;
        active = *flag;
      }
    Transform* t = path ? copy.transform().Find(*path) : nullptr;
    if (!path || !hasActive) {
      log::Error(where + ": an override of " + copy.name() + " needs a \"path\" and \"active\"");
    } else if (!t) {
      log::Error(where + ": " + copy.name() + " has no object \"" + *path + "\" to override");
    } else {
      out.emplace_back(&t->gameObject(), active);
    }
  }
  return out;
}

// Templates being built right now, outermost first, with the engine building them: a template
// that asks for one of these again (directly or through others) would recurse without end.
std::vector<std::pair<const Engine*, std::string>>& TemplatesInProgress() {
  static std::vector<std::pair<const Engine*, std::string>> chain;
  return chain;
}

struct PendingFields {
  Component* component;
  const TypeInfo* type;
  const Json* fields;
};

// "Root/Child/Object": where an object sits in its file.
std::string PathOf(const GameObject& g) {
  std::string path = g.name();
  for (const Transform* t = g.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

// Loads the fields of one component. False, with one error naming the file, the object and the
// field, when a number does not fit its field: the file is damaged.
bool LoadFields(const PendingFields& p, LoadContext& ctx, const std::string& origin) {
  if (!p.fields || !p.fields->is_object()) return true;
  for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
    const FieldInfo* f = p.type->FindField(it.key());
    if (!f) {
      log::Warning(origin + ": " + p.type->name + " has no field '" + it.key() + "'");
      continue;
    }
    NumberCheck numbers;
    f->load(static_cast<Component*>(p.component), it.value(), &ctx);
    if (numbers.count() > 0) {
      log::Error(origin + ": " + PathOf(p.component->gameObject()) + ": " + p.type->name + "." +
                 it.key() + " holds " + numbers.first() + ", which does not fit its " + f->type() +
                 "; the file is damaged");
      return false;
    }
  }
  return true;
}

}  // namespace

std::vector<GameObject*> Engine::BuildFromJson(const Json& doc, Scene& scene, Transform* parent,
                                               std::string_view origin) {
  bool damaged = false;
  std::vector<GameObject*> roots = BuildObjects(doc, scene, parent, origin, damaged);
  if (damaged) {
    Discard(roots);
    return {};
  }
  Wake(roots, scene, parent);
  return roots;
}

void Engine::Discard(const std::vector<GameObject*>& roots) {
  // Nothing of it woke: the objects go without a lifecycle call.
  for (GameObject* g : roots)
    if (g->alive()) DestroyTree(*g);
}

void Engine::Wake(const std::vector<GameObject*>& roots, Scene& scene, Transform* parent) {
  if (scene.kind() == Scene::Kind::Templates) return;
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  for (GameObject* g : roots)
    if (g->alive() && parentActive) Activate(*g);
}

std::vector<GameObject*> Engine::BuildObjects(const Json& doc, Scene& scene, Transform* parent,
                                              std::string_view origin, bool& damaged) {
  damaged = false;
  FileContext ctx(*this, std::string(origin));
  std::vector<PendingFields> pending;
  std::string where(origin);

  // Pass 1: objects and components, no lifecycle calls yet.
  auto build = [&](auto& self, const Json& j, Transform* under) -> GameObject* {
    if (!j.is_object()) {
      log::Error(where + ": an object entry is not a JSON object");
      return nullptr;
    }
    GameObject* g = nullptr;
    std::string name = Member(j, "name", std::string("GameObject"), where);
    if (auto tp = data::Get<std::string>(j, "template", where)) {
      Ref<GameObject> tmpl = LoadTemplate(*tp);
      if (!tmpl) {
        log::Error(where + ": missing template '" + *tp + "'");
        return nullptr;
      }
      g = &CloneInto(*tmpl, scene, under, false);
      g->name_ = j.contains("name") ? name : tmpl->name();
      g->activeSelf_ = Member(j, "active", tmpl->activeSelf(), where);
      for (auto [target, active] : Overrides(j, *g, where))
        target->activeSelf_ = active;
    } else {
      g = &CreateObjectRaw(name, under, scene);
      g->activeSelf_ = Member(j, "active", true, where);
    }
    g->tag_ = Member(j, "tag", g->tag_, where);
    ++detail::tagRevision;
    g->layer_ = Member(j, "layer", g->layer_, where);
    if (auto id = j.find("id"); id != j.end() && id->is_number_integer()) ids(ctx, *id, g);
    if (!under) ctx.roots.push_back(g);

    if (auto tj = j.find("transform"); tj != j.end() && tj->is_object()) {
      std::string type = Member(*tj, "type", std::string("Transform"), where);
      const TypeInfo* ti = TypeRegistry::Get().Find(type);
      if (!ti || !ti->create || !ti->IsA(*TypeRegistry::Get().Of<Transform>())) {
        log::Error(where + ": unknown transform type '" + type + "'");
      } else if (TypeRegistry::Get().OfComponent(*g->transform_) != ti) {
        auto c = ti->create();
        std::unique_ptr<Transform> t(static_cast<Transform*>(c.release()));
        g->ReplaceTransform(std::move(t));
      }
      if (auto id = tj->find("id"); id != tj->end() && id->is_number_integer())
        ids(ctx, *id, g->transform_);
      if (auto f = tj->find("fields"); f != tj->end())
        pending.push_back({g->transform_, TypeRegistry::Get().OfComponent(*g->transform_), &*f});
    }
    if (auto cj = j.find("components"); cj != j.end() && cj->is_array()) {
      for (const Json& c : *cj) {
        if (!c.is_object()) {
          log::Error(where + ": a component entry is not a JSON object on " + g->name());
          continue;
        }
        std::string type = Member(c, "type", std::string(), where);
        const TypeInfo* ti = TypeRegistry::Get().Find(type);
        if (!ti || !ti->isComponent || !ti->create) {
          log::Error(where + ": unknown component type '" + type + "' on " + g->name());
          continue;
        }
        auto comp = ti->create();
        comp->owner_ = g;
        Component* raw = comp.get();
        g->components_.push_back(std::move(comp));
        if (auto id = c.find("id"); id != c.end() && id->is_number_integer()) ids(ctx, *id, raw);
        if (auto b = dynamic_cast<Behaviour*>(raw);
            b && c.contains("enabled") && c["enabled"].is_boolean())
          b->enabled_ = c["enabled"].get<bool>();
        if (auto f = c.find("fields"); f != c.end()) pending.push_back({raw, ti, &*f});
      }
    }
    if (auto ch = j.find("children"); ch != j.end() && ch->is_array())
      for (const Json& c : *ch)
        self(self, c, g->transform_);
    return g;
  };

  std::vector<GameObject*> roots;
  // Documents made in code have not been through the reader's depth check.
  if (data::DeeperThan(doc)) {
    log::Error(where + ": nested deeper than " + std::to_string(data::kMaxDepth) + " levels");
    damaged = true;
    return roots;
  }
  const Json* objects = nullptr;
  if (doc.is_object()) {
    if (auto o = doc.find("objects"); o != doc.end() && o->is_array()) objects = &*o;
  }
  if (!objects) {
    log::Error(where + ": no \"objects\" list");
    damaged = true;
    return roots;
  }
  for (const Json& j : *objects)
    if (GameObject* g = build(build, j, parent)) roots.push_back(g);

  // Pass 2: fields, now that every reference target exists. The lifecycle (Wake) comes later.
  for (const auto& p : pending)
    if (!LoadFields(p, ctx, where)) {
      damaged = true;
      break;
    }
  return roots;
}

void Engine::ids(LoadContext& ctx, const Json& id, Tracked* t) {
  auto& fc = static_cast<FileContext&>(ctx);
  long long key = id.get<long long>();
  if (fc.ids.count(key)) log::Warning("duplicate id " + std::to_string(key) + " in a data file");
  fc.ids[key] = t;
}

GameObject& Engine::CreateObjectRaw(std::string name, Transform* parent, Scene& scene) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  GameObject* raw = go.get();
  raw->name_ = std::move(name);
  auto t = std::make_unique<Transform>();
  t->owner_ = raw;
  raw->transform_ = t.get();
  raw->components_.push_back(std::move(t));
  raw->scene_ = parent ? parent->gameObject().scene_ : &scene;
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(go));
  MarkSceneChanged();
  if (parent) {
    parent->children_.push_back(raw->transform_);
    raw->transform_->parent_ = parent;
  } else {
    scene.roots_.push_back(raw);
  }
  return *raw;
}

Ref<GameObject> Engine::LoadTemplate(std::string_view path) {
  auto it = templateCache_.find(path);
  if (it != templateCache_.end()) return it->second;
  auto& chain = TemplatesInProgress();
  if (std::any_of(chain.begin(), chain.end(),
                  [&](const auto& link) { return link.first == this && link.second == path; })) {
    std::string names;
    for (const auto& [e, name] : chain)
      if (e == this) names += "'" + name + "' -> ";
    log::Error("Template cycle: " + names + "'" + std::string(path) + "'");
    return nullptr;
  }
  Ref<GameObject> result;
  // Template paths stay inside the resources folder, as picture paths do.
  auto file = files::ResolveInside(folders::Assets() / "resources", path);
  if (file) *file += ".json";
  // A missing template is an ordinary "none"; anything else that is there but unusable is logged.
  if (file && files::Exists(*file)) {
    if (auto doc = data::ReadJsonFile(*file, "template")) {
      chain.emplace_back(this, std::string(path));
      struct Pop {
        std::vector<std::pair<const Engine*, std::string>>& c;
        ~Pop() { c.pop_back(); }
      } pop{chain};
      bool damaged = false;
      auto roots = BuildObjects(*doc, *templates_, nullptr, file->string(), damaged);
      if (damaged) {
        // Logged where the damage was found; a damaged template is as good as a missing one.
        Discard(roots);
      } else {
        if (roots.size() != 1)
          log::Error("Template file must hold exactly one root object: " + file->string());
        if (!roots.empty()) result = Ref<GameObject>(roots.front());
      }
    }
  }
  templateCache_.emplace(std::string(path), result);
  return result;
}

bool Engine::LoadBuildScenes() {
  std::filesystem::path file = folders::Assets() / "build.json";
  auto doc = data::ReadJsonFile(file, "build settings");
  if (!doc) return false;
  std::string origin = data::FileOrigin("build settings", file);
  if (!doc->contains("scenes")) {
    log::Error(origin + " has no scene list");
    return false;
  }
  auto scenes = data::GetStringList(*doc, "scenes", origin);
  if (!scenes) return false;
  if (scenes->empty()) {
    log::Error(origin + " has an empty scene list");
    return false;
  }
  SetBuildScenes(std::move(*scenes));
  return true;
}

Ref<GameObject> Engine::Instantiate(const GameObject& original, Transform* parent,
                                    bool worldPositionStays) {
  if (!original.alive()) {
    log::Error("The Object you want to instantiate is null.");
    return nullptr;
  }
  Scene* sc = parent ? parent->gameObject().scene_ : active_;
  GameObject& root = CloneInto(original, *sc, parent, worldPositionStays);
  root.name_ = original.name_ + "(Clone)";
  if (sc->kind() != Scene::Kind::Templates && (!parent || parent->gameObject().activeInHierarchy_))
    Activate(root);
  return Ref<GameObject>(&root);
}

GameObject& Engine::CloneInto(const GameObject& original, Scene& scene, Transform* parent,
                              bool worldPositionStays) {
  Scene* sc = &scene;
  const TypeRegistry& reg = TypeRegistry::Get();
  RefRemap remap;
  // Each copy starts as a new component and later takes the original's registered fields only.
  struct Copy {
    const Component* from;
    Component* to;
  };
  std::vector<Copy> copies;
  std::vector<std::pair<const Transform*, Transform*>> transforms;

  auto clone = [&](auto& self, const GameObject& src, Transform* under) -> GameObject& {
    // Taken before the copy exists: a copy made under its own original must not copy itself.
    std::vector<Transform*> children;
    for (Transform* ch : src.transform_->children())
      children.push_back(ch);
    GameObject& g = CreateObjectRaw(src.name_, under, *sc);
    g.tag_ = src.tag_;
    ++detail::tagRevision;
    g.layer_ = src.layer_;
    g.activeSelf_ = src.activeSelf_;
    remap.Add(&src, &g);
    if (typeid(*src.transform_) != typeid(Transform)) {
      if (auto c = reg.CreateLike(*src.transform_)) {
        std::unique_ptr<Transform> t(static_cast<Transform*>(c.release()));
        g.ReplaceTransform(std::move(t));
      } else {
        log::Error("Instantiate: cannot copy a transform of an unregistered type on " + src.name_);
      }
    }
    remap.Add(src.transform_, g.transform_);
    copies.push_back({src.transform_, g.transform_});
    transforms.emplace_back(src.transform_, g.transform_);
    for (const auto& c : src.components_) {
      if (c.get() == src.transform_ || !c->alive()) continue;
      auto copy = reg.CreateLike(*c);
      if (!copy) {
        log::Error("Instantiate: cannot copy a component of an unregistered type on " + src.name_);
        continue;
      }
      copy->owner_ = &g;
      remap.Add(c.get(), copy.get());
      copies.push_back({c.get(), copy.get()});
      g.components_.push_back(std::move(copy));
    }
    for (Transform* ch : children)
      self(self, ch->gameObject(), g.transform_);
    return g;
  };

  Vec3 wp = original.transform_->position();
  Quat wr = original.transform_->rotation();
  // The copy's root is made directly under the parent; lifecycle runs later, in one pass.
  GameObject& root = clone(clone, original, parent);
  // Fields once the whole copy exists, as a data file sets them.
  for (const Copy& c : copies)
    if (const TypeInfo* t = reg.OfComponent(*c.from))
      for (const FieldInfo* f : t->AllFields())
        f->copy(static_cast<Component*>(c.to), static_cast<const Component*>(c.from));
  // The pose exactly: the registered Euler angles would round the rotation.
  for (auto [from, to] : transforms) {
    to->localPosition_ = from->localPosition_;
    to->localRotation_ = from->localRotation_;
    to->localScale_ = from->localScale_;
    ++to->poseStamp_;
    to->Invalidate();
  }
  for (const Copy& c : copies)
    if (const TypeInfo* t = reg.OfComponent(*c.to))
      for (const FieldInfo* f : t->AllFields())
        f->remap(c.to, remap);
  if (parent) {
    if (worldPositionStays) {
      root.transform_->set_position(wp);
      root.transform_->set_rotation(wr);
    }
    root.transform_->OnParentChanged();
  }
  return root;
}

Ref<GameObject> Instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            Transform* parent) {
  Engine& e = Engine::Current();
  // Set the pose before lifecycle calls run, as the engine does.
  Ref<GameObject> copy = e.Instantiate(original, parent, false);
  if (copy) {
    copy->transform().set_position(position);
    copy->transform().set_rotation(rotation);
  }
  return copy;
}

}  // namespace engine
