/*
 * Looks up a scene file's key name in a fixed table, then falls back to single letters and digits.
 */
#include "host/input/Keys.h"

#include <cctype>
#include <map>

namespace host::Keys {

int Named(const std::string& name) {
    static const std::map<std::string, int> named{
        {"Return", Return},
        {"Enter", Return},
        {"Space", Space},
        {"Escape", Escape},
        {"F11", F11},
        {"Right", Right},
        {"Left", Left},
        {"Down", Down},
        {"Up", Up},
        {"ControllerA", ControllerA},
        {"ControllerB", ControllerB},
        {"ControllerStart", ControllerStart},
    };
    // Table names are case-sensitive: "return" is unknown.
    if (auto it = named.find(name); it != named.end()) return it->second;
    // "R" and "r" both give 114, the code of the lower-case letter.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::tolower(static_cast<unsigned char>(name[0]));
    return -1;
}

}  // namespace host::Keys
