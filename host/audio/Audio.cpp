#include "host/audio/Audio.h"

#include "host/math/Math.h"

namespace host {
namespace {
float masterVolume = 1.0f;
}

void Audio::SetMasterVolume(float volume) {
    masterVolume = Math::Clamp01(volume);
}

float Audio::MasterVolume() {
    return masterVolume;
}

}  // namespace host
