#pragma once
// The process-wide master volume of the game's sound.
namespace host {

class Audio {
public:
    /// 0 silent .. 1 full; clamped.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
};

}  // namespace host
