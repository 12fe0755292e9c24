// Clips by name, sources with and without an audio device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/AssetPaths.h"
#include "platform/resources/Resources.h"
#include "platform/time/Engine.h"
#include "support/ServiceTestSupport.h"

using namespace Quorrel::Platform;
using Quorrel::Platform::Testing::LogCapture;
using Quorrel::Platform::Testing::TempFolder;

namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet tone.
std::string Wav(float seconds, int rate = 22050) {
  // WAV numbers are little-endian; each cast to char keeps only the low eight bits of the shifted
  // value.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // Adding 0.5 rounds to the nearest frame: 1.5 s at 22050 Hz gives 33075 frames, or 66150 bytes
  // of data.
  uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate) + 0.5f);
  std::string data;
  // The sign flips every 20 frames, making a square wave with a period of 40 frames, about 551 Hz
  // at the default rate.
  for (uint32_t i = 0; i < frames; ++i) data += u16(static_cast<uint16_t>((i / 20) % 2 ? 800 : -800));
  // The 36 counts what follows the RIFF size field besides the samples: 4 bytes of "WAVE", 24 of
  // the format chunk and 8 of the data header. One mono 16-bit frame is 2 bytes, so the byte rate
  // is twice the sample rate.
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
         u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate) * 2) + u16(2) + u16(16) + "data" +
         u32(static_cast<uint32_t>(data.size())) + data;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    content.Write("sounds/beep.wav", Wav(1.5f));
    content.Write("sounds/broken.wav", "RIFF but not really a wave file");
    Resources::SetContentRoot(content.path());
    // Points at a folder that is never created, so only the files written above can answer a
    // lookup.
    AssetPaths::SetGeneratedRoot(content / "none");
    AudioClip::ClearCache();
  }
  void TearDown() override {
    AudioDevice::Close();
    // The cache and both roots are shared by the whole process, so they are reset for the next
    // test.
    AudioClip::ClearCache();
    Resources::SetContentRoot({});
    AssetPaths::SetGeneratedRoot({});
  }
  TempFolder content;
  Engine engine;
};

}  // namespace

TEST_F(AudioTest, ClipsKnowTheirLengthAndMissingOnesAreSilent) {
  LogCapture log;
  auto beep = AudioClip::Load("beep");
  EXPECT_FALSE(beep->isMissing());
  EXPECT_NEAR(beep->length(), 1.5f, 1e-3f);
  EXPECT_EQ(AudioClip::Load("beep"), beep);

  for (const char* name : {"nope", "broken", "../beep"}) {
    auto clip = AudioClip::Load(name);
    EXPECT_TRUE(clip->isMissing()) << name;
    EXPECT_EQ(clip->length(), 0) << name;
    EXPECT_EQ(clip->chunk(), nullptr) << name;
  }
  AudioClip::Load("nope");
  EXPECT_EQ(log.Lines().size(), 3u);  // one per bad name, not per load
}

TEST_F(AudioTest, WithoutADeviceASourcePlaysForTheClipsLengthInSilence) {
  AudioDevice::Close();
  auto& source = GameObject::Create("src").AddComponent<AudioSource>();
  source.clip = AudioClip::Silent("pause", 0.5f);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // The clip lasts 0.5 s: after 0.45 s it still plays, and the next step brings the total to 0.55
  // s, past its end.
  engine.StepSeconds(0.45f);
  EXPECT_TRUE(source.isPlaying());
  engine.StepSeconds(0.1f);
  EXPECT_FALSE(source.isPlaying());

  source.loop = true;
  source.Play();
  // Two seconds is four times the clip's length, so only looping can keep it playing.
  engine.StepSeconds(2);
  EXPECT_TRUE(source.isPlaying());
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, WithTheDummyDeviceSourcesPlayAndStopOnMixerChannels) {
  if (!AudioDevice::Open()) GTEST_SKIP() << "no audio driver in this environment";
  EXPECT_GT(AudioDevice::frequency(), 0);
  auto& a = GameObject::Create("a").AddComponent<AudioSource>();
  auto& b = GameObject::Create("b").AddComponent<AudioSource>();
  a.clip = b.clip = AudioClip::Load("beep");
  ASSERT_NE(a.clip->chunk(), nullptr);
  a.loop = true;
  a.Play();
  b.Play();
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  a.SetMute(true);
  EXPECT_TRUE(a.mute());
  // Both sources share one clip, yet stopping one leaves the other playing.
  a.Stop();
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());

  AudioDevice::Close();  // frees the samples; the clip reloads for a new device
  EXPECT_FALSE(b.isPlaying());
  ASSERT_TRUE(AudioDevice::Open());
  EXPECT_NE(a.clip->chunk(), nullptr);
}
