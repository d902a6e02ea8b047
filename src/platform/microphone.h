// Microphone recording, headless: a stand-in device records what tests give it (silence unless a
// signal is set) into a clip, on real time, as a sound card would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/sound.h"

namespace engine {

class Microphone {
 public:
  // Names of the recording devices.
  static std::vector<std::string> devices();
  // Starts recording from `device` (empty: the first one) into a new silent clip of
  // `lengthSeconds` at `frequency`; a looping recording wraps around to the clip's start, else it
  // ends when the clip is full. An unknown device or a bad length or frequency is an error line
  // (nullptr). A device that is already recording starts over.
  static std::shared_ptr<AudioClip> Start(std::string_view device, bool loop, int lengthSeconds,
                                          int frequency);
  static void End(std::string_view device);
  static bool IsRecording(std::string_view device);
  // The sample the device writes next (0 when not recording).
  static int GetPosition(std::string_view device);
};

// The stand-in devices, one set per engine; tests choose the devices and the input.
class MicrophoneState : public Module {
 public:
  MicrophoneState();
  std::vector<std::string> devices;
  // The input level at a time (real seconds since the recording started).
  std::function<float(double seconds)> signal;

  struct Recording {
    std::string device;
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    double startReal = 0;
    long long written = 0;  // samples written since the start, wrapping not applied
    bool active = false;
  };
  // Every recording started, oldest first.
  const std::vector<Recording>& recordings() const { return recordings_; }

  // Recorded samples reach the clip before the frame's updates.
  void OnInput() override { Advance(); }

 private:
  friend class Microphone;
  std::string Resolve(std::string_view device) const;
  Recording* Active(std::string_view device);
  void Advance();
  void Fill(Recording& r, double now);
  std::vector<Recording> recordings_;
};

}  // namespace engine
