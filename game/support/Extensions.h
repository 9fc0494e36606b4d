#pragma once
// Small helpers shared across the game: node activation, vector and colour shorthands, random
// choices, text formatting, texture copying and a thick gizmo line.
#include <chrono>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/Random.h"
#include "host/graphics/Sprite.h"
#include "host/graphics/Texture.h"
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/ui/RectTransform.h"

class Extensions {
public:
    // Text.
    /// "d:h:mm:ss" from one whole day, "h:mm:ss" from one whole hour, else "m:ss".
    static std::string FormatedDateTime(std::chrono::seconds span,
                                        const std::string& spliter = ":");
    /// The noun form for a count in the one / few / many scheme, put into `format` as {0} {1}.
    /// A negative count takes the form of its magnitude.
    static std::string DeclOfNum(long long number, const std::string& title1,
                                 const std::string& title2, const std::string& title5,
                                 const std::string& format = "{0} {1}");
    /// Upper-cases the first letter and every letter right after a space (UTF-8; Latin and
    /// Cyrillic letters).
    static std::string UppercaseWords(const std::string& text);
    /// `text` without the first occurrence of `part`.
    static std::string Remove(const std::string& text, const std::string& part);
    /// Whole seconds since midnight of 1 January of year 1.
    static long long InSeconds(std::chrono::system_clock::time_point dateTime);
    /// "[ a, b, c ]"; each element written with operator<<.
    template <class T>
    static std::string Print(const std::vector<T>& list);

    // Random choices (shared generator).
    /// Uniform in [min, max) other than `exclusion`; `min` when nothing else is left.
    static int RandomRangeWithout(int min, int max, int exclusion);
    /// -1 for an empty list, else a uniform index other than `exclusion`.
    template <class T>
    static int GetRandomIndexWithout(const std::vector<T>& list, int exclusion = -1);
    /// -1 for an empty list, else a uniform index.
    template <class T>
    static int GetRandomIndex(const std::vector<T>& list);
    /// A uniformly chosen element; throws std::out_of_range for an empty list.
    template <class T>
    static const T& GetRandom(const std::vector<T>& list);
    /// In-place Fisher–Yates shuffle with its own clock-seeded generator.
    template <class T>
    static void Shuffle(std::vector<T>& list);
    static host::Color RandomColor();
    /// True with `probability`, clamped to [0, 1].
    static bool RandomBool(float probability = 0.5f);
    /// 1 with `probability`, else -1.
    static int RandomSign(float probability = 0.5f);

    // Colours, vectors, arrays, layers.
    static host::Color WithAlpha(host::Color color, float alpha);
    static host::Vec2 Abs(const host::Vec2& v) { return glm::abs(v); }
    static host::Vec3 Abs(const host::Vec3& v) { return glm::abs(v); }
    static glm::ivec2 FloorToInt(const host::Vec2& v) { return glm::ivec2(glm::floor(v)); }
    static glm::ivec3 FloorToInt(const host::Vec3& v) { return glm::ivec3(glm::floor(v)); }
    static glm::ivec2 CeilToInt(const host::Vec2& v) { return glm::ivec2(glm::ceil(v)); }
    static glm::ivec3 CeilToInt(const host::Vec3& v) { return glm::ivec3(glm::ceil(v)); }
    /// Halves round away from zero.
    static glm::ivec2 RoundToInt(const host::Vec2& v) { return glm::ivec2(glm::round(v)); }
    static glm::ivec3 RoundToInt(const host::Vec3& v) { return glm::ivec3(glm::round(v)); }
    static host::Vec3 WithX(host::Vec3 v, float x) { return {x, v.y, v.z}; }
    static host::Vec3 WithY(host::Vec3 v, float y) { return {v.x, y, v.z}; }
    static host::Vec3 WithZ(host::Vec3 v, float z) { return {v.x, v.y, z}; }
    template <class T>
    static void Populate(std::vector<T>& array, const T& value) {
        array.assign(array.size(), value);
    }
    /// Whether the layer's bit is set in the mask (false for layers outside 0..31).
    static bool Contains(int layerMask, int layer);

    // Nodes.
    static void SetActive(host::Node& node) { node.SetActive(true); }
    static void SetInactive(host::Node& node) { node.SetActive(false); }
    static void SetActive(host::Behaviour& component) { component.GetNode().SetActive(true); }
    static void SetInactive(host::Behaviour& component) { component.GetNode().SetActive(false); }
    /// Moves `node` under `parent` and resets its local position and rotation.
    static void SetToParent(host::Node& node, host::Node* parent);
    /// Destroys every child node at the end of the frame.
    static void DestroyAllChild(host::Node& node);
    /// Number of ancestors (0 for a root).
    static int GetParentsCount(const host::Node& node);

    // Interface rectangles.
    /// The component's rect transform, or nullptr.
    static host::RectTransform* GetRectTransform(const host::Behaviour& component) {
        return component.GetComponent<host::RectTransform>();
    }
    /// Lower-left offset x = value.
    static host::RectTransform& SetLeft(host::RectTransform& rect, float value) {
        return rect.SetLeft(value);
    }
    /// Upper-right offset x = -value.
    static host::RectTransform& SetRight(host::RectTransform& rect, float value) {
        return rect.SetRight(value);
    }
    /// Upper-right offset y = -value.
    static host::RectTransform& SetTop(host::RectTransform& rect, float value) {
        return rect.SetTop(value);
    }
    /// Lower-left offset y = value.
    static host::RectTransform& SetBottom(host::RectTransform& rect, float value) {
        return rect.SetBottom(value);
    }

    // Textures.
    /// A newWidth × newHeight copy, cropped to the centre at the target's aspect ratio and
    /// scaled with point sampling; throws std::invalid_argument for a size below 1.
    static host::Texture MyResize(const host::Texture& texture, int newWidth, int newHeight);
    /// The sprite's rectangle of its texture, copied into a texture of its own.
    static host::Texture CreateReadableTexture(const host::Sprite& sprite);

    // Gizmos.
    /// A gizmo line about `width` pixels thick on the drawing camera's screen.
    static void DrawLine(const host::Vec3& from, const host::Vec3& to, float width = 0.0f);
};

template <class T>
std::string Extensions::Print(const std::vector<T>& list) {
    std::ostringstream text;
    text << "[ ";
    for (std::size_t i = 0; i < list.size(); ++i) text << (i ? ", " : "") << list[i];
    text << " ]";
    return text.str();
}

template <class T>
int Extensions::GetRandomIndexWithout(const std::vector<T>& list, int exclusion) {
    if (list.empty()) return -1;
    return RandomRangeWithout(0, static_cast<int>(list.size()), exclusion);
}

template <class T>
int Extensions::GetRandomIndex(const std::vector<T>& list) {
    if (list.empty()) return -1;
    return host::Random::Range(0, static_cast<int>(list.size()));
}

template <class T>
const T& Extensions::GetRandom(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("GetRandom: the list is empty");
    return list[static_cast<std::size_t>(GetRandomIndex(list))];
}

template <class T>
void Extensions::Shuffle(std::vector<T>& list) {
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    for (std::size_t n = list.size(); n > 1; --n) {
        std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(generator);
        std::swap(list[k], list[n - 1]);
    }
}
