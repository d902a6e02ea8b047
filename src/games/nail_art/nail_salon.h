// The nail salon: on the hand view the child taps a finger, and on its close-up builds the nail
// in seven layers (shape, base coat, colour, glitter, magnet, pattern, decoration). The painted
// layers are saved as pictures that the hand's copy of the finger loads when the finger is done.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

class ImageChange3;

class MeiJia : public engine::Behaviour {
 public:
  static inline engine::Ref<MeiJia> instance;
  static constexpr int kFingers = 5;
  static constexpr int kShapes = 4;
  static constexpr int kDecorations = 12;
  static constexpr int kStripeColours = 6;
  static constexpr double kBusyTime = 0.5;
  static constexpr double kNextLayerDelay = 0.1;

  engine::Ref<engine::GameObject> blackView;
  engine::Ref<engine::GameObject> Btn;
  engine::Ref<engine::GameObject> shouzhang;
  engine::Ref<engine::GameObject> shouzhi;
  engine::Ref<engine::GameObject> shouzhangtishitu;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::GameObject> Class1View;
  engine::Ref<engine::GameObject> Class2View;
  engine::Ref<engine::GameObject> shizhong;
  engine::Ref<engine::GameObject> xiejiashui;

  bool isClick = false;
  int shouzhi_Current_index = 0;
  std::string shouzhiName;
  engine::Ref<engine::GameObject> shouzhi_Current;
  engine::Ref<engine::GameObject> huansbu_Current;
  engine::Ref<engine::GameObject> huanshua_Current;
  int liangfenyanse_temp = 0;
  int order_index = 0;
  std::string savekey;

  std::vector<int> shouzhi_xingzhuangList;
  std::vector<int> shouzhi_liangfenxingzhuangList;
  std::vector<int> shouzhi_liangfenyanseList;
  std::vector<engine::Vec3> shouzhi_liangfenRoundList;
  std::vector<int> shouzhi_zhuangshiList;
  std::vector<engine::Vec3> shouzhi_zhuangshiposList;

  void Init();
  void Load(int num);
  void Claer(int num);
  void Change(int num);
  void LoadTex(int num);
  void Clear_shouzhi();
  void Regain();

  // The buttons' handlers, bound when the scene starts.
  void OkClick();
  void NextClick();
  // The finger opened from finger button `button` (its sibling index is the finger index).
  void OpenFinger(const engine::Ref<engine::GameObject>& button, const std::string& fingerName);
  // The tab strip's and the option panels' work.
  void TabAction(int layer);
  void OptionAction(const engine::Ref<engine::GameObject>& panel, int option);

  // The open finger's entries, read safely (0 or zero when out of range).
  int Shape() const;
  int MagnetPattern() const;
  int GlitterColour() const;
  // The hand's finger `num`, or none.
  engine::Ref<engine::GameObject> HandFinger(int num) const;
  engine::Ref<engine::GameObject> Ok() const;
  engine::Ref<engine::GameObject> Next() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ClosePanel();
  void Celebrate();
  void BrushHome();
  void SetUpBaseCoat();
  void SetUpLayer(const std::string& word);
  void MagnetResult();
  engine::Ref<ImageChange3> Canvas() const;
  engine::Ref<engine::GameObject> Panel(int i) const;
};

class ZhijiaClick : public engine::Behaviour {
 public:
  std::string shouzhiName;
  bool isClick = false;
  void ZhijiaClickListener();
  void SaveKeyName(const std::string& name);

 protected:
  void Start() override;
};

class Class1AllBtn : public engine::Behaviour {
 public:
  static inline engine::Ref<Class1AllBtn> instance;
  std::vector<engine::Ref<engine::GameObject>> btns;
  bool isClick = false;
  int currentModelName = 0;

  void ShowAll();
  void Next();
  void Click(int layer);

 protected:
  void Awake() override;
  void Start() override;
};

class Class2AllBtn : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> btns;
  int currentindex = 0;
  int num = 0;
  void Init();
  void Click(int option);

 protected:
  void Start() override;
};

class Class2AllBtn2 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> btns;
  int currentindex = 0;
  int num = 0;
  void Init();
  void Click(int option);

 protected:
  void Start() override;
};

}  // namespace game
