#pragma once
// Plays the game's vibration requests as a rumble of the first game controller that can
// rumble, while one is plugged in.  Without one the requests are only recorded, as before.
#include <SDL.h>

namespace host {

class Rumble {
public:
    /// Opens a controller if one is there and takes over Haptics' requests.
    Rumble();
    ~Rumble();
    Rumble(const Rumble&) = delete;
    Rumble& operator=(const Rumble&) = delete;

    /// Follows controllers being plugged in and out.
    void Handle(const SDL_Event& event);

private:
    void OpenFirst();
    void Close();
    void Play(Sint64 milliseconds);

    bool _initialised = false;
    SDL_GameController* _controller = nullptr;
};

}  // namespace host
