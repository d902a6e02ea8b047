// When the finish button is offered: three checks that count the outfit's changes, each listening
// to the dress-up system's change event.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

// A finish button under a DressUpSystemCreate2 that shows itself at the third change.
class DressUpFinishBtn : public engine::Behaviour {
 public:
  static constexpr int kShowAt = 3;

  int count = 0;
  bool isShow = false;

  void HandleStageAction(const std::string& typeName, const std::string& itemName);

 protected:
  void Start() override;
};

// Counts changes of target types, each type once by default, optionally ticking its category.
class DressUpFinishCheck : public engine::Behaviour {
 public:
  static inline const std::string kClass1Prefix = "Class1_";
  // Types that never count through the tick option.
  static inline const std::vector<std::string> kUntickedTypes = {"sh", "kh", "yy",
                                                                 "mm", "jm", "yx"};

  int changeCount = 3;
  std::vector<std::string> targetTypeNames;
  std::vector<std::string> targetTypeNames_;
  bool oneTypeOneTime = true;
  int count = 0;
  bool isDuihao = false;

  void Play();
  void HandleStageAction(const std::string& typeName, const std::string& itemName);
  void ReMove(const std::string& typeName);

 protected:
  void Start() override;

 private:
  void ShowFinishIfDue();
};

// Counts every change of a target type.
class DressUpFinishCheck2 : public engine::Behaviour {
 public:
  int changeCount = 3;
  std::vector<std::string> targetTypeNames;
  int count = 0;

  void HandleStageAction(const std::string& typeName, const std::string& itemName);

 protected:
  void Start() override;
};

}  // namespace game
