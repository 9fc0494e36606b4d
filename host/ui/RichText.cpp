/*
 * Turns tagged text into styled runs in one pass over its bytes. Each opening bracket is tried as
 * a tag: an accepted one changes the parser's style state and adds no text, a refused one is kept
 * as ordinary characters. The style in force is read from the tops of the colour and size stacks
 * and from the bold counter whenever a character is added. Plain() joins the text of the same
 * parse, so both agree on what counts as a tag.
 */
#include "host/ui/RichText.h"

#include <cctype>
#include <map>
#include <optional>

namespace host {
namespace {

std::optional<Color> ParseHexColor(const std::string& hex) {
    // Checked first so that std::stoi() below meets only hex digits. An empty string passes here
    // and is refused by the switch.
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    auto channel = [&](std::size_t at, std::size_t width) {
        int value = std::stoi(hex.substr(at, width), nullptr, 16);
        // A single digit stands for itself twice: F gives 15 * 17 = 255, and 8 gives 136, the same
        // as 88.
        return width == 1 ? value * 17 / 255.0f : value / 255.0f;
    };
    switch (hex.size()) {
        case 3:
            return Color(channel(0, 1), channel(1, 1), channel(2, 1), 1.0f);
        case 4:
            return Color(channel(0, 1), channel(1, 1), channel(2, 1), channel(3, 1));
        case 6:
            return Color(channel(0, 2), channel(2, 2), channel(4, 2), 1.0f);
        case 8:
            return Color(channel(0, 2), channel(2, 2), channel(4, 2), channel(6, 2));
        default:
            return std::nullopt;
    }
}

std::optional<Color> ParseColor(std::string value) {
    // The length check keeps a lone quote from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return ParseHexColor(value.substr(1));
    static const std::map<std::string, Color> named = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    };
    auto it = named.find(value);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

std::optional<float> ParseSize(const std::string& value, float current) {
    if (value.empty()) return std::nullopt;
    bool percent = value.back() == '%';
    std::string number = percent ? value.substr(0, value.size() - 1) : value;
    try {
        std::size_t used = 0;
        float parsed = std::stof(number, &used);
        // Trailing characters, as in 48px, refuse the whole value. For a percentage, 150% of a
        // current 36 gives 54.
        if (used != number.size() || parsed <= 0.0f) return std::nullopt;
        return percent ? current * parsed / 100.0f : parsed;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Walks the text, keeping a stack of styles per tag kind.
class Parser {
public:
    explicit Parser(const TextStyle& base) : _base(base) {}

    std::vector<TextRun> Run(const std::string& text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                std::size_t close = text.find('>', i);
                // A refused tag costs only its opening bracket: the scan goes on with the next
                // character, so a real tag that begins inside the refused stretch is still found.
                if (close != std::string::npos && ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(text[i]);
            ++i;
        }
        return std::move(_runs);
    }

private:
    bool ApplyTag(const std::string& tag) {
        if (tag == "b") {
            ++_bold;
            return true;
        }
        if (tag == "/b") {
            // With no bold open, the tag is refused and so stays as text.
            if (_bold == 0) return false;
            --_bold;
            return true;
        }
        if (tag == "/color") return Pop(_colors);
        if (tag == "/size") return Pop(_sizes);
        if (tag.rfind("color=", 0) == 0) {
            std::optional<Color> color = ParseColor(tag.substr(6));
            if (!color) return false;
            color->a *= _base.color.a;
            _colors.push_back(*color);
            return true;
        }
        if (tag.rfind("size=", 0) == 0) {
            // Percentages compound when nested: 150% inside 36 gives 54, and 50% inside that gives
            // 27.
            std::optional<float> size = ParseSize(tag.substr(5), CurrentSize());
            if (!size) return false;
            _sizes.push_back(*size);
            return true;
        }
        return false;
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    float CurrentSize() const { return _sizes.empty() ? _base.size : _sizes.back(); }

    void Append(char c) {
        TextRun style{"", _colors.empty() ? _base.color : _colors.back(), _bold > 0 || _base.bold,
                      CurrentSize()};
        // Only a character starts a run, so a tag pair around nothing leaves none, and text
        // continues the previous run when the style is back to what it was.
        if (_runs.empty() || _runs.back().color != style.color || _runs.back().bold != style.bold ||
            _runs.back().size != style.size)
            _runs.push_back(style);
        _runs.back().text += c;
    }

    TextStyle _base;
    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0;
    std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> RichText::Parse(const std::string& text, const TextStyle& base) {
    return Parser(base).Run(text);
}

std::string RichText::Plain(const std::string& text) {
    std::string plain;
    for (const TextRun& run : Parse(text, TextStyle{})) plain += run.text;
    return plain;
}

}  // namespace host
