#pragma once
// The haptics layer: vibration requests of a number of milliseconds, recorded and logged
// (a device rumble takes them over where the platform has one), and the process-wide switch
// that allows or forbids vibration.  The record keeps the last MaxKeptRequests requests, so a
// long play does not grow it (the game asks for a few hundred vibrations a level).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace host {

class Haptics {
public:
    static constexpr std::size_t MaxKeptRequests = 256;

    /// The process-wide switch, on at launch; callers that vibrate check it first.
    static bool Enabled();
    static void SetEnabled(bool enabled);

    using Device = std::function<void(std::int64_t milliseconds)>;
    /// Installs what plays the requests (a rumble); empty: requests are only recorded and logged.
    static void SetDevice(Device device);

    /// Requests one vibration of `milliseconds`.
    static void Vibrate(std::int64_t milliseconds);
    /// Durations of the last MaxKeptRequests requests of this run in milliseconds, oldest first.
    static const std::vector<std::int64_t>& Requests();
    static void ClearRequests();
};

}  // namespace host
