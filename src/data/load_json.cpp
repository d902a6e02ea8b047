/*
 * Loads JSON record tables from the streaming folder into the static lists of objxl and answers
 * lookups over them. Each Read function gives ReadTable a lambda that pulls its keys through a
 * RecordReader; the reader remembers a fault, and ReadTable then drops that record and goes on
 * with the next. The Read functions append, so LoadAll empties the four lists it refills before it
 * calls them. LoadJsonToCreate uses the same shop list to decide which lock component the child
 * objects get.
 */
#include "data/load_json.h"

#include <charconv>
#include <functional>

#include "core/object_tools.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/json.h"
#include "platform/log.h"

namespace game {

namespace {

// One record of a table, read key by key. The first fault is kept, so that the record can be
// logged and skipped as a whole.
class RecordReader {
 public:
  explicit RecordReader(const engine::JsonNode& node) : node_(node) {}

  // A key's value is its text: a JSON string, or a number written as text.
  std::string Text(const char* key) {
    // Once a fault is set, later reads return at once. The message therefore names the first bad
    // key, and the record lambdas need no checks between keys.
    if (!fault_.empty()) return {};
    engine::JsonNode v = node_[key];
    if (!v.IsValid()) {
      fault_ = std::string("the key \"") + key + "\" is missing";
      return {};
    }
    if (!v.IsString() && !v.IsNumber()) {
      fault_ = std::string("the key \"") + key + "\" holds " + v.ToJson() + ", not a text";
      return {};
    }
    return v.ToString();
  }

  // A signed decimal integer in the key's text.
  int Int(const char* key) {
    // A missing or wrongly typed key has already set the fault in Text, so it is not replaced by a
    // "not a whole number" message here.
    std::string text = Text(key);
    if (!fault_.empty()) return 0;
    std::string_view s = text;
    // std::from_chars accepts neither leading blanks nor a plus sign, and trailing blanks would
    // fail the end check below. With them removed, " +12 " reads as 12.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
      s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
      s.remove_suffix(1);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text must be used up: "12a" stops at the "a" and is refused although 12 was
    // parsed. A number too large for int is refused through ec.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) {
      fault_ = std::string("the key \"") + key + "\" holds \"" + text + "\", not a whole number";
      return 0;
    }
    return value;
  }

  // Empty means that every key read so far was good.
  const std::string& fault() const { return fault_; }

 private:
  engine::JsonNode node_;
  std::string fault_;
};

// Reads `file` of the streaming folder as an array of objects and hands each to `read`, which
// returns false when the record was bad.
template <class Rec>
int ReadTable(const std::string& file, std::vector<Rec>& list,
              const std::function<Rec(RecordReader&)>& read) {
  // Table names resolve inside the streaming folder only.
  std::string_view relative = file;
  // The table names begin with "/", which would make the path absolute instead of relative to the
  // folder.
  if (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  std::optional<std::filesystem::path> path =
      engine::files::ResolveInside(engine::folders::Streaming(), relative);
  std::optional<std::string> text = path ? engine::files::ReadText(*path) : std::nullopt;
  if (!text) {
    engine::log::Error("LoadJson: the table " + file + " cannot be read; it adds no records");
    return 0;
  }
  engine::JsonNode doc = engine::JsonNode::Parse(*text);
  if (!doc.IsArray()) {
    engine::log::Error("LoadJson: the table " + file +
                       " is not a JSON array of records; it adds no records");
    return 0;
  }
  // `position` counts every element and `added` only the accepted ones. For good, bad, good the
  // bad one is logged as record 1, the result is 2, and the third element lands one place earlier
  // in the list than in the file.
  int added = 0;
  int position = 0;
  for (const engine::JsonNode& node : doc.Elements()) {
    const int at = position++;
    if (!node.IsObject()) {
      engine::log::Error("LoadJson: " + file + " record " + std::to_string(at) +
                         " is not an object; skipped");
      continue;
    }
    RecordReader reader(node);
    // A faulty record still comes back, with empty texts and zeros in place of the unread keys, so
    // the fault has to be checked before the push.
    Rec rec = read(reader);
    if (!reader.fault().empty()) {
      engine::log::Error("LoadJson: " + file + " record " + std::to_string(at) + ": " +
                         reader.fault() + "; skipped");
      continue;
    }
    list.push_back(std::move(rec));
    ++added;
  }
  return added;
}

// The result is a copy, so it stays valid when the list is cleared or grows afterwards.
template <class Rec, class Pred>
std::optional<Rec> LastMatch(const std::vector<Rec>& list, Pred pred) {
  std::optional<Rec> found;
  for (const Rec& r : list)
    if (pred(r)) found = r;
  return found;
}

}  // namespace

std::optional<objinfo_chengjiu> objxl::GetObjinfoId(int id) {
  return LastMatch(list_chengjiu, [id](const objinfo_chengjiu& r) { return r.id == id; });
}
// Matches the field `guanqia`, not the entry's `id`.
std::optional<objinfo_guanqia> objxl::GetObjinfoGuanQia(int guanqia) {
  return LastMatch(list_guanqia,
                   [guanqia](const objinfo_guanqia& r) { return r.guanqia == guanqia; });
}
std::optional<objinfo_fuzhuang> objxl::GetObjinfoName(const std::string& name) {
  return LastMatch(list_fuzhuang, [&name](const objinfo_fuzhuang& r) { return r.name == name; });
}
std::optional<objinfo_test> objxl::GetObjinfoName_shop(const std::string& name) {
  return LastMatch(list_test, [&name](const objinfo_test& r) { return r.name == name; });
}

// Also empties `list`, which LoadAll leaves alone.
void objxl::Clear() {
  list_chengjiu.clear();
  list_guanqia.clear();
  list_fuzhuang.clear();
  list_test.clear();
  list.clear();
}

int objxl::ReadChengJiu(const std::string& file) {
  return ReadTable<objinfo_chengjiu>(file, list_chengjiu, [](RecordReader& r) {
    objinfo_chengjiu o;
    o.dis = r.Text("dis");
    o.id = r.Int("id");
    o.coin = r.Int("coin");
    o.max = r.Int("max");
    o.type = r.Int("type");
    o.name = r.Text("name");
    o.guanqia_min = r.Int("guanqia_min");
    o.guanqia_max = r.Int("guanqia_max");
    return o;
  });
}

int objxl::ReadGuanQia(const std::string& file) {
  return ReadTable<objinfo_guanqia>(file, list_guanqia, [](RecordReader& r) {
    objinfo_guanqia o;
    o.id = r.Int("id");
    o.guanqia = r.Int("guanqia");
    o.type = r.Text("type");
    o.type0 = r.Int("type0");
    o.index = r.Int("index");
    o.name = r.Text("name");
    // All eight keys must be present, since a missing one drops the whole record; an empty text is
    // merely left out. Positions in `dh` can therefore differ from the key numbers: "a", "", "b"
    // in dh0 to dh2 become dh[0] and dh[1].
    for (int i = 0; i < 8; ++i) {
      const std::string key = "dh" + std::to_string(i);
      std::string v = r.Text(key.c_str());
      if (!v.empty()) o.dh.push_back(std::move(v));
    }
    return o;
  });
}

int objxl::ReadFuZhuang(const std::string& file) {
  return ReadTable<objinfo_fuzhuang>(file, list_fuzhuang, [](RecordReader& r) {
    objinfo_fuzhuang o;
    o.id = r.Int("id");
    o.coin = r.Int("cion");
    o.type = r.Text("type");
    o.xingxing = r.Int("xingxing");
    o.name = r.Text("name");
    o.name_ch = r.Text("name_ch");
    return o;
  });
}

int objxl::ReadShop(const std::string& file) {
  return ReadTable<objinfo_test>(file, list_test, [](RecordReader& r) {
    objinfo_test o;
    o.name = r.Text("name");
    o.buy = r.Int("buy");
    o.type = r.Int("type");
    return o;
  });
}

void LoadJson::LoadAll() {
  objxl::list_chengjiu.clear();
  objxl::list_guanqia.clear();
  objxl::list_fuzhuang.clear();
  objxl::list_test.clear();
  objxl::ReadChengJiu(objxl::kChengJiuFile);
  objxl::ReadGuanQia(objxl::kGuanQiaFile);
  objxl::ReadFuZhuang(objxl::kFuZhuangFile);
  objxl::ReadShop(objxl::kShopFile);
  // Read after kShopFile into the same list, so for a name found in both files GetObjinfoName_shop
  // returns this file's price.
  objxl::ReadShop(objxl::kShopFile2);
}

void LoadJson::Awake() {
  LoadAll();
}

// Child number i is compared with entry number i of the shop list, so the children must stand in
// the order of the records.
void LoadJsonToCreate::Play() {
  objxl::ReadShop("/" + streamreaderName + ".json");
  if (!streamreaderName2.empty()) objxl::ReadShop("/" + streamreaderName2 + ".json");
  const auto& entries = objxl::list_test;
  int i = 0;
  for (engine::Transform* child : transform().children()) {
    // Counted before any `continue`, so a skipped child still uses up its position and the next
    // ones keep their own entries.
    const int at = i++;
    engine::GameObject& go = child->gameObject();
    if (at >= static_cast<int>(entries.size())) {
      engine::log::Error("LoadJsonToCreate: no shop price entry for " + go.name() + kWrongChildLog);
      continue;
    }
    const objinfo_test& entry = entries[static_cast<std::size_t>(at)];
    if (go.name() != entry.name) {
      engine::log::Info(go.name() + kWrongChildLog);
      continue;
    }
    // The -1 case comes first because -1 is also "not 0" and would otherwise count as a price.
    // Type 0 with buy 50 gives the gold lock, type 1 with 50 the star lock, either with -1 the
    // reward lock, and buy 0 none.
    std::string lock;
    if ((entry.type == 0 || entry.type == 1) && entry.buy == -1)
      lock = "RewardBtn_shop";
    else if (entry.type == 0 && entry.buy != 0)
      lock = "GoldCoinLockBtn_shop";
    else if (entry.type == 1 && entry.buy != 0)
      lock = "GoldCoinLockBtn2_shop";
    if (lock.empty()) continue;
    // By name: the rewarded-video card belongs to the ad shell.
    engine::Ref<engine::Component> c =
        MethodExtensionForComponent::GetOrAddComponentWithName(go, lock);
    // The component may have been on the child already and switched off.
    if (auto b = c.As<engine::Behaviour>()) b->set_enabled(true);
  }
}

void LoadJsonToCreate::Clear() {
  for (engine::Transform* child : transform().children()) {
    engine::GameObject& go = child->gameObject();
    for (const char* type : {"GoldCoinLockBtn2", "GoldCoinLockBtn", "RewardBtn"}) {
      const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
      if (!info) continue;
      // Exactly that class: the shop cards stay.
      std::vector<engine::Ref<engine::Component>> found;
      // Collected first, because destroying a component inside this loop would change the list
      // being walked.
      for (const auto& c : go.components())
        if (c->alive() && engine::TypeRegistry::Get().OfComponent(*c) == info)
          found.emplace_back(c.get());
      for (const auto& c : found)
        if (c) engine::DestroyImmediate(*c);
    }
  }
}

static const auto kRegLoadJson =
    engine::Register<LoadJson, engine::Behaviour>("LoadJson").Method("GetJson", &LoadJson::GetJson);
static const auto kRegLoadJsonToCreate =
    engine::Register<LoadJsonToCreate, engine::Behaviour>("LoadJsonToCreate")
        .Field("streamreaderName", &LoadJsonToCreate::streamreaderName)
        .Field("streamreaderName2", &LoadJsonToCreate::streamreaderName2)
        .Method("Play", &LoadJsonToCreate::Play)
        .Method("Clear", &LoadJsonToCreate::Clear);

}  // namespace game
