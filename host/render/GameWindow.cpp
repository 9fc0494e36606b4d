/*
 * Opens the SDL window with its OpenGL 3.3 core context and decides where it goes: an explicit
 * size first, then a remembered rectangle that still fits the displays, then a size derived from
 * the design. GameWindow owns the window, the context and one use of SDL's video subsystem.
 * _windowed holds the rectangle to return to from full screen, so it stays meaningful while the
 * window itself covers the desktop.
 */
#include "host/render/GameWindow.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "host/prefs/Prefs.h"
#include "host/ui/Picture.h"

namespace host {
namespace {

constexpr int SmallestSide = 160;  // a remembered window smaller than this is not restored

/// Whether the rectangle's centre lies on one of the displays.
bool OnADisplay(const SDL_Rect& rect) {
    // Testing the centre allows a window partly off the edge. On a lone 1920 wide display, x =
    // 1900 with width 800 has its centre at 2300 and is rejected.
    SDL_Point centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && SDL_PointInRect(&centre, &bounds))
            return true;
    }
    return false;
}

/// The design size scaled down (never up) to fit 90% of the desktop's usable area.
Vec2 FittedSize(const Vec2& designSize) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return designSize;
    // A 1600x900 design on a usable 1280x720 gives min(1, 0.72, 0.72), so the window becomes
    // 1152x648.
    float scale = std::min({1.0f, 0.9f * static_cast<float>(usable.w) / designSize.x,
                            0.9f * static_cast<float>(usable.h) / designSize.y});
    // Rounding could reach 0 on an extreme design shape; a window needs at least one pixel each
    // way.
    return glm::max(glm::round(designSize * scale), Vec2(1.0f));
}

/// A window of that size in the middle of the first display's usable area.
SDL_Rect Centred(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    // The usable area need not start at 0, as with a panel on the left or top, so its origin is
    // added.
    return {usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width, height};
}

}  // namespace

// A variable that is set but empty counts as not set.
bool DisplayNamed() {
    auto named = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return named("DISPLAY") || named("WAYLAND_DISPLAY");
}

// All four keys or nothing: with one missing, rect stays unset and Open picks a size itself.
WindowPlacement WindowPlacement::FromPrefs(const Prefs& prefs) {
    WindowPlacement placement;
    const char* keys[] = {"WindowX", "WindowY", "WindowWidth", "WindowHeight"};
    for (const char* key : keys)
        if (!prefs.HasKey(key)) return placement;
    placement.rect = SDL_Rect{prefs.GetInt(keys[0]), prefs.GetInt(keys[1]), prefs.GetInt(keys[2]),
                              prefs.GetInt(keys[3])};
    return placement;
}

// Writes just the values that differ, so an unmoved window changes no preference. The fallback
// rect.x + 1 can never equal rect.x, so a key that is missing always compares as different and
// gets stored.
void WindowPlacement::Store(Prefs& prefs, const SDL_Rect& rect) {
    if (prefs.GetInt("WindowX", rect.x + 1) != rect.x) prefs.SetInt("WindowX", rect.x);
    if (prefs.GetInt("WindowY", rect.y + 1) != rect.y) prefs.SetInt("WindowY", rect.y);
    if (prefs.GetInt("WindowWidth", rect.w + 1) != rect.w) prefs.SetInt("WindowWidth", rect.w);
    if (prefs.GetInt("WindowHeight", rect.h + 1) != rect.h) prefs.SetInt("WindowHeight", rect.h);
}

// Returns null with whyNot set on failure, after undoing the steps that had succeeded. On success
// the GameWindow takes over the window, the context and the subsystem.
std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, const Vec2& designSize,
                                             const WindowPlacement& placement,
                                             std::string& whyNot) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Vec2 size = placement.size ? *placement.size : FittedSize(designSize);
    SDL_Rect rect = Centred(static_cast<int>(size.x), static_cast<int>(size.y));
    // An explicit size beats the remembered rectangle, which must also be large enough and have
    // its centre on a display that is connected now.
    if (!placement.size && placement.rect && placement.rect->w >= SmallestSide &&
        placement.rect->h >= SmallestSide && OnADisplay(*placement.rect))
        rect = *placement.rect;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(title.c_str(), rect.x, rect.y, rect.w, rect.h, flags);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        // Read before the clean-up calls, which could replace SDL's error text.
        whyNot = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Asks for buffer swaps in step with the display's refresh; the result is ignored, so the
    // window opens even where that is refused.
    SDL_GL_SetSwapInterval(1);
    std::unique_ptr<GameWindow> opened(new GameWindow(window, context));
    opened->_windowed = rect;  // where F11 comes back to when it opened full screen
    return opened;
}

bool GameWindow::SetIcon(const std::filesystem::path& png) {
    PictureRef picture;
    try {
        picture = Picture::Load(png.parent_path(), png.filename().string());
    } catch (const std::runtime_error&) {
        return false;
    }
    // The surface borrows the picture's pixels instead of copying them, so picture must outlive
    // it. The pitch is four bytes per pixel with no row padding.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<unsigned char*>(picture->rgba.data()), picture->width, picture->height, 32,
        picture->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(_window, surface);
    // SDL keeps its own copy of the icon, so the surface can go at once.
    SDL_FreeSurface(surface);
    return true;
}

bool GameWindow::Fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so testing for
    // non-zero recognises either kind of full screen.
    return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void GameWindow::ToggleFullscreen() {
    if (Fullscreen()) {
        // Full screen is left first, so that the size and position apply to the ordinary window.
        SDL_SetWindowFullscreen(_window, 0);
        SDL_SetWindowSize(_window, _windowed.w, _windowed.h);
        SDL_SetWindowPosition(_window, _windowed.x, _windowed.y);
    } else {
        // Taken before the switch; afterwards the window would report its full-screen rectangle.
        _windowed = CurrentRect();
        SDL_SetWindowFullscreen(_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
}

SDL_Rect GameWindow::CurrentRect() const {
    SDL_Rect rect;
    SDL_GetWindowPosition(_window, &rect.x, &rect.y);
    SDL_GetWindowSize(_window, &rect.w, &rect.h);
    return rect;
}

// The rectangle to remember between runs: in full screen it is the saved one, since the current
// one would just describe the desktop.
SDL_Rect GameWindow::WindowedRect() const {
    return Fullscreen() ? _windowed : CurrentRect();
}

// Reverse order of creation: the context belongs to the window, and both need the video subsystem.
GameWindow::~GameWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, which can exceed WindowSize on a high-density display: an 800x600 window at scale two
// draws 1600x1200.
Vec2 GameWindow::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

// In SDL's window coordinates, the units that SDL also uses for mouse positions.
Vec2 GameWindow::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace host
