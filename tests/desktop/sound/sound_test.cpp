/*
 * Plays a generated tone through the sound system and reads back the volume that is heard. Most
 * tests run without a device on a clock that is moved by hand, so the position in a sound follows
 * exactly from the seconds that passed. Two tests open a loudspeaker through the audio library's
 * driver setting, where real time counts instead. The last one checks the synthesizer itself.
 */
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include <gmock/gmock.h>

#include "assets/generators/synth/synth.h"
#include "desktop/sound/sound_system.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

namespace kelsa::desktop {
namespace {

constexpr double kTolerance = 0.01;

/// A second of a steady tone.
std::string toneFile(double level) {
  std::vector<double> samples(synth::kSampleRate);
  // With 0.2 radians a sample, some sample lies within 0.1 of every peak, where the sine is at
  // least 0.995. The loudest sample of a 0.4 tone is thus at least 0.398, well within the
  // tolerance.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = level * std::sin(static_cast<double>(i) * 0.2);
  return synth::encodeWav(samples);
}

class SoundTest : public testing::Test {
 protected:
  SoundTest() { folder.write("tone.wav", toneFile(0.4)); }

  // The caller must hold on to the result, since a sound is heard for as long as its object lives.
  // A loop of 0 repeats without end, and any other count plays that many times.
  std::unique_ptr<host::Sound> play(int loop) {
    auto sound = system.createSound();
    EXPECT_TRUE(sound->LoadSound("docs:tone.wav"));
    sound->PlaySound(loop);
    return sound;
  }

  double volumeAfter(double seconds) {
    clock.advance(seconds);
    return system.GetVolume(0);
  }

  // Built from top to bottom: the file system needs the folder's path, and the sound system needs
  // the log, files and clock above it.
  test::TempDir folder;
  test::CapturedLog log;
  engine::FileSystem files{log, {.docs = folder.path()}};
  engine::ManualClock clock;
  SoundSystem system{log, files, clock, AudioOutput::Silent};
};

TEST_F(SoundTest, PlaysAsOftenAsAskedByTheClock) {
  // The clock is not at zero when the sound starts, so its position has to be counted from the
  // call to PlaySound.
  clock.advance(100);
  const auto twice = play(2);
  // Two rounds of one second: 1.9 is still inside the second round, and 0.2 later, at 2.1, both
  // are over.
  EXPECT_NEAR(volumeAfter(1.9), 0.4, kTolerance);
  EXPECT_TRUE(twice->isPlaying());
  EXPECT_EQ(volumeAfter(0.2), 0);
  EXPECT_FALSE(twice->isPlaying());

  const auto endless = play(0);
  // Ten million rounds later the position must still be exact enough to give the full volume.
  EXPECT_NEAR(volumeAfter(1e7), 0.4, kTolerance);
  endless->StopSound();
  EXPECT_FALSE(endless->isPlaying());
  EXPECT_EQ(volumeAfter(0.1), 0);
}

TEST_F(SoundTest, MixesSoundsForAsLongAsTheyLive) {
  const auto kept = play(0);
  auto dropped = play(0);
  // Both began at the same clock time, so their waves coincide and the peaks add up to 0.8.
  EXPECT_NEAR(volumeAfter(0.1), 0.8, kTolerance);
  dropped.reset();
  EXPECT_NEAR(volumeAfter(0.1), 0.4, kTolerance);
}

TEST_F(SoundTest, APausedSoundKeepsItsPlace) {
  const auto sound = play(1);
  clock.advance(0.5);
  sound->PauseSound();
  EXPECT_EQ(volumeAfter(10), 0);
  // Paused is silent but not ended.
  EXPECT_TRUE(sound->isPlaying());
  sound->ResumeSound();
  // Half a second was played before the pause, so this is 0.9 of the one second. The ten paused
  // seconds do not count, and 0.2 more passes the end.
  EXPECT_NEAR(volumeAfter(0.4), 0.4, kTolerance);
  EXPECT_EQ(volumeAfter(0.2), 0);
}

TEST_F(SoundTest, FadesBetweenSilenceAndFull) {
  const auto sound = play(0);
  // Starts at full volume and loses 0.1 a second. After 5 seconds half is left, 0.2 of the 0.4
  // tone; after 11 it would be -0.1 and is held at silence.
  sound->FadingSound(1, -0.1);
  EXPECT_NEAR(volumeAfter(5), 0.2, kTolerance);
  EXPECT_EQ(volumeAfter(6), 0);
  // Up by 1 a second from silence reaches 5 in 5 seconds and is held at 1.
  sound->FadingSound(0, 1);
  EXPECT_NEAR(volumeAfter(5), 0.4, kTolerance);
}

TEST_F(SoundTest, ResamplesAFileOfAnotherRate) {
  std::string slow = toneFile(0.4);
  // Bytes 24 and 25 are the low half of the sample rate in a WAV header, lowest byte first: 0x5622
  // is 22050. The same samples then last two seconds, so twice the output rate must come out.
  slow.replace(24, 2, "\x22\x56");  // 22050 Hz
  EXPECT_NEAR(static_cast<double>(decodeWav(slow).size()), 2 * kSampleRate, 100);
}

TEST_F(SoundTest, ABadFileIsNamedAndStaysSilent) {
  folder.write("empty.wav", "");
  folder.write("text.wav", "not a sound at all");
  folder.write("header.wav", synth::encodeWav({}));
  // The length is given because the second byte is zero, which would end a plain C string after
  // one character.
  folder.write("one_hertz.wav", toneFile(1).replace(24, 2, std::string("\x01\x00", 2)));
  for (const std::string name : {"missing.wav", "empty.wav", "text.wav", "header.wav", "one_hertz.wav"}) {
    // The sound already plays the good tone, so a failed load must also take that away.
    const auto sound = play(0);
    EXPECT_FALSE(sound->LoadSound("docs:" + name));
    EXPECT_TRUE(log.contains("sound docs:" + name + ": "));
    sound->PlaySound(0);
    EXPECT_FALSE(sound->isPlaying()) << name;
  }
}

TEST_F(SoundTest, ADevicePlaysByItsOwnTime) {
  // Read when the device is opened, so it has to be set before the sound system is built.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SoundSystem loud(log, files, clock, AudioOutput::Loudspeaker);
  ASSERT_TRUE(loud.audible());
  const auto sound = loud.createSound();
  sound->LoadSound("docs:tone.wav");
  sound->PlaySound(0);
  // The manual clock stands still here, so the volume can rise only if the device itself moves on.
  // The loop gives it up to ten seconds and ends as soon as the tone is heard.
  for (int i = 0; i < 1000 && loud.GetVolume(0) < 0.39; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_NEAR(loud.GetVolume(0), 0.4, kTolerance);
}

TEST_F(SoundTest, WithoutADeviceItSaysSoAndGoesOn) {
  setenv("SDL_AUDIODRIVER", "none-such", 1);
  EXPECT_FALSE(SoundSystem(log, files, clock, AudioOutput::Loudspeaker).audible());
  EXPECT_THAT(log.warnings, testing::ElementsAre(testing::HasSubstr("no audio device")));
}

TEST(Synth, ANoteHasItsPitchAndEndsInSilence) {
  const auto samples = synth::render(synth::run({.length = 1}, {"C#5"}, 0));
  int rises = 0;
  // Counts the steps from below zero to zero or above, one for each period. C sharp 5 lies four
  // semitones above 440 Hz, 440 * 2^(4/12) = 554.4, so a second holds about 554 of them.
  for (std::size_t i = 1; i < samples.size(); ++i) rises += samples[i - 1] < 0 && samples[i] >= 0;
  EXPECT_NEAR(rises, 554, 1);
  EXPECT_NEAR(samples.back(), 0, 1e-4);
}

}  // namespace
}  // namespace kelsa::desktop
