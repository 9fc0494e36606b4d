/*
 * Passes a vibration time to the phone's vibrator service, which is looked up once and then
 * reused, if the haptics switch is on.
 */
#include "game/services/VibratorWrapper.h"

#include <cstdint>

#include "host/core/Log.h"
#include "host/services/Haptics.h"

void VibratorWrapper::Vibrate(long time) {
    if (!host::Haptics::Enabled()) return;
    if (host::JavaObject* service = Vibrator())
        service->Call("vibrate", {static_cast<std::int64_t>(time)});
}

host::JavaObject* VibratorWrapper::Vibrator() {
    if (_lookedUp) return vibrator.get();
    // Set before the lookup, so a failed one is not repeated: later calls return null at once and
    // the warning is logged once.
    _lookedUp = true;
    auto player = host::JavaBridge::Current().FindClass(host::JavaBridge::PlayerClass);
    auto activity = player ? player->GetStatic("currentActivity") : nullptr;
    vibrator =
        activity ? activity->CallObject("getSystemService", {std::string("vibrator")}) : nullptr;
    if (!vibrator) host::Log::Warning("VibratorWrapper: no vibrator service; vibration is off");
    return vibrator.get();
}
