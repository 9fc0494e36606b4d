#pragma once
// Composite formats of the interface texts: "{0}", "{1}" replaced by the arguments' texts.
#include <initializer_list>
#include <string>

namespace Velmar::UI {

/// `pattern` with each "{i}" replaced by the i-th argument; other text is kept as written.
std::string FormatText(const std::string& pattern, std::initializer_list<std::string> arguments);
/// The shortest text that reads back as the same float ("50", "12.5", "33.333332").
std::string FloatText(float value);

}  // namespace Velmar::UI
