#include "host/render/GameWindow.h"

#include <algorithm>
#include <cstdlib>

namespace host {
namespace {

/// The design size scaled down (never up) to fit 90% of the desktop's usable area.
Vec2 FittedSize(const Vec2& designSize) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return designSize;
    float scale = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / designSize.x,
                            0.9f * static_cast<float>(usable.h) / designSize.y});
    return glm::max(glm::round(designSize * scale), Vec2(1.0f));
}

}  // namespace

bool DisplayNamed() {
    auto named = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, const Vec2& designSize,
                                             std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Vec2 size = FittedSize(designSize);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(size.x), static_cast<int>(size.y),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        whyNot = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    return std::unique_ptr<GameWindow>(new GameWindow(window, context));
}

GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vec2 GameWindow::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vec2 GameWindow::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace host
