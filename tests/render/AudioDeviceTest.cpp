// The sound card through SDL: with SDL's dummy driver the device opens in the background and
// starts playing at a later poll; with a driver that does not exist the game is told once and
// goes on silent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/audio/Audio.h"
#include "host/core/Log.h"
#include "host/render/AudioDevice.h"

namespace {

/// Polls as a frame loop would, for up to two seconds, until `done`.
template <class Done>
void PollFor(host::AudioDevice& device, Done done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < until) {
        device.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

class AudioDeviceTest : public ::testing::Test {
protected:
    ~AudioDeviceTest() override { ::unsetenv("SDL_AUDIODRIVER"); }
};

}  // namespace

TEST_F(AudioDeviceTest, OpensInTheBackgroundAndPlaysOnceOpen) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    host::LogCapture log;
    {
        host::AudioDevice device;
        PollFor(device, [&] { return device.Playing(); });
        ASSERT_TRUE(device.Playing());
        EXPECT_TRUE(host::Audio::OutputOpen());
        host::Audio::Play("anything", {});  // no description loaded: nothing to play, no stall
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(host::Audio::OutputOpen()) << "closed with the device";
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);
}

TEST_F(AudioDeviceTest, WithoutADeviceOneWarningAndSilence) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    host::LogCapture log;
    host::AudioDevice device;
    PollFor(device, [&] { return log.Count(host::LogLevel::Warning) > 0; });
    for (int frame = 0; frame < 10; ++frame) device.Poll();
    EXPECT_EQ(log.Count(host::LogLevel::Warning, "No audio device"), 1);
    EXPECT_FALSE(device.Playing());
    EXPECT_FALSE(host::Audio::OutputOpen());
}
