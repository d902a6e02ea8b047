/*
 * Feeds the recorder a made-up signal, a function of time in seconds, so that each sample in the
 * clip can be foretold. Start hands out the clip at once and stepping frames fills it, while
 * position and state are asked for by device name. The cases cover a recording that ends when
 * full, one that wraps, and requests that are refused.
 */
#include "platform/microphone.h"

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class Mic : public EngineTest {
 protected:
  MicrophoneState& mic() { return engine().Get<MicrophoneState>(); }
};

TEST_F(Mic, RecordsIntoAClipOfTheAskedLengthOnRealTime) {
  ASSERT_EQ(Microphone::devices().size(), 1u);
  std::string device = Microphone::devices()[0];
  mic().signal = [](double t) { return static_cast<float>(t); };
  auto clip = Microphone::Start(device, false, 2, 100);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 200);
  EXPECT_EQ(clip->frequency(), 100);
  EXPECT_DOUBLE_EQ(clip->length(), 2.0);
  EXPECT_TRUE(Microphone::IsRecording(device));
  EXPECT_TRUE(Microphone::IsRecording("")) << "the empty name is the first device";
  Time::SetTimeScale(0);  // recording follows real time
  StepFor(0.5, 0.05);
  // Half a second at 100 samples a second puts the position at 50, and sample 47 holds the signal
  // at 0.47 s.
  EXPECT_EQ(Microphone::GetPosition(device), 50);
  std::vector<float> got(3);
  ASSERT_TRUE(clip->GetData(got, 47));
  EXPECT_NEAR(got[0], 0.47f, 1e-6);
  EXPECT_NEAR(got[2], 0.49f, 1e-6);
  // That makes 2.1 s in all, past the 2 s clip: recording has ended, the position reads 0 and the
  // last sample, 199, holds 1.99.
  StepFor(1.6, 0.05);
  EXPECT_FALSE(Microphone::IsRecording(device)) << "a recording that does not loop ends full";
  EXPECT_EQ(Microphone::GetPosition(device), 0);
  ASSERT_TRUE(clip->GetData(got, 197));
  EXPECT_NEAR(got[2], 1.99f, 1e-6);
}

TEST_F(Mic, LoopingRecordingsWrapAndEndStopsThem) {
  mic().signal = [](double t) { return t < 1 ? 1.0f : 2.0f; };
  auto clip = Microphone::Start("", true, 1, 10);
  StepFor(1.25, 0.05);
  EXPECT_TRUE(Microphone::IsRecording(""));
  // 1.25 s at 10 samples a second is 12 whole samples, so the position wraps to 2 and samples 10
  // and 11 replace the first two.
  EXPECT_EQ(Microphone::GetPosition(""), 2);
  std::vector<float> got(4);
  clip->GetData(got, 0);
  EXPECT_EQ(got, (std::vector<float>{2, 2, 1, 1})) << "the second second overwrote the start";
  Microphone::End("");
  EXPECT_FALSE(Microphone::IsRecording(""));
  // Another second would overwrite all ten samples with 2 if the recording were still running.
  StepFor(1, 0.05);
  clip->GetData(got, 2);
  EXPECT_EQ(got, (std::vector<float>{1, 1, 1, 1})) << "nothing written after the end";

  auto again = Microphone::Start("", true, 1, 10);
  auto restart = Microphone::Start("", true, 1, 10);
  EXPECT_NE(again, restart);
  // Ended recordings stay in the list: index 0 is the one ended above, index 1 the first of this
  // pair.
  EXPECT_EQ(mic().recordings().size(), 3u);
  EXPECT_FALSE(mic().recordings()[1].active) << "starting again ends the older recording";
}

TEST_F(Mic, BadRequestsAreRefused) {
  struct Case {
    std::vector<std::string> devices;
    std::string device;
    int seconds, frequency;
    const char* logged;
  };
  // The last case shows that the length has an upper bound as well as a lower one.
  const Case cases[] = {
      {{}, "", 10, 44100, "no recording device \"\""},
      {{"Mic A"}, "Mic B", 10, 44100, "no recording device \"Mic B\""},
      {{"Mic A"}, "Mic A", 0, 44100, "bad length"},
      {{"Mic A"}, "Mic A", 10, 0, "bad length"},
      {{"Mic A"}, "Mic A", 100000, 44100, "bad length"},
  };
  for (const auto& c : cases) {
    log_.Clear();
    mic().devices = c.devices;
    EXPECT_EQ(Microphone::Start(c.device, true, c.seconds, c.frequency), nullptr) << c.logged;
    EXPECT_TRUE(log_.Contains(LogLevel::Error, c.logged)) << c.logged;
    EXPECT_FALSE(Microphone::IsRecording(c.device));
  }
  Microphone::End("Mic A");  // nothing to end
  EXPECT_EQ(Microphone::GetPosition("nobody"), 0);
}

}  // namespace
