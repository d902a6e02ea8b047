// The read-only JSON tables of the app (achievements, levels, costumes and shop prices), read from
// the streaming-assets folder into the static lists of objxl, with lookups by id or name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

// An achievement.
struct objinfo_chengjiu {
  std::string dis;
  int id = 0;
  int coin = 0;
  // The progress at which it is complete.
  int max = 0;
  // The kind of action it counts.
  int type = 0;
  std::string name;
  int guanqia_min = 0;
  int guanqia_max = 0;
};

// A level entry.
struct objinfo_guanqia {
  int id = 0;
  int guanqia = 0;
  std::string type;
  int type0 = 0;
  int index = 0;
  std::string name;
  // The non-empty texts of "dh0" to "dh7", in that order.
  std::vector<std::string> dh;
};

// A dress-up item.
struct objinfo_fuzhuang {
  int id = 0;
  // From the key "cion", spelled so in the files.
  int coin = 0;
  // One or more 1-based tag icon numbers joined by "_".
  std::string type;
  int xingxing = 0;
  // The item key.
  std::string name;
  // The name shown on cards.
  std::string name_ch;
};

// A shop price.
struct objinfo_test {
  std::string name;
  // 0 free, -1 unlocked by a rewarded video, otherwise the price.
  int buy = 0;
  // 0 gold coins, 1 stars.
  int type = 0;
};

struct objinfo {
  std::string dis;
  int id = 0;
  int coin = 0;
  int max = 0;
  int type = 0;
  std::string name;
  int unlock = 0;
};

class objxl {
 public:
  static inline const std::string kChengJiuFile = "/chengjiu.json";
  static inline const std::string kGuanQiaFile = "/new.json";
  static inline const std::string kFuZhuangFile = "/huazhuang.json";
  static inline const std::string kShopFile = "/huanzhuang.json";
  static inline const std::string kShopFile2 = "/huanzhuang2.json";

  static inline std::vector<objinfo_chengjiu> list_chengjiu;
  static inline std::vector<objinfo_guanqia> list_guanqia;
  static inline std::vector<objinfo_fuzhuang> list_fuzhuang;
  static inline std::vector<objinfo_test> list_test;
  // No table fills it.
  static inline std::vector<objinfo> list;

  // Each walks its whole list: the last match wins; none when nothing matches. Callers check.
  static std::optional<objinfo_chengjiu> GetObjinfoId(int id);
  static std::optional<objinfo_guanqia> GetObjinfoGuanQia(int guanqia);
  static std::optional<objinfo_fuzhuang> GetObjinfoName(const std::string& name);
  static std::optional<objinfo_test> GetObjinfoName_shop(const std::string& name);

  // Empties every list, as a new run starts with them empty.
  static void Clear();

  // Reads one table file of the streaming-assets folder (`file` starts with "/") and appends its
  // records. A file that cannot be read, or is not an array, is logged with its name and adds
  // nothing; a bad record is logged with the file and its position and skipped, the others load.
  // Returns the number of records appended.
  static int ReadChengJiu(const std::string& file);
  static int ReadGuanQia(const std::string& file);
  static int ReadFuZhuang(const std::string& file);
  static int ReadShop(const std::string& file);
};

// Placed in a scene: reads the tables when it is created. The lists are filled once per load: a
// second LoadJson in the same run replaces what the first one read, instead of adding copies.
class LoadJson : public engine::Behaviour {
 public:
  // Reads all five files into the lists, in the order of the tables.
  static void LoadAll();
  void GetJson() {}

 protected:
  void Awake() override;
};

// Editor-side: reads a shop price file and puts the lock component its entries ask for on the
// children of its object, by position.
class LoadJsonToCreate : public engine::Behaviour {
 public:
  static inline const std::string kWrongChildLog = "错误";

  std::string streamreaderName;
  std::string streamreaderName2;

  void Play();
  // Removes the plain lock components (not the shop ones) from every child, at once.
  void Clear();
};

}  // namespace game
