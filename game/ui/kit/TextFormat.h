#pragma once
// Composite formats of the interface texts: "{0}", "{1}" replaced by the arguments' texts.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

namespace Velmar::UI {

/// `pattern` with each "{i}" replaced by the i-th argument; other text, and a "{i}" with no
/// i-th argument, is kept as written.
std::string FormatText(const std::string& pattern, std::initializer_list<std::string> arguments);
/// What is wrong with `pattern` for `argumentCount` arguments: the first "{i}" that names no
/// argument ("{5}" with one, "{99999999999999999999}"); empty when every placeholder is filled.
std::optional<std::string> FormatProblem(const std::string& pattern, std::size_t argumentCount);
/// The shortest text that reads back as the same float ("50", "12.5", "33.333332").
std::string FloatText(float value);

}  // namespace Velmar::UI
