/*
 * Simulates recording by writing samples into a clip up to the number that elapsed unscaled time
 * calls for. Start adds a recording to the engine's MicrophoneState, and Fill brings one up to
 * date, on each input step and before a query answers. Start and End also call Fill before
 * stopping a recording, so its last samples are kept.
 */
#include "platform/microphone.h"

#include <cmath>

#include "platform/log.h"

namespace engine {

MicrophoneState::MicrophoneState() : devices{"Microphone"} {}

std::string MicrophoneState::Resolve(std::string_view device) const {
  if (device.empty()) return devices.empty() ? std::string() : devices.front();
  for (const auto& d : devices)
    if (d == device) return d;
  return {};
}

// The pointer refers into recordings_, so it must not be kept across a push_back.
MicrophoneState::Recording* MicrophoneState::Active(std::string_view device) {
  std::string name = Resolve(device);
  if (name.empty()) return nullptr;
  for (auto& r : recordings_)
    if (r.active && r.device == name) return &r;
  return nullptr;
}

void MicrophoneState::Fill(Recording& r, double now) {
  const AudioClip& clip = *r.clip;
  // The frame clock adds up in floating point; a hair of slack keeps 0.5 s at 100 Hz at 50.
  long long total =
      static_cast<long long>(std::floor((now - r.startReal) * clip.frequency() + 1e-6));
  // A recording that does not loop ends itself: with 100 samples in the clip and 250 due, total
  // drops to 100.
  if (!r.loop && total >= clip.samples()) {
    total = clip.samples();
    r.active = false;
  }
  std::vector<float> frame(static_cast<std::size_t>(clip.channels()));
  // Continues where the last call stopped. Signal time comes from the sample index, not from the
  // call, so the frame rate does not alter the samples. In a looping clip of 100 samples, index
  // 250 lands at 50.
  for (long long i = r.written; i < total; ++i) {
    float v = signal ? signal(static_cast<double>(i) / clip.frequency()) : 0.0f;
    std::fill(frame.begin(), frame.end(), v);
    r.clip->SetData(frame, static_cast<int>(i % clip.samples()));
  }
  if (total > r.written) r.written = total;
}

void MicrophoneState::Advance() {
  double now = Engine::Current().time().unscaledTime;
  for (auto& r : recordings_)
    if (r.active) Fill(r, now);
}

std::vector<std::string> Microphone::devices() {
  return Engine::Current().Get<MicrophoneState>().devices;
}

std::shared_ptr<AudioClip> Microphone::Start(std::string_view device, bool loop, int lengthSeconds,
                                             int frequency) {
  auto& m = Engine::Current().Get<MicrophoneState>();
  std::string name = m.Resolve(device);
  if (name.empty()) {
    log::Error("Microphone.Start: no recording device \"" + std::string(device) + "\"");
    return nullptr;
  }
  // Widening before the multiplication keeps the check itself from overflowing, and the limit lets
  // the later int product fit.
  if (lengthSeconds < 1 || frequency < 1 ||
      static_cast<long long>(lengthSeconds) * frequency > 100000000LL) {
    log::Error("Microphone.Start: bad length (" + std::to_string(lengthSeconds) +
               " s) or frequency (" + std::to_string(frequency) + " Hz)");
    return nullptr;
  }
  if (auto* old = m.Active(name)) {
    m.Fill(*old, Engine::Current().time().unscaledTime);
    old->active = false;
  }
  auto clip = AudioClip::Create("Microphone", lengthSeconds * frequency, 1, frequency);
  m.recordings_.push_back({name, clip, loop, Engine::Current().time().unscaledTime, 0, true});
  return clip;
}

void Microphone::End(std::string_view device) {
  auto& m = Engine::Current().Get<MicrophoneState>();
  if (auto* r = m.Active(device)) {
    m.Fill(*r, Engine::Current().time().unscaledTime);
    r->active = false;
  }
}

bool Microphone::IsRecording(std::string_view device) {
  auto& m = Engine::Current().Get<MicrophoneState>();
  // Catching up first lets a clip that has just filled drop its active flag before the lookup.
  m.Advance();
  return m.Active(device) != nullptr;
}

int Microphone::GetPosition(std::string_view device) {
  auto& m = Engine::Current().Get<MicrophoneState>();
  m.Advance();
  auto* r = m.Active(device);
  if (!r) return 0;
  return static_cast<int>(r->written % r->clip->samples());
}

}  // namespace engine
