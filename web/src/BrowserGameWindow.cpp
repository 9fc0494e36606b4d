// The game's window in the browser: SDL's window is the page's canvas (#canvas), sized by the
// page's style sheet, with a WebGL 2 (OpenGL ES 3.0) context.  The drawing surface is the
// canvas's own pixel size (its CSS size times the device pixel ratio), which SDL sets on every
// resize of the page.
#include <emscripten/html5.h>

#include "host/render/GameWindow.h"

namespace host {

bool DisplayNamed() {
    return true;
}

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, const Vec2& designSize,
                                             const WindowPlacement&, std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         static_cast<int>(designSize.x), static_cast<int>(designSize.y),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        whyNot = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<GameWindow>(new GameWindow(window, context));
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 GameWindow::DrawableSize() const {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// The page is the whole screen already (and the installed app opens full screen): no icon of
// the window's own, no switching, no placement to keep.
bool GameWindow::SetIcon(const std::filesystem::path&) {
    return false;
}

bool GameWindow::Fullscreen() const {
    return false;
}

void GameWindow::ToggleFullscreen() {}

SDL_Rect GameWindow::CurrentRect() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {0, 0, width, height};
}

SDL_Rect GameWindow::WindowedRect() const {
    return CurrentRect();
}

Vec2 GameWindow::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace host
