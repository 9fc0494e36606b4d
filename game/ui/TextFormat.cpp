/*
 * Builds interface texts in two independent steps: FloatText turns a number into text, and
 * FormatText puts such texts into a pattern.
 */
#include "ui/TextFormat.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Velmar::UI {

std::string FormatText(const std::string& pattern, std::initializer_list<std::string> arguments) {
    std::vector<std::string> args(arguments);
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::size_t close = pattern.find('}', i);
        if (pattern[i] == '{' && close != std::string::npos && close > i + 1) {
            std::string index = pattern.substr(i + 1, close - i - 1);
            // Only a run of digits counts as an index. In "{{0}" the first brace is copied as it
            // stands and the scan then finds "{0}".
            if (index.find_first_not_of("0123456789") == std::string::npos) {
                std::size_t n = std::stoul(index);
                if (n < args.size()) {
                    out += args[n];
                    // The loop's own increment steps past the brace, and inserted text is not
                    // scanned again.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string FloatText(float value) {
    char buffer[32];
#if defined(__cpp_lib_to_chars)
    // to_chars writes no terminating null, so the end pointer sets the length.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
#else
    // A library without floating-point to_chars (libc++ 13): the fewest digits that read back
    // as the same float, as to_chars gives.
    for (int digits = 1;; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        // Nine digits suffice for any float, and the limit also ends the loop for NaN, which never
        // equals itself.
        if (digits >= 9 || std::strtof(buffer, nullptr) == value) return buffer;
    }
#endif
}

}  // namespace Velmar::UI
