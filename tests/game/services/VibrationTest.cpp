/*
 * Checks that vibration requests are recorded while the haptics switch is on and dropped, not held
 * back for later, while it is off.
 */
#include <gtest/gtest.h>

#include "game/services/VibratorWrapper.h"
#include "host/core/Log.h"
#include "host/services/Haptics.h"

class VibrationTest : public ::testing::Test {
protected:
    // The request list and the switch are static and outlive a test, so the list is emptied before
    // it and the switch turned on again after it.
    VibrationTest() { host::Haptics::ClearRequests(); }
    ~VibrationTest() override { host::Haptics::SetEnabled(true); }
};

TEST_F(VibrationTest, RequestsReachTheHapticsLayerOnlyWhileTheSwitchIsOn) {
    host::LogCapture log;
    host::Haptics::SetEnabled(false);
    VibratorWrapper::Vibrate(50);
    EXPECT_TRUE(host::Haptics::Requests().empty());

    host::Haptics::SetEnabled(true);
    VibratorWrapper::Vibrate(10);
    VibratorWrapper::Vibrate(10);
    VibratorWrapper::Vibrate(100);
    EXPECT_EQ(host::Haptics::Requests(), (std::vector<std::int64_t>{10, 10, 100}))
        << "nothing queued or merged";
    EXPECT_EQ(log.Count(host::LogLevel::Debug, "vibrate 10 ms"), 2);
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);
}
