// The sound and music switches, pooled one-shot players and the surviving music object.
#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/store/PlayerPrefs.h"
#include "services/BackgroundMusic.h"
#include "services/PlaySound.h"
#include "services/SoundFx.h"
#include "services/SoundPlayer.h"
#include "services/SoundSystem.h"
#include "support/World.h"

using namespace Quorrel;
using Platform::AudioClip;
using Platform::GameObject;
using Platform::PlayerPrefs;

namespace {

class SoundSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Platform::AudioDevice::Close(); }  // silent: lengths still count

  // A screen's sound object with one collection holding the given clips.
  SoundSystem& MakeSystem(std::vector<std::shared_ptr<AudioClip>> clips, int poolSize = 2) {
    // The clips are moved into the collection, so `clips` is spent afterwards. AddTo builds the
    // system on its own object, and that object is what a test destroys to take the system away.
    SoundCollection c;
    c.Sounds = std::move(clips);
    auto& go = GameObject::Create("Sound");
    SoundSystem& s = SoundSystem::AddTo(go, poolSize, {c});
    world.Step();  // Start fills the pool
    return s;
  }
  // Relies on players being children of the sound object and on a player being active only while
  // it is in use. Children without a SoundFx are not counted.
  static int ActivePlayers(SoundSystem& s) {
    int n = 0;
    for (auto* child : s.transform().children())
      if (child->gameObject().activeSelf() && child->gameObject().GetComponent<SoundFx>()) ++n;
    return n;
  }

  Testing::World world;
};

}  // namespace

TEST_F(SoundSystemTest, AFreshStoreTurnsBothSwitchesOn) {
  ASSERT_FALSE(PlayerPrefs::HasKey(SoundSystem::SoundEnabledKey));
  MakeSystem({});
  // The default of -1 tells a key that was never written from a stored 0, so a 1 here proves that
  // building the system wrote the key.
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::MusicEnabledKey, -1), 1);

  // A second system built over a stored 0 must not write the default of 1 again.
  PlayerPrefs::SetInt(SoundSystem::SoundEnabledKey, 0);
  MakeSystem({});  // an existing choice is kept
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey, -1), 0);
}

TEST_F(SoundSystemTest, WithEffectsOffNoPlayerIsTaken) {
  SoundSystem& s = MakeSystem({AudioClip::Silent("Shoot", 0.3f)});
  Platform::ObjectPool* pool = s.soundFxPool.Get();
  ASSERT_NE(pool, nullptr);
  // MakeSystem's default pool size is 2, and the step inside it has already filled the pool.
  const size_t idle = pool->idleCount();
  ASSERT_EQ(idle, 2u);

  s.SetSoundEnabled(false);
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey), 0);
  s.PlaySoundFx("Shoot");
  // A muted effect must not even borrow a player: one taken and left silent would show up here as
  // an idle count of 1.
  EXPECT_EQ(pool->idleCount(), idle);
  EXPECT_EQ(ActivePlayers(s), 0);

  s.SetSoundEnabled(true);
  s.PlaySoundFx("NotASound");  // unknown names do nothing
  // A null clip must be ignored just like an unknown name, with effects switched on.
  s.PlaySoundFx(std::shared_ptr<AudioClip>{});
  EXPECT_EQ(ActivePlayers(s), 0);
  s.PlaySoundFx("Shoot");
  EXPECT_EQ(ActivePlayers(s), 1);
  EXPECT_EQ(pool->idleCount(), idle - 1);
}

TEST_F(SoundSystemTest, APlayerReturnsToThePoolAClipLengthAndATenthLater) {
  SoundSystem& s = MakeSystem({AudioClip::Silent("Explode", 1.5f)}, 1);
  Platform::ObjectPool* pool = s.soundFxPool.Get();
  s.PlaySoundFx("Explode");
  ASSERT_EQ(ActivePlayers(s), 1);
  // The clip lasts 1.5 s and the player is kept 0.1 s longer, so it is due back at 1.6 s. At 1.58
  // s it must still be out; 0.03 s later, at 1.61 s, it must be back.
  world.StepSeconds(1.58f);
  EXPECT_EQ(ActivePlayers(s), 1);
  world.StepSeconds(0.03f);
  EXPECT_EQ(ActivePlayers(s), 0);
  EXPECT_EQ(pool->idleCount(), 1u);

  // Two at once use two players; the pool grows for the second.
  s.PlaySoundFx("Explode");
  // The pool was built with one player and the first call has taken it. The extra one joins the
  // pool when it is done, so the idle count ends at 2.
  s.PlaySoundFx("Explode");
  EXPECT_EQ(ActivePlayers(s), 2);
  world.StepSeconds(1.7f);
  EXPECT_EQ(ActivePlayers(s), 0);
  EXPECT_EQ(pool->idleCount(), 2u);
}

TEST_F(SoundSystemTest, TheFacadeAndPlaySoundReachTheScreensSystem) {
  SoundSystem& s = MakeSystem({AudioClip::Silent("Button", 0.2f)});
  SoundPlayer::Initialize();
  // Initialize has to find the system already in the scene, so it is called after MakeSystem.
  EXPECT_EQ(SoundPlayer::soundSystem.Get(), &s);
  auto& button = GameObject::Create("button").AddComponent<PlaySound>();
  button.Play("Button");
  EXPECT_EQ(ActivePlayers(s), 1);
  SoundPlayer::SetSoundEnabled(false);
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::SoundEnabledKey), 0);

  // The step between destroying the system and using the facade again lets the destruction take
  // effect.
  Platform::Destroy(s.gameObject());
  world.Step();
  SoundPlayer::PlaySoundFx("Button");  // no system: nothing happens
  SoundPlayer::Initialize();
  // Looking again with no system in the scene must leave the reference empty, not holding the
  // destroyed one.
  EXPECT_EQ(SoundPlayer::soundSystem.Get(), nullptr);
}

TEST_F(SoundSystemTest, MusicSwitchMutesTheSurvivingMusicObject) {
  auto& engine = world.engine();
  // An empty scene: whatever exists after loading it has survived from the old one.
  engine.scenes().Register("Other", [](Platform::Scene&) {});
  SoundSystem& s = MakeSystem({});
  // The switch is stored before any music object exists, so the mute seen further down can only
  // come from the object reading the key when it starts.
  s.SetMusicEnabled(false);  // no music object yet: only the key
  EXPECT_EQ(PlayerPrefs::GetInt(SoundSystem::MusicEnabledKey), 0);

  auto& musicObject = GameObject::Create("Music");
  auto& music = musicObject.AddComponent<BackgroundMusic>();
  world.Step();
  ASSERT_TRUE(music.audioSource);
  EXPECT_TRUE(music.audioSource->mute());  // stored 0: starts muted
  EXPECT_TRUE(music.audioSource->loop);
  EXPECT_TRUE(music.audioSource->isPlaying());

  s.SetMusicEnabled(true);
  EXPECT_FALSE(music.audioSource->mute());
  s.SetMusicEnabled(false);
  EXPECT_TRUE(music.audioSource->mute());

  // A Ref tests false once its object is destroyed, so it can be checked after the scene change,
  // where a plain reference could dangle.
  Platform::Ref<BackgroundMusic> kept(&music);
  ASSERT_TRUE(engine.scenes().LoadSceneNow("Other"));
  ASSERT_TRUE(kept);
  // The new screen builds its own music object; the old one plays on and the new one goes.
  auto& again = GameObject::Create("Music").AddComponent<BackgroundMusic>();
  Platform::Ref<BackgroundMusic> duplicate(&again);
  // The duplicate is removed when it gets to run, so it takes a step before its Ref is empty.
  world.Step();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(BackgroundMusic::Current(), kept.Get());
  // The first system went with its scene. The music is still muted from the last call on it, so
  // hearing it again proves that the new system reaches the old music object.
  SoundSystem& next = MakeSystem({});
  next.SetMusicEnabled(true);
  EXPECT_FALSE(kept->audioSource->mute());
}
