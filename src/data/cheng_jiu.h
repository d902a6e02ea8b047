// The run-long achievement reader: loads the progress list when it is created and answers whether
// an achievement is complete and whether a completed one is still new.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

class ChengJiuManager : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "ChengJiuManager";
  static inline engine::Ref<ChengJiuManager> mInstance;

  // The manager of the run; made from its template when none is loaded.
  static engine::Ref<ChengJiuManager> Instance();

  // Fills Globe.chengjiuList from the store, one entry per achievement record.
  void ChengjiuInit();
  // The stored progress of `index` equals its record's max.
  bool ChengjiuItem(int index);
  // Whether any completed achievement is still unacknowledged; marks newly completed ones.
  bool ChengjiuList();
  bool ChengJiuTeXiao();

 protected:
  void Awake() override;
};

}  // namespace game
