#pragma once
// Key codes of the world's key events: SDL key codes (printable keys are their lower-case ASCII
// codes, the others SDL's scancode-based values), and the game controller's buttons, which the
// window reports as keys of their own.  Scene files name keys ("Return", "Space", "Escape",
// "R", "Left", "ControllerA", ...).
#include <string>

namespace host::Keys {

constexpr int Backspace = 8;
constexpr int Return = '\r';
constexpr int KeypadEnter = 0x40000058;
constexpr int Escape = 27;
constexpr int Space = ' ';
constexpr int F11 = 0x40000044;
constexpr int Right = 0x4000004F;
constexpr int Left = 0x40000050;
constexpr int Down = 0x40000051;
constexpr int Up = 0x40000052;
/// Controller buttons: this base plus SDL's button number (A 0, B 1, X 2, Y 3, Back 4, Start 6).
constexpr int ControllerButton = 0x50000000;
constexpr int ControllerA = ControllerButton + 0;
constexpr int ControllerB = ControllerButton + 1;
constexpr int ControllerStart = ControllerButton + 6;

/// The code of a named key ("Return" or "Enter", "Space", "Escape", "Left", "Right", "Up",
/// "Down", "F11", "ControllerA", "ControllerB", "ControllerStart", or one letter or digit);
/// -1 for an unknown name.
int Named(const std::string& name);

}  // namespace host::Keys
