/*
 * Fills and checks numbered placeholders in interface texts and turns floats into text. FormatText
 * and FormatProblem share PlaceholderAt, so both agree on what counts as a placeholder; they
 * differ only in keeping or reporting one that has no argument.
 */
#include "game/ui/kit/TextFormat.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace Velmar::UI {
namespace {

/// A placeholder "{digits}" that starts at `open`.
struct Placeholder {
    std::size_t close;                 ///< position of its "}"
    std::optional<std::size_t> index;  ///< empty when the number does not fit
};

// Needs `open` inside the pattern. Empty braces, a missing "}" and anything but digits between the
// braces are plain text, not a placeholder.
std::optional<Placeholder> PlaceholderAt(const std::string& pattern, std::size_t open) {
    if (pattern[open] != '{') return std::nullopt;
    std::size_t close = pattern.find('}', open);
    if (close == std::string::npos || close == open + 1) return std::nullopt;
    const char* first = pattern.data() + open + 1;
    const char* last = pattern.data() + close;
    if (std::string_view(first, static_cast<std::size_t>(last - first))
            .find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    std::size_t index = 0;
    auto [stop, error] = std::from_chars(first, last, index);
    // The digits are already checked, so this is a number too large for size_t. It stays a
    // placeholder without an index, which lets FormatProblem report it.
    if (error != std::errc() || stop != last) return Placeholder{close, std::nullopt};
    return Placeholder{close, index};
}

}  // namespace

std::string FormatText(const std::string& pattern, std::initializer_list<std::string> arguments) {
    std::vector<std::string> args(arguments);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::optional<Placeholder> placeholder = PlaceholderAt(pattern, i);
        if (placeholder && placeholder->index && *placeholder->index < args.size()) {
            out += args[*placeholder->index];
            // Jumps to the "}", and the loop's increment passes it. Inserted text is never
            // scanned, so an argument containing "{0}" stays literal: "{0}/{1}" with "3" and "10"
            // gives "3/10".
            i = placeholder->close;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

std::optional<std::string> FormatProblem(const std::string& pattern, std::size_t argumentCount) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::optional<Placeholder> placeholder = PlaceholderAt(pattern, i);
        if (!placeholder) continue;
        // Indices start at 0, so with one argument "{0}" passes and "{1}" is reported.
        if (!placeholder->index || *placeholder->index >= argumentCount)
            return pattern.substr(i, placeholder->close - i + 1) + " names no argument (there " +
                   (argumentCount == 1 ? "is 1" : "are " + std::to_string(argumentCount)) + ")";
        i = placeholder->close;
    }
    return std::nullopt;
}

std::string FloatText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end comes from result.ptr.
    return std::string(buffer, result.ptr);
#else
    // A library without floating-point to_chars (libc++ 13): the fewest digits that read back
    // as the same float, as to_chars gives.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // Nine significant digits bring back any finite float, and the limit also ends the loop
        // for NaN, which never equals itself. 12.5 stops at three digits.
        if (digits >= 9 || std::strtof(buffer, nullptr) == value) return buffer;
    }
#endif
}

}  // namespace Velmar::UI
