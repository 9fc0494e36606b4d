/*
 * Vibration requests arrive through a callback given to Haptics and go to the one controller held
 * in _controller, which Handle replaces as devices come and go; with none open, a request does
 * nothing.
 */
#include "host/render/Rumble.h"

#include <algorithm>

#include "host/services/Haptics.h"

namespace host {

Rumble::Rumble() {
    _initialised = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_initialised) return;
    OpenFirst();
    Haptics::SetDevice([this](std::int64_t milliseconds) { Play(milliseconds); });
}

Rumble::~Rumble() {
    if (!_initialised) return;
    // The callback captures this, so it is withdrawn before the object goes.
    Haptics::SetDevice(nullptr);
    Close();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Rumble::Handle(const SDL_Event& event) {
    if (!_initialised) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED && !_controller) OpenFirst();
    // On removal, `which` is an instance id, so losing another pad leaves the open one alone.
    if (event.type == SDL_CONTROLLERDEVICEREMOVED && _controller &&
        event.cdevice.which == SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(_controller))) {
        Close();
        OpenFirst();
    }
}

void Rumble::OpenFirst() {
    for (int i = 0; i < SDL_NumJoysticks() && !_controller; ++i) {
        if (!SDL_IsGameController(i)) continue;
        _controller = SDL_GameControllerOpen(i);
        // Close nulls _controller, so the search goes on.
        if (_controller && !SDL_GameControllerHasRumble(_controller)) Close();
    }
}

void Rumble::Close() {
    if (_controller) SDL_GameControllerClose(_controller);
    _controller = nullptr;
}

void Rumble::Play(Sint64 milliseconds) {
    if (!_controller || milliseconds <= 0) return;
    // Capped at ten seconds: 25000 becomes 10000.
    auto duration = static_cast<Uint32>(std::min<Sint64>(milliseconds, 10000));
    SDL_GameControllerRumble(_controller, 0xC000, 0xC000, duration);
}

}  // namespace host
