#pragma once
// Vibration through the phone's vibrator service, when the haptics switch allows it.
#include <memory>

#include "host/services/JavaBridge.h"

class VibratorWrapper {
public:
    /// Vibrates for `time` milliseconds if the haptics switch is on; returns at once.
    static void Vibrate(long time);

private:
    /// The vibrator service, looked up through the Java bridge on first use.
    static host::JavaObject* Vibrator();

    static inline std::shared_ptr<host::JavaObject> vibrator;
    static inline bool _lookedUp = false;
};
