/*
 * Lets touches reveal or erase a picture pixel by pixel and measures how much of it is done. In
 * ImageChange a trigger event paints a disc into the map, WriteMapPixel keeps a tally of the check
 * points by alpha, LateUpdate uploads the map, and a delayed FinishCheck turns the tally into
 * completion. ImageChange2 instead counts pixels as it paints them and judges completion within
 * the touch itself. The remaining classes listen for those results: one drives a progress bar, the
 * other advances sequencers. Hide2Display switches both canvases between revealing and erasing.
 */
#include "interaction/image_change.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "interaction/trigger_activation.h"
#include "interaction/ui_interactive.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "presentation/progress_bar.h"

namespace game {

using engine::Color32;
using engine::Ref;

namespace {

constexpr float kBarTime = 0.2f;

std::uint8_t AlphaByte(float a) {
  return Color32::From({0, 0, 0, a}).a;
}

// The least alpha byte above `zeroValue` (256 when there is none): the byte's float alpha rises
// with the byte, so a pixel is a check point exactly when its alpha byte reaches this.
int FirstVisibleAlpha(float zeroValue) {
  // With alpha as byte / 255, zeroValue 0.5 gives 128, since 127 / 255 is 0.498 and 128 / 255 is
  // 0.502. A zeroValue of 0 gives 1, so only fully transparent pixels are left out; 1 or more
  // gives 256.
  int a = 0;
  while (a < 256 && !(Color32{0, 0, 0, static_cast<std::uint8_t>(a)}.ToColor().a > zeroValue))
    ++a;
  return a;
}

// Copies n pixels, marks those with alpha at or above `first` and, in reveal mode, gives them
// the alpha `hidden`; returns the number marked. Whole-pixel words with masks and no branches, so
// the compiler keeps it in vector registers and it runs at the speed of memory.
// The three arrays must not overlap.
std::size_t MarkCheckPoints(const Color32* __restrict in, Color32* __restrict out,
                            std::uint8_t* __restrict marks, std::size_t n, int first, bool reveal,
                            std::uint8_t hidden) {
  if (first > 255) {
    std::memcpy(out, in, n * sizeof(Color32));
    std::memset(marks, 0, n);
    return 0;
  }
  const auto hide = reveal ? std::bit_cast<std::uint32_t>(Color32{0, 0, 0, hidden}) : 0u;
  const std::uint32_t clear = reveal ? std::uint32_t{0xFF} << kAlphaShift : 0u;
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t p = PixelWord(in + i);
    // m is 1 for a check point and 0 otherwise, and all spreads it over the whole word. With first
    // 128 and hidden 64 in reveal mode, a pixel of alpha 200 keeps its colour and gets alpha 64,
    // while one of alpha 50 passes unchanged. Outside reveal mode clear and hide are 0, so pixels
    // are only marked.
    const std::uint32_t m = static_cast<int>((p >> kAlphaShift) & 0xFF) >= first ? 1u : 0u;
    const std::uint32_t all = 0u - m;
    p = (p & ~(clear & all)) | (hide & all);
    marks[i] = static_cast<std::uint8_t>(m);
    count += m;
    SetPixelWord(out + i, p);
  }
  return count;
}

// The pixels of `px` by alpha, for the alphas from `first` up (the rest 0). Four tallies side by
// side keep runs of equal alpha from waiting on each other.
std::array<int, 256> AlphaTally(std::span<const Color32> px, int first) {
  std::array<std::array<int, 256>, 4> part{};
  std::size_t i = 0;
  for (; i + 4 <= px.size(); i += 4) {
    ++part[0][px[i].a];
    ++part[1][px[i + 1].a];
    ++part[2][px[i + 2].a];
    ++part[3][px[i + 3].a];
  }
  // Takes the up to three pixels left over: of ten, eight went through the loop above and two are
  // counted here.
  for (; i < px.size(); ++i)
    ++part[0][px[i].a];
  std::array<int, 256> tally{};
  for (int a = std::max(first, 0); a < 256; ++a)
    tally[a] = part[0][a] + part[1][a] + part[2][a] + part[3][a];
  return tally;
}

// Offsets of a touch disc of radius r whose length is at most r; for integers this equals the
// comparison of the vector's length with r.
bool InDisc(int dx, int dy, int r) {
  // With r = 5 the offset (3, 4) is in, as 25 <= 25, and (4, 4) is out with 32. The sum has to fit
  // an int, which holds for radii up to 32767.
  return dx * dx + dy * dy <= r * r;
}

}  // namespace

Point CanvasPixelOf(const engine::Component& canvas, engine::Vec3 screen, int width, int height) {
  engine::Vec2 local = canvas.transform().InverseTransformPoint({screen.x, screen.y, 0}).xy();
  if (Ref<engine::RectTransform> rect = canvas.GetComponent<engine::RectTransform>()) {
    // Through the camera of a camera canvas; an overlay canvas has none.
    Ref<engine::Canvas> ui = canvas.GetComponentInParent<engine::Canvas>();
    const engine::Camera* camera = ui ? ui->eventCamera().get() : nullptr;
    engine::ScreenPointToLocalPointInRectangle(*rect, screen.xy(), camera, local);
  }
  // Local coordinates are taken to have their zero in the middle of the canvas, while map pixels
  // count from a corner, so half the size is added: on a 512 by 256 map, local (0, 0) becomes
  // pixel (256, 128). The result is not clamped and may lie off the map; the painting code clips
  // it.
  return Point(local.x + static_cast<float>(width / 2), local.y + static_cast<float>(height / 2));
}

std::shared_ptr<engine::Texture> Rebuilt(const std::shared_ptr<engine::Texture>& texture, int w,
                                         int h, engine::TextureFormat format) {
  // The same texture object is kept while its size and format fit. Its old pixels stay in it, so a
  // caller that needs a fresh picture has to overwrite them.
  if (texture && texture->width() == w && texture->height() == h && texture->format() == format)
    return texture;
  return engine::Texture::Create(w, h, format);
}

void CopyPicture(const engine::Texture& src, engine::Texture& dst) {
  const int w = std::min(src.width(), dst.width()), h = std::min(src.height(), dst.height());
  std::span<const Color32> from = src.pixels32();
  std::span<Color32> to = dst.mutablePixels32();
  if (w <= 0 || h <= 0 || from.data() == to.data()) return;
  // Equal widths mean equal row starts, so all rows go over in one run. Otherwise each row needs
  // its own offset: from 4 by 4 into 6 by 3, rows start at 0, 4, 8 in the source and 0, 6, 12 in
  // the target. Target pixels beyond the source keep their values.
  if (src.width() == dst.width()) {
    std::copy_n(from.data(), static_cast<std::size_t>(w) * h, to.data());
    return;
  }
  for (int y = 0; y < h; ++y)
    std::copy_n(from.data() + static_cast<std::size_t>(y) * src.width(), w,
                to.data() + static_cast<std::size_t>(y) * dst.width());
}

// ---- ImageChange ----

void ImageChange::Start() {
  // Init ends by drawing into displayImg, so the image has to be looked up first.
  if (AutoConnect) Connect();
  if (!displayImg) displayImg = GetComponent<engine::Image>();
  Init();
}

// Touches only set the flag, so however many discs are painted in a frame, the map is uploaded
// once.
void ImageChange::LateUpdate() {
  if (!isImageChanged) return;
  if (map) map->Apply();
  Draw();
  isImageChanged = false;
}

void ImageChange::Connect() {
  if (!triggerActivation) triggerActivation = GetComponent<TriggerActivation>();
  if (!triggerActivation) {
    // The search widens from the own object to the parent and then to the parent's children, so a
    // trigger on a sibling is found too.
    engine::Transform* parent = transform().parent();
    engine::GameObject& root = parent ? parent->gameObject() : gameObject();
    triggerActivation = root.GetComponent<TriggerActivation>();
    if (!triggerActivation) triggerActivation = root.GetComponentInChildren<TriggerActivation>();
  }
  if (!triggerActivation) return;
  // Makes a repeated Connect harmless: without it each touch would paint once per registration.
  // connected_ remembers the object listened to, because triggerActivation can be reassigned
  // before the listener is removed.
  Disconnect();
  Ref<ImageChange> self = this;
  triggerListener_ = triggerActivation->OnTrigger.AddListener(
      [self](engine::Vec3 pos, Ref<engine::GameObject> go) {
        if (self) self->DisplayOriginColor(pos, std::move(go));
      });
  connected_ = triggerActivation;
}

void ImageChange::Disconnect() {
  if (connected_ && triggerListener_ != 0) connected_->OnTrigger.RemoveListener(triggerListener_);
  triggerListener_ = 0;
  connected_ = nullptr;
}

// Fills the pixels but does not upload them; the caller has to follow with Apply.
void ImageChange::NewMap(Color32 fill) {
  map = Rebuilt(map, width, height, engine::TextureFormat::RGBA32);
  for (Color32& p : map->mutablePixels32())
    p = fill;
}

void ImageChange::Init() {
  map = Rebuilt(map, width, height, engine::TextureFormat::RGBA32);
  if (!originTexture) engine::log::Error(kNoOriginLog + " on " + name());
  const engine::Texture* origin = originTexture.get();
  const int w = map->width(), h = map->height();
  const int first = FirstVisibleAlpha(zeroValue);
  // Half of zeroValue lies below the threshold, so hidden points start as not done: with zeroValue
  // 0.5 they get an alpha of about 0.25, and DoneCheckPoints counts only alphas above 0.5.
  const std::uint8_t hidden = Hide2Display ? AlphaByte(zeroValue * 0.5f) : std::uint8_t{0};
  std::span<Color32> out = map->mutablePixels32();
  checkPoints.marks_.resize(out.size());
  checkPoints.width_ = static_cast<std::size_t>(std::max(w, 1));
  std::uint8_t* marks = checkPoints.marks_.data();
  // One pass: the origin as it is, check points marked and, in reveal mode, hidden.
  std::size_t count = 0;
  // The direct route needs pixels that match one to one and two separate textures, because
  // MarkCheckPoints allows no overlap.
  if (origin && origin != map.get() && origin->width() == w && origin->height() == h) {
    count = MarkCheckPoints(origin->pixels32().data(), out.data(), marks, out.size(), first,
                            Hide2Display, hidden);
  } else {
    // ClampedPixel serves an origin of another size. Buffering a row also keeps the input apart
    // from the output when the origin is the map itself.
    std::vector<Color32> row(static_cast<std::size_t>(w));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        row[static_cast<std::size_t>(x)] = ClampedPixel(origin, x, y);
      const std::size_t at = static_cast<std::size_t>(y) * w;
      count += MarkCheckPoints(row.data(), out.data() + at, marks + at, row.size(), first,
                               Hide2Display, hidden);
    }
  }
  checkPoints.count_ = count;
  checkByAlpha_.fill(0);
  if (Hide2Display) {
    // Every revealed-mode point starts at the same alpha.
    checkByAlpha_[hidden] = static_cast<int>(count);
  } else if (count > 0) {
    // The marks follow the alpha alone, so the points' tally is the map's, above the threshold.
    checkByAlpha_ = AlphaTally(out, first);
  }
  checkPointsCount = static_cast<int>(count);
  // Records which texture the tally describes. DoneCheckPoints compares this with map and recounts
  // if someone has put in another one.
  countedMap_ = map.get();
  map->Apply();
  Draw();
  isFinish = false;
  completion = 0;
}

void ImageChange::RecountCheckPoints() {
  checkByAlpha_.fill(0);
  // Set even when the marks do not fit the map, so the zero tally stands as the answer and is not
  // recounted at each check.
  countedMap_ = map.get();
  if (!map || checkPoints.marks_.size() != static_cast<std::size_t>(map->width()) * map->height())
    return;
  std::span<const Color32> px = map->pixels32();
  const std::uint8_t* marks = checkPoints.marks_.data();
  for (std::size_t i = 0; i < px.size(); ++i)
    checkByAlpha_[px[i].a] += marks[i];
}

void ImageChange::ChangeImage(const Ref<engine::Image>& imageNew) {
  if (!imageNew || !imageNew->sprite() || !imageNew->sprite()->texture()) {
    engine::log::Error("ImageChange: " + name() + " was given no picture to change to");
    return;
  }
  originTexture = imageNew->sprite()->texture();
  completion = 0;
  isFinish = false;
  // The points follow the new picture at the map's size; the map itself is kept.
  const int w = map ? map->width() : width, h = map ? map->height() : height;
  checkPoints.marks_.assign(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0), 0);
  checkPoints.width_ = static_cast<std::size_t>(std::max(w, 1));
  checkPoints.count_ = 0;
  const int first = FirstVisibleAlpha(zeroValue);
  std::size_t i = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, ++i) {
      const std::uint8_t mark = originTexture->GetPixel32(x, y).a >= first ? 1 : 0;
      checkPoints.marks_[i] = mark;
      checkPoints.count_ += mark;
    }
  checkPointsCount = static_cast<int>(checkPoints.size());
  // Has to be called here: the marks have changed but the map has not, so the countedMap_ test in
  // DoneCheckPoints would not notice.
  RecountCheckPoints();
}

void ImageChange::WriteMapPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width || y >= height || !map) return;
  const int w = map->width();
  if (x >= w || y >= map->height()) return;
  const std::size_t i = static_cast<std::size_t>(y) * w + x;
  Color32& px = map->mutablePixels32()[i];
  // Moves the point from its old alpha to its new one before the pixel is overwritten: revealing a
  // point from 64 to 255 takes one from checkByAlpha_[64] and adds one to checkByAlpha_[255]. Code
  // that writes the map's pixels directly bypasses this and must call RecountCheckPoints. When the
  // tally belongs to another map it is left alone, as a recount is due anyway.
  if (countedMap_ == map.get() && i < checkPoints.marks_.size() && checkPoints.marks_[i]) {
    --checkByAlpha_[px.a];
    ++checkByAlpha_[c.a];
  }
  px = c;
}

void ImageChange::DisplayOriginColor(engine::Vec3 pos, Ref<engine::GameObject> go,
                                     bool checkFinish) {
  if (!gameObject().activeInHierarchy()) return;
  const Point centre = CanvasPixelOf(*this, pos, width, height);
  const int r = drawRange;
  const engine::Texture* origin = originTexture.get();
  const std::uint8_t erased = AlphaByte(kErasedAlpha);
  int n = 0;
  // The loops stop one short of r on each side. drawRange 1 paints a single pixel, and drawRange 3
  // all 25 of a 5 by 5 block, whose corners still lie in the disc with 8 <= 9.
  for (int dx = -r + 1; dx < r; ++dx) {
    for (int dy = -r + 1; dy < r; ++dy) {
      if (!InDisc(dx, dy, r)) continue;
      const int x = centre.x + dx, y = centre.y + dy;
      Color32 c = ClampedPixel(origin, x, y);
      if (isAffectSelf) {
        if (!Hide2Display) c.a = erased;
        WriteMapPixel(x, y, c);
        ++n;
      }
      // The other canvas receives the same pixel coordinates, without any conversion between
      // sizes. It gets no finish check from here, as DisplayColor schedules none.
      if (affectImg) affectImg->DisplayColor(Point(x, y), go, false, c.ToColor());
    }
  }
  if (checkFinish) {
    if (n > kBigTouch)
      Invoke(kFinishCheck, kBigTouchCheckDelay);
    else if (n > 0)
      Invoke(kFinishCheck, kSmallTouchCheckDelay);
  }
  isImageChanged = true;
}

void ImageChange::DisplayColor(Point point, Ref<engine::GameObject>, bool, engine::Color color) {
  if (!gameObject().activeInHierarchy()) return;
  SetPixel(point.x, point.y, color);
  isImageChanged = true;
}

int ImageChange::DoneCheckPoints() {
  if (countedMap_ != map.get()) RecountCheckPoints();
  int done = 0;
  // Sums 256 tally slots instead of walking the map, so the cost does not grow with the picture.
  // In reveal mode with zeroValue 0.5, a tally of 700 at alpha 64 and 300 at 255 gives 300 done. A
  // point whose alpha equals zeroValue is done in neither mode.
  for (int a = 0; a < 256; ++a) {
    const float alpha = Color32{0, 0, 0, static_cast<std::uint8_t>(a)}.ToColor().a;
    if (Hide2Display ? alpha > zeroValue : alpha < zeroValue) done += checkByAlpha_[a];
  }
  return done;
}

void ImageChange::FinishCheck() {
  // A stroke queues a check for each touch; the first to run clears the others, and the spacing
  // test limits how often the work is done.
  CancelInvoke(kFinishCheck);
  const double now = engine::Time::time();
  if (now <= lastCheckTime + kCheckSpacing) return;
  lastCheckTime = static_cast<float>(now);
  if (checkPoints.empty()) {
    engine::log::Info(kNoCheckPointsLog + " (" + name() + ")");
    completion = 1;
  } else {
    completion = static_cast<float>(DoneCheckPoints()) / static_cast<float>(checkPoints.size());
    // Passing the standard is reported as full: with a standard of 0.9, 930 of 1000 points give
    // 0.93, and listeners receive 1.
    if (completion > completionStandard) completion = 1;
  }
  ValueChangeEvent.Invoke(completion);
  if (completion >= completionStandard) {
    DisplayOriginColor();
    Finish();
  }
}

void ImageChange::Finish() {
  if (isFinish) return;
  // Set before the message is sent, so a handler that leads back here cannot finish the step a
  // second time. Init and ChangeImage clear it.
  isFinish = true;
  MyPlaySound::PlayDef(SoundName::SmallSuccess);
  finishMessage.SendMessage();
}

void ImageChange::Draw() {
  if (!displayImg || !map) return;
  auto sprite = engine::Sprite::Create(
      map, engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), {0, 0});
  if (sprite) displayImg->set_sprite(sprite);
}

void ImageChange::DisplayOriginColor() {
  if (!map) map = engine::Texture::Create(width, height);
  const engine::Texture* origin = originTexture.get();
  const std::uint8_t erased = AlphaByte(kErasedAlpha);
  const int w = map->width(), h = map->height();
  std::span<Color32> out = map->mutablePixels32();
  std::size_t i = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, ++i) {
      Color32 c = ClampedPixel(origin, x, y);
      if (!Hide2Display) c.a = erased;
      out[i] = c;
    }
  }
  // The loop wrote pixels without WriteMapPixel, so the tally no longer matches them and is
  // rebuilt.
  RecountCheckPoints();
  map->Apply();
  Draw();
  completion = 1;
}

void ImageChange::SetPixel(int x, int y, engine::Color color) {
  WriteMapPixel(x, y, Color32::From(color));
}

engine::Color ImageChange::GetPixel(int x, int y) const {
  // Outside the map the answer is transparent, so with a zeroValue of 0 or more IsEmpty treats
  // everything beyond the edge as empty.
  if (!map || x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  return map->GetPixel(x, y);
}

int ImageChange::ToPixel(float length) const {
  // In the default rounding mode halves go to the even neighbour: at pixelScale 100, 0.125 gives
  // 12 and 0.375 gives 38.
  return static_cast<int>(std::nearbyint(length * pixelScale));
}

bool ImageChange::IsEmpty(int x, int y) const {
  return GetPixel(x, y).a <= zeroValue;
}

bool ImageChange::IsEmpty(int x, int y, int blockWidth, int blockHeight) const {
  // Integer halves make the block run from -2 to 1 for a size of 4, and also for 5. A size of 0 or
  // 1 covers no pixel and so counts as empty.
  for (int i = -blockWidth / 2; i < blockWidth / 2; ++i)
    for (int j = -blockHeight / 2; j < blockHeight / 2; ++j)
      if (!IsEmpty(x + i, y + j)) return false;
  return true;
}

// The argument type decides the unit: float sizes are world lengths, int sizes are pixels.
bool ImageChange::IsEmpty(int x, int y, float worldWidth, float worldHeight) const {
  return IsEmpty(x, y, ToPixel(worldWidth), ToPixel(worldHeight));
}

Point ImageChange::WorldToMapPoint(engine::Vec3 worldPos) const {
  // Measures from the object's position, without the half-size shift of CanvasPixelOf and without
  // regard to rotation or scale. At pixelScale 100, an object at (1, 2) and a world point at (1.5,
  // 2.25) give pixel (50, 25).
  engine::Vec3 d = (worldPos - transform().position()) * pixelScale;
  return Point(d.x, d.y);
}

engine::Vec3 ImageChange::MapToWorldPos(Point point) const {
  return transform().position() + engine::Vec3(point.x / pixelScale, point.y / pixelScale, 0);
}

// ---- ImageChange2 ----

void ImageChange2::Awake() {
  if (!progressBar) progressBar = ProgressBar::Instance;
}

void ImageChange2::Init() {
  // An erase mask starts opaque: every pixel is still to be wiped.
  NewMap(Color32{0, 0, 0, Hide2Display ? std::uint8_t{0} : std::uint8_t{255}});
  rightCount = 0;
  // Every pixel counts here, with no check points taken from a picture: a 200 by 100 canvas has
  // 20000 to do.
  pointCount = width * height;
  map->Apply();
  Draw();
  completion = 0;
  isFinish = false;
}

// Splits at the middle alpha. The painted value must pass this test, or overlapping touches would
// count the same pixel again.
bool ImageChange2::ColorIsRight(engine::Color color) const {
  return Hide2Display ? color.a > 0.5f : color.a < 0.5f;
}

void ImageChange2::DisplayOriginColor(engine::Vec3 pos, Ref<engine::GameObject>, bool) {
  if (!gameObject().activeInHierarchy() || !map) return;
  const Point centre = CanvasPixelOf(*this, pos, width, height);
  const int r = drawRange;
  const int w = std::min(width, map->width()), h = std::min(height, map->height());
  const Color32 painted{0, 0, 0, Hide2Display ? std::uint8_t{255} : AlphaByte(kErasedAlpha)};
  std::span<Color32> px = map->mutablePixels32();
  const int mapW = map->width();
  for (int dx = -r; dx < r; ++dx) {
    const int x = centre.x + dx;
    if (x < 0 || x >= w) continue;
    for (int dy = -r; dy < r; ++dy) {
      const int y = centre.y + dy;
      if (y < 0 || y >= h || !InDisc(dx, dy, r)) continue;
      Color32& p = px[static_cast<std::size_t>(y) * mapW + x];
      // Skipping finished pixels keeps rightCount at one per pixel, so rubbing the same spot twice
      // adds nothing the second time.
      if (ColorIsRight(p.ToColor())) continue;
      ++rightCount;
      p = painted;
    }
  }
  map->Apply();
  Draw();
  // Has to come before completion is updated, since a completion of 0 is what identifies the first
  // touch.
  if (showProgressBar && completion == 0 && progressBar) progressBar->ShowWithZero();
  completion = pointCount > 0 ? static_cast<float>(rightCount) / static_cast<float>(pointCount) : 0;
  // The bar is full at the standard, not at the last pixel: 9000 of 20000 pixels give 0.45, which
  // a standard of 0.9 shows as 0.5.
  if (showProgressBar && progressBar)
    progressBar->UpdateValue(completion / completionStandard, kBarTime);
  // Once per Init: later touches still paint but do not finish again.
  if (completion >= completionStandard && !isFinish) {
    if (progressBar) {
      progressBar->UpdateValue(1, kBarTime);
      Ref<ProgressBar> bar = progressBar;
      // Waits until the bar has had its time to fill before hiding it. The callback holds the bar
      // itself, so it does not depend on this canvas still existing.
      MyDelayCall::Run(kBarTime, [bar] {
        if (bar) bar->Hide(false);
      });
    }
    Finish();
  }
}

void ImageChange2::DisplayOriginColor() {
  if (!map) map = engine::Texture::Create(width, height);
  // Changes alpha alone and leaves the colours, so the whole mask is revealed or erased in one go.
  const std::uint8_t a = Hide2Display ? 255 : 0;
  for (Color32& p : map->mutablePixels32())
    p.a = a;
  map->Apply();
  Draw();
  completion = 1;
}

void ImageChange2::Finish() {
  // The picture is completed before the event, so listeners find it in its final state. There is
  // no guard against a second call here; the touch handler tests isFinish first.
  isFinish = true;
  DisplayOriginColor();
  finishEvent.Invoke();
}

// ---- ImageChangeCompletion ----

void ImageChangeCompletion::Start() {
  imageChange = GetComponent<ImageChange>();
  if (!imageChange) return;
  Ref<ImageChangeCompletion> self = this;
  imageChange->ValueChangeEvent.AddListener([self](float v) {
    if (self) self->OnValue(v);
  });
}

void ImageChangeCompletion::OnValue(float v) {
  Ref<ProgressBar> bar = ProgressBar::Instance;
  if (!bar || !imageChange) return;
  // The bar appears with the first reported value, not at Start. Neither isShowing nor isFinish is
  // cleared here, so the bar is shown and hidden once.
  if (!isShowing) {
    isShowing = true;
    bar->ShowWithZero();
  }
  bar->UpdateValue(imageChange->completion / imageChange->completionStandard, kBarTime);
  // FinishCheck raises any value above the standard to 1, so 1 is the sign that the picture is
  // done.
  if (v >= 1 && !isFinish) {
    isFinish = true;
    bar->Hide(false);
  }
}

// ---- ImageChangeManager ----

namespace {

// Gives null for an unset transform as well as for one without a sequencer, so startUI and
// dragTool are both optional.
Ref<UIInteractiveManager> SequencerOf(const Ref<engine::Transform>& t) {
  return t ? t->gameObject().GetComponent<UIInteractiveManager>() : nullptr;
}

}  // namespace

void ImageChangeManager::Start() {
  Ref<ImageChange2> canvas =
      imageTran ? imageTran->gameObject().GetComponent<ImageChange2>() : nullptr;
  if (!canvas) {
    engine::log::Error("ImageChangeManager: " + name() + " has no canvas to follow");
    return;
  }
  Ref<ImageChangeManager> self = this;
  canvas->finishEvent.AddListener([self] {
    if (self) self->Finish();
  });
}

void ImageChangeManager::Play() {
  if (Ref<UIInteractiveManager> m = SequencerOf(startUI)) m->Play();
}

void ImageChangeManager::Finish() {
  // Listeners of finEvent run before either sequencer moves on, and startUI advances before
  // dragTool.
  finEvent.Invoke();
  engine::log::Info(kFinishLog);
  if (Ref<UIInteractiveManager> m = SequencerOf(startUI)) m->PlayNext();
  if (Ref<UIInteractiveManager> m = SequencerOf(dragTool)) m->PlayNext();
}

// ---- Registration ----

static const auto kRegImageChange =
    engine::Register<ImageChange, engine::Behaviour>("ImageChange")
        .Field("width", &ImageChange::width)
        .Field("height", &ImageChange::height)
        .Field("m_map", &ImageChange::m_map)
        .Field("map", &ImageChange::map)
        .Field("pixelScale", &ImageChange::pixelScale)
        .Field("originTexture", &ImageChange::originTexture)
        .Field("displayImg", &ImageChange::displayImg)
        .Field("isAffectSelf", &ImageChange::isAffectSelf)
        .Field("affectImg", &ImageChange::affectImg)
        .Field("completion", &ImageChange::completion)
        .Field("completionStandard", &ImageChange::completionStandard)
        .Field("triggerActivation", &ImageChange::triggerActivation)
        .Field("Hide2Display", &ImageChange::Hide2Display)
        .Field("checkPointsCount", &ImageChange::checkPointsCount)
        .Field("ValueChangeEvent", &ImageChange::ValueChangeEvent)
        .Field("isFinish", &ImageChange::isFinish)
        .Field("AutoConnect", &ImageChange::AutoConnect)
        .Field("finishMessage", &ImageChange::finishMessage)
        .Field("drawRange", &ImageChange::drawRange)
        .Field("lastCheckTime", &ImageChange::lastCheckTime)
        .Field("isImageChanged", &ImageChange::isImageChanged)
        .Field("zeroValue", &ImageChange::zeroValue)
        .Field("oneValue", &ImageChange::oneValue)
        .Method("Init", &ImageChange::Init)
        .Method("Finish", &ImageChange::Finish)
        .Method("Draw", &ImageChange::Draw)
        .Method("FinishCheck", &ImageChange::FinishCheck)
        .Method("Connect", &ImageChange::Connect)
        .Method("Disconnect", &ImageChange::Disconnect)
        .Method("DisplayOriginColor",
                static_cast<void (ImageChange::*)()>(&ImageChange::DisplayOriginColor));

// Names ImageChange as its base, so only the fields added by this class are listed.
static const auto kRegImageChange2 = engine::Register<ImageChange2, ImageChange>("ImageChange2")
                                         .Field("startNewEvent", &ImageChange2::startNewEvent)
                                         .Field("finishEvent", &ImageChange2::finishEvent)
                                         .Field("rightCount", &ImageChange2::rightCount)
                                         .Field("pointCount", &ImageChange2::pointCount)
                                         .Field("showProgressBar", &ImageChange2::showProgressBar)
                                         .Field("progressBar", &ImageChange2::progressBar);

static const auto kRegImageChangeCompletion =
    engine::Register<ImageChangeCompletion, engine::Behaviour>("ImageChangeCompletion")
        .Field("imageChange", &ImageChangeCompletion::imageChange)
        .Field("isShowing", &ImageChangeCompletion::isShowing)
        .Field("isFinish", &ImageChangeCompletion::isFinish);

static const auto kRegImageChangeManager =
    engine::Register<ImageChangeManager, engine::Behaviour>("ImageChangeManager")
        .Field("imageTran", &ImageChangeManager::imageTran)
        .Field("startUI", &ImageChangeManager::startUI)
        .Field("dragTool", &ImageChangeManager::dragTool)
        .Field("finEvent", &ImageChangeManager::finEvent)
        .Method("Play", &ImageChangeManager::Play)
        .Method("Finish", &ImageChangeManager::Finish);

}  // namespace game
