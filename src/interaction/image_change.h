// Painting and revealing canvases: a picture on a UI image that the child uncovers (reveal mode)
// or wipes away (erase mode) by touching it. Touches come from a 2D trigger target as screen
// points; each paints a disc into a working copy of the picture (the map).
//
// Reads of the origin picture use clamp addressing: a point outside it reads the nearest edge
// pixel, so touches near the edge never read past the picture.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/array_tools.h"
#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/texture.h"
#include "platform/ui_events.h"

namespace game {

class TriggerActivation;
class ProgressBar;

// The map pixel under a screen point of an overlay canvas: the point in the local space of the
// canvas's rect (pivot at its centre, one unit per pixel) plus half the map, rounded half to even.
Point CanvasPixelOf(const engine::Component& canvas, engine::Vec3 screen, int width, int height);

// The origin pixel at (x, y) with clamp addressing; transparent black for an empty picture.
inline engine::Color32 ClampedPixel(const engine::Texture* tex, int x, int y) {
  return tex ? tex->GetPixel32(x, y) : engine::Color32{};
}

// Where the alpha byte sits in a pixel read as one 32-bit word: whole-picture passes work on
// words, which the compiler keeps in vector registers.
inline constexpr int kAlphaShift =
    std::bit_cast<std::uint32_t>(engine::Color32{0, 0, 0, 1}) == 1u ? 0 : 24;
inline std::uint32_t PixelWord(const engine::Color32* p) {
  std::uint32_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
inline void SetPixelWord(engine::Color32* p, std::uint32_t w) {
  std::memcpy(static_cast<void*>(p), &w, sizeof w);
}

// `texture` when it already has this size and format (its pixels are about to be rewritten
// whole), else a new texture of transparent black: whole-picture rebuilds reuse their memory.
std::shared_ptr<engine::Texture> Rebuilt(const std::shared_ptr<engine::Texture>& texture, int w,
                                         int h, engine::TextureFormat format);

// Copies the lower-left part of `src` that fits into `dst`, row by row in one pass; `dst` is not
// uploaded.
void CopyPicture(const engine::Texture& src, engine::Texture& dst);

class ImageChange;

// The check points of a canvas, bottom row first: the map pixels whose origin pixel was above
// zeroValue at the last rebuild. Held as one mark per map pixel instead of a list of points, so a
// rebuild writes a quarter of what the map takes, and a touch finds a pixel's mark at once; the
// points are read off the marks as the list is walked.
class CheckPointList {
 public:
  class iterator {
   public:
    using iterator_concept = std::forward_iterator_tag;
    using iterator_category = std::input_iterator_tag;
    using value_type = Point;
    using difference_type = std::ptrdiff_t;
    using reference = Point;

    iterator() = default;
    Point operator*() const {
      return Point(static_cast<int>(i_ % width_), static_cast<int>(i_ / width_));
    }
    iterator& operator++() {
      i_ = Next(marks_, i_ + 1, n_);
      return *this;
    }
    iterator operator++(int) {
      iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const iterator& o) const { return i_ == o.i_; }

   private:
    friend class CheckPointList;
    iterator(const std::uint8_t* marks, std::size_t i, std::size_t n, std::size_t width)
        : marks_(marks), i_(i), n_(n), width_(width) {}
    const std::uint8_t* marks_ = nullptr;
    std::size_t i_ = 0, n_ = 0, width_ = 1;
  };

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  iterator begin() const { return {marks_.data(), Next(marks_.data(), 0, n()), n(), width_}; }
  iterator end() const { return {marks_.data(), n(), n(), width_}; }
  void clear() {
    marks_.clear();
    count_ = 0;
  }

 private:
  friend class ImageChange;
  std::size_t n() const { return count_ == 0 ? 0 : marks_.size(); }
  // The first marked pixel at or after i, or n.
  static std::size_t Next(const std::uint8_t* marks, std::size_t i, std::size_t n) {
    if (i >= n) return n;
    const void* hit = std::memchr(marks + i, 1, n - i);
    return hit ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - marks) : n;
  }

  std::vector<std::uint8_t> marks_;  // 1 for a check point, per map pixel, bottom row first
  std::size_t width_ = 1;
  std::size_t count_ = 0;
};

class ImageChange : public engine::Behaviour {
 public:
  static inline const std::string kFinishCheck = "FinishCheck";
  static inline const std::string kNoCheckPointsLog =
      "ImageChange: the picture has no visible pixel to check; completion 1";
  static inline const std::string kNoOriginLog = "ImageChange: no origin picture";
  // Erased pixels keep a trace of alpha so the picture's outline stays visible.
  static constexpr float kErasedAlpha = 0.01f;
  // Touches painting more pixels than this are checked soon, smaller ones later.
  static constexpr int kBigTouch = 50;
  static constexpr double kBigTouchCheckDelay = 0.1;
  static constexpr double kSmallTouchCheckDelay = 3;
  static constexpr double kCheckSpacing = 0.2;

  int width = 1920;
  int height = 1080;
  std::shared_ptr<engine::Texture> m_map;
  std::shared_ptr<engine::Texture> map;
  float pixelScale = 1;
  std::shared_ptr<engine::Texture> originTexture;
  engine::Ref<engine::Image> displayImg;
  bool isAffectSelf = true;
  engine::Ref<ImageChange> affectImg;
  float completion = 0;
  float completionStandard = 0.95f;
  engine::Ref<TriggerActivation> triggerActivation;
  bool Hide2Display = true;
  CheckPointList checkPoints;
  int checkPointsCount = 0;
  FloatChangeEvent ValueChangeEvent;
  bool isFinish = false;
  bool AutoConnect = true;
  MyMessage finishMessage;
  int drawRange = 30;
  float lastCheckTime = 0;
  bool isImageChanged = false;
  float zeroValue = 0.05f;
  float oneValue = 1;

  virtual void Init();
  virtual void Finish();
  virtual void Draw();
  virtual void DisplayOriginColor(engine::Vec3 pos, engine::Ref<engine::GameObject> go,
                                  bool checkFinish);
  virtual void DisplayColor(Point point, engine::Ref<engine::GameObject> go, bool checkFinish,
                            engine::Color color);
  virtual void FinishCheck();
  // Shows the finished picture at once.
  virtual void DisplayOriginColor();

  // The touch handler.
  void DisplayOriginColor(engine::Vec3 pos, engine::Ref<engine::GameObject> go) {
    DisplayOriginColor(pos, std::move(go), true);
  }
  void Connect();
  void Disconnect();
  void ChangeImage(const engine::Ref<engine::Image>& imageNew);

  void SetPixel(int x, int y, engine::Color color);
  engine::Color GetPixel(int x, int y) const;
  int ToPixel(float length) const;
  bool IsEmpty(int x, int y) const;
  bool IsEmpty(int x, int y, int blockWidth, int blockHeight) const;
  bool IsEmpty(int x, int y, float worldWidth, float worldHeight) const;
  Point WorldToMapPoint(engine::Vec3 worldPos) const;
  engine::Vec3 MapToWorldPos(Point point) const;

 protected:
  void Start() override;
  void LateUpdate() override;
  // A map of width x height with every pixel of `fill`.
  void NewMap(engine::Color32 fill);

 private:
  // Check points are counted as they change: each write keeps a tally of the check points by
  // their map alpha, so a completion check costs the same for any picture.
  void WriteMapPixel(int x, int y, engine::Color32 c);
  void RecountCheckPoints();
  int DoneCheckPoints();

  engine::ListenerId triggerListener_ = 0;
  engine::Ref<TriggerActivation> connected_;
  std::array<int, 256> checkByAlpha_{};
  const engine::Texture* countedMap_ = nullptr;
};

// A plain mask canvas: the map is a mask whose alpha decides what shows; touches are measured at
// once and may feed the scene's progress bar.
class ImageChange2 : public ImageChange {
 public:
  engine::Event<> startNewEvent;
  engine::Event<> finishEvent;
  int rightCount = 0;
  int pointCount = 0;
  bool showProgressBar = false;
  engine::Ref<ProgressBar> progressBar;

  using ImageChange::DisplayOriginColor;
  void Init() override;
  void Finish() override;
  void DisplayOriginColor(engine::Vec3 pos, engine::Ref<engine::GameObject> go,
                          bool checkFinish) override;
  void DisplayOriginColor() override;
  bool ColorIsRight(engine::Color color) const;

 protected:
  void Awake() override;
};

// Mirrors a canvas's completion on the scene's shared progress bar.
class ImageChangeCompletion : public engine::Behaviour {
 public:
  engine::Ref<ImageChange> imageChange;
  bool isShowing = false;
  bool isFinish = false;

  void OnValue(float v);

 protected:
  void Start() override;
};

// Links an ImageChange2 to the step sequencers of its opening and its tool.
class ImageChangeManager : public engine::Behaviour {
 public:
  static inline const std::string kFinishLog = "ImageChangeManager.Finish";

  engine::Ref<engine::Transform> imageTran;
  engine::Ref<engine::Transform> startUI;
  engine::Ref<engine::Transform> dragTool;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

}  // namespace game
