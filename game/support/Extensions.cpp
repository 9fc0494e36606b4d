/*
 * Implements the non-template helpers of Extensions. The text functions rest on the file-local
 * helpers above them, with UppercaseWords finding word starts and UppercaseAt decoding and
 * re-encoding the letter there. The random helpers all draw from host::Random, so each call
 * affects later draws elsewhere. The texture helpers copy pixels through a temporary render target
 * and change the active target while they work.
 */
#include "game/support/Extensions.h"

#include <cmath>
#include <cstdio>

#include "host/core/Log.h"
#include "host/graphics/Gizmos.h"
#include "host/graphics/RenderTarget.h"
#include "host/scene/World.h"

namespace {

std::string TwoDigits(long long value) {
    // Room for the longest long long, 20 characters with its sign, plus the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains `from` is not
    // expanded again. `from` must not be empty, or the loop would not advance past its own
    // insertions.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

/// The upper-case form of a lower-case Latin or Cyrillic letter, else the code point itself.
/// Every mapped pair has the same UTF-8 length.
char32_t UpperLetter(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    // 0xF7 is the division sign, not a letter. 0xFF (ÿ) stays as it is because its capital is not
    // 0x20 below it.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // Latin-1 letters
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;             // а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;             // ѐ..џ
    return c;
}

/// Upper-cases the code point starting at `text[at]` in place; returns its length in bytes.
std::size_t UppercaseAt(std::string& text, std::size_t at) {
    unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        text[at] = static_cast<char>(UpperLetter(lead));
        return 1;
    }
    // The length test comes before the second byte is read, so a lead byte at the very end of the
    // text is left alone.
    bool twoBytes = (lead & 0xE0) == 0xC0 && at + 1 < text.size() &&
                    (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80;
    if (!twoBytes) return 1;  // longer sequences hold no letters we map; stray bytes stay
    // Joins five bits of the lead byte with six of the next. For я, D1 8F gives 0x44F, whose
    // capital 0x42F is written back as D0 AF, so both bytes may change.
    char32_t c = (char32_t(lead & 0x1F) << 6) | char32_t(text[at + 1] & 0x3F);
    char32_t upper = UpperLetter(c);
    text[at] = static_cast<char>(0xC0 | (upper >> 6));
    text[at + 1] = static_cast<char>(0x80 | (upper & 0x3F));
    return 2;
}

}  // namespace

// Only the minutes and seconds are padded: 93784 seconds give 1:2:03:04, and 65 seconds give 1:05.
std::string Extensions::FormatedDateTime(std::chrono::seconds span, const std::string& spliter) {
    long long total = span.count();
    long long days = total / 86400;
    long long hours = total / 3600 % 24;
    long long minutes = total / 60 % 60;
    long long seconds = total % 60;
    const std::string& s = spliter;
    if (days != 0)
        return std::to_string(days) + s + std::to_string(hours) + s + TwoDigits(minutes) + s +
               TwoDigits(seconds);
    if (hours != 0) return std::to_string(hours) + s + TwoDigits(minutes) + s + TwoDigits(seconds);
    return std::to_string(minutes) + s + TwoDigits(seconds);
}

std::string Extensions::DeclOfNum(long long number, const std::string& title1,
                                  const std::string& title2, const std::string& title5,
                                  const std::string& format) {
    // Negating in unsigned arithmetic keeps the most negative long long from overflowing.
    unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number)
                                              : static_cast<unsigned long long>(number);
    const std::string* title = &title5;
    unsigned long long lastTwo = magnitude % 100;
    unsigned long long last = magnitude % 10;
    // Endings 5 to 19 keep title5 whatever the last digit, so 11 and 112 take title5, while 21
    // takes title1 and 103 takes title2.
    if (lastTwo < 5 || lastTwo > 19) {
        if (last == 1) title = &title1;
        if (last >= 2 && last <= 4) title = &title2;
    }
    // The number keeps its sign here. {0} is filled before {1}, so braces inside the chosen title
    // are not expanded.
    return ReplaceAll(ReplaceAll(format, "{0}", std::to_string(number)), "{1}", *title);
}

std::string Extensions::UppercaseWords(const std::string& text) {
    std::string result = text;
    bool wordStart = true;
    for (std::size_t at = 0; at < result.size();) {
        char current = result[at];
        // Inside a word a step of one byte is enough, because the bytes of a multi-byte UTF-8
        // character are all 0x80 or above and cannot match a space.
        at += wordStart ? UppercaseAt(result, at) : 1;
        wordStart = current == ' ';
    }
    return result;
}

std::string Extensions::Remove(const std::string& text, const std::string& part) {
    std::size_t at = text.find(part);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + text.substr(at + part.size());
}

long long Extensions::InSeconds(std::chrono::system_clock::time_point dateTime) {
    constexpr long long SecondsFromYearOneToUnixEpoch = 62135596800LL;
    // Rounds down rather than towards zero, so half a second before the Unix epoch counts as -1,
    // not 0.
    auto sinceEpoch = std::chrono::floor<std::chrono::seconds>(dateTime.time_since_epoch());
    return sinceEpoch.count() + SecondsFromYearOneToUnixEpoch;
}

int Extensions::RandomRangeWithout(int min, int max, int exclusion) {
    if (exclusion < min || exclusion >= max) return host::Random::Range(min, max);
    // Here the exclusion lies inside the range, so a range of one value has nothing else to offer.
    if (max - min < 2) return min;
    // Draws from a range one shorter, then moves results at or above the exclusion up by one. For
    // 0 to 5 without 2, draws 0, 1, 2, 3 become 0, 1, 3, 4, all equally likely.
    int r = host::Random::Range(min, max - 1);
    return r >= exclusion ? r + 1 : r;
}

host::Color Extensions::RandomColor() {
    float red = host::Random::Value();
    float green = host::Random::Value();
    float blue = host::Random::Value();
    return {red, green, blue, 1.0f};
}

bool Extensions::RandomBool(float probability) {
    return host::Random::Value() < host::Math::Clamp01(probability);
}

int Extensions::RandomSign(float probability) {
    return RandomBool(probability) ? 1 : -1;
}

host::Color Extensions::WithAlpha(host::Color color, float alpha) {
    color.a = alpha;
    return color;
}

bool Extensions::Contains(int layerMask, int layer) {
    // Shifting a 32-bit value by a negative amount or by 32 and more is undefined, so such layers
    // are turned away first.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(layerMask) >> layer & 1u) != 0;
}

void Extensions::SetToParent(host::Node& node, host::Node* parent) {
    node.SetParent(parent);
    // The reset follows the move because local values are relative to the new parent. The scale is
    // not reset here.
    node.SetLocalPosition(host::Vec3(0.0f));
    node.SetLocalRotation(host::Quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void Extensions::DestroyAllChild(host::Node& node) {
    host::World* world = node.GetWorld();
    if (!world) return;
    // Counting upwards relies on Destroy being deferred: if children left the list at once, every
    // second one would be skipped.
    for (int i = 0; i < node.ChildCount(); ++i) world->Destroy(node.Child(i));
}

int Extensions::GetParentsCount(const host::Node& node) {
    int count = 0;
    for (const host::Node* parent = node.Parent(); parent; parent = parent->Parent()) ++count;
    return count;
}

host::Texture Extensions::MyResize(const host::Texture& texture, int newWidth, int newHeight) {
    if (newWidth < 1 || newHeight < 1)
        throw std::invalid_argument("MyResize: the new size must be at least 1 x 1");
    int width = texture.Width();
    int height = texture.Height();
    float aspect = static_cast<float>(newWidth) / static_cast<float>(newHeight);
    int cropX = 0, cropY = 0, cropWidth = width, cropHeight = height;
    // Compares the target's shape with the source to pick the side to trim. A 200 x 100 source
    // resized to 50 x 50 has aspect 1, so the middle 100 columns are kept, starting at x = 50. The
    // lower limit of 1 stops extreme shapes from giving an empty crop.
    if (aspect * static_cast<float>(height) < static_cast<float>(width)) {
        cropWidth = std::max(1, static_cast<int>(aspect * static_cast<float>(height)));
        cropX = (width - cropWidth) / 2;
    } else {
        cropHeight = std::max(1, static_cast<int>(static_cast<float>(width) / aspect));
        cropY = (height - cropHeight) / 2;
    }
    host::Texture cropped(cropWidth, cropHeight);
    cropped.SetPixels(0, 0, cropWidth, cropHeight,
                      texture.GetPixels(cropX, cropY, cropWidth, cropHeight));
    cropped.Apply();
    cropped.filterMode = host::FilterMode::Point;

    host::RenderTarget target(newWidth, newHeight);
    host::RenderTarget::SetActive(&target);
    target.Blit(cropped);
    host::Texture result(newWidth, newHeight);
    target.ReadPixels(0, 0, newWidth, newHeight, result, 0, 0);
    result.Apply();
    host::RenderTarget::SetActive(nullptr);
    return result;
}

host::Texture Extensions::CreateReadableTexture(const host::Sprite& sprite) {
    if (!sprite.texture)
        throw std::invalid_argument("CreateReadableTexture: the sprite has no texture");
    const host::Texture& source = *sprite.texture;
    host::RenderTarget target(source.Width(), source.Height());
    target.Blit(source);
    // Remembers the caller's active target so that it can be put back once the pixels are read.
    host::RenderTarget* previous = host::RenderTarget::Active();
    host::RenderTarget::SetActive(&target);
    // The casts drop any fraction of the sprite's rectangle.
    int width = static_cast<int>(sprite.rectSize.x);
    int height = static_cast<int>(sprite.rectSize.y);
    host::Texture readable(width, height);
    target.ReadPixels(static_cast<int>(sprite.rectPosition.x),
                      static_cast<int>(sprite.rectPosition.y), width, height, readable, 0, 0);
    readable.Apply();
    host::RenderTarget::SetActive(previous);
    return readable;
}

void Extensions::DrawLine(const host::Vec3& from, const host::Vec3& to, float width) {
    // Rounds up to the number of parallel lines to draw. Widths of 0 or less draw nothing, and
    // widths up to 1 take the plain line, which needs no camera.
    int count = static_cast<int>(std::ceil(width));
    if (count <= 0) return;
    if (count == 1) {
        host::Gizmos::DrawLine(from, to);
        return;
    }
    host::Camera* camera = host::Gizmos::DrawingCamera();
    if (!camera) {
        host::Log::Error("Camera.current is null");
        return;
    }
    host::Vec3 a = camera->WorldToScreenPoint(from);
    host::Vec3 b = camera->WorldToScreenPoint(to);
    // Normalising a zero vector would give not-a-number, so coinciding points get a zero direction
    // and therefore no offset.
    host::Vec3 direction = b == a ? host::Vec3(0.0f) : glm::normalize(b - a);
    host::Vec3 offset = glm::cross(direction, host::Math::Forward) * 0.99f * width;
    for (int i = 0; i < count; ++i) {
        // Spreads the lines evenly from -0.5 to 0.5 of the offset. At least two lines remain here,
        // so the divisor is never zero; with three, the factors are -0.5, 0 and 0.5.
        host::Vec3 shift = offset * (static_cast<float>(i) / static_cast<float>(count - 1) - 0.5f);
        host::Gizmos::DrawLine(camera->ScreenToWorldPoint(a + shift),
                               camera->ScreenToWorldPoint(b + shift));
    }
}
