/*
 * Passes vibration requests to Android's vibrator service, testing the haptics switch first so
 * that nothing is looked up while it is off.
 */
#include "game/services/VibratorWrapper.h"

#include <cstdint>

#include "host/core/Log.h"
#include "host/services/Haptics.h"

void VibratorWrapper::Vibrate(long time) {
    if (!host::Haptics::Enabled()) return;
    if (host::JavaObject* service = Vibrator()) {
        // Vibrations come in frames of play: the argument list is kept, not built each time.
        static host::JavaArgs args(1);
        // Java's long is 64 bits wide while C++ long may be 32, so the width is fixed here.
        args[0] = static_cast<std::int64_t>(time);
        service->Call("vibrate", args);
    }
}

host::JavaObject* VibratorWrapper::Vibrator() {
    if (_lookedUp) return vibrator.get();
    // Set before the lookup, so a failed one is neither retried nor logged again.
    _lookedUp = true;
    auto player = host::JavaBridge::Current().FindClass(host::JavaBridge::PlayerClass);
    auto activity = player ? player->GetStatic("currentActivity") : nullptr;
    vibrator =
        activity ? activity->CallObject("getSystemService", {std::string("vibrator")}) : nullptr;
    if (!vibrator) host::Log::Warning("VibratorWrapper: no vibrator service; vibration is off");
    return vibrator.get();
}
