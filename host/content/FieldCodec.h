#pragma once
// How one field type is read from a scene file, written back and copied into an instance.
// Add a specialisation of FieldCodec<T> for a new field type.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Node.h"
#include "host/scene/Object.h"

namespace host {

/// A scene or template file failed to load; the message names the file, node and field.
class SceneLoadError : public std::runtime_error {
public:
    explicit SceneLoadError(const std::string& message) : std::runtime_error(message) {}
};

/// What a field reader may ask of the file being loaded.
struct LoadContext {
    std::string file;
    std::string node;
    std::string field;
    /// The node of this file with that id, or nullptr.
    std::function<Node*(const std::string& id)> findNode;
    /// The root of a template file (loaded once, then shared); throws SceneLoadError.
    std::function<Node*(const std::string& path)> loadTemplate;
    /// Runs `fixup` once every node of the file exists (references may point forward).
    std::function<void(std::function<void(LoadContext&)>)> defer;

    /// Throws a SceneLoadError naming file, node and field.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string where = file;
        if (!node.empty()) where += ": node '" + node + "'";
        if (!field.empty()) where += ": field '" + field + "'";
        throw SceneLoadError(where + ": " + what);
    }
};

/// Original object → its copy, while a subtree is being copied: pairs added in any order,
/// then sorted once by `Seal` before the first lookup.
struct CloneMap {
    std::vector<std::pair<const Object*, Object*>> copies;

    void Add(const Object* original, Object* copy) { copies.emplace_back(original, copy); }
    void Seal() { std::sort(copies.begin(), copies.end()); }
    /// The copy of `original`, or nullptr when it is outside the copied subtree.
    Object* Find(const Object* original) const {
        auto it =
            std::lower_bound(copies.begin(), copies.end(), original,
                             [](const auto& pair, const Object* key) { return pair.first < key; });
        return it != copies.end() && it->first == original ? it->second : nullptr;
    }

    template <class T>
    T* Remap(T* original) const {
        Object* copy = Find(Ref<T>::AsObject(original));
        if (!copy) return original;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(copy);
        else
            return dynamic_cast<T*>(copy);
    }
};

template <class T, class Enable = void>
struct FieldCodec;

namespace detail {
inline std::string JsonKind(const nlohmann::json& value) {
    return value.type_name();
}
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static void Read(const nlohmann::json& v, bool& out, LoadContext& c) {
        if (!v.is_boolean()) c.Fail("expected true or false, got " + detail::JsonKind(v));
        out = v.get<bool>();
    }
    static nlohmann::json Write(bool in) { return in; }
    static void Copy(bool& dst, bool src, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& c) {
        if (!v.is_number_integer()) c.Fail("expected a whole number, got " + detail::JsonKind(v));
        out = v.get<T>();
    }
    static nlohmann::json Write(T in) { return in; }
    static void Copy(T& dst, T src, const CloneMap&) { dst = src; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& c) {
        if (!v.is_number()) c.Fail("expected a number, got " + detail::JsonKind(v));
        out = v.get<T>();
    }
    static nlohmann::json Write(T in) { return in; }
    static void Copy(T& dst, T src, const CloneMap&) { dst = src; }
};

/// Names of an enum's values in order, for scene files: specialise with
/// `static constexpr const char* names[] = {"Box", "Sphere"};`.
template <class T>
struct EnumNames;

/// Enums are stored as their underlying number, or as a name where EnumNames lists them.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& v, T& out, LoadContext& c) {
        if constexpr (requires { EnumNames<T>::names; }) {
            if (v.is_string()) {
                int index = 0;
                for (const char* name : EnumNames<T>::names) {
                    if (v.get<std::string>() == name) {
                        out = static_cast<T>(index);
                        return;
                    }
                    ++index;
                }
                c.Fail("unknown value '" + v.get<std::string>() + "'");
            }
        }
        if (!v.is_number_integer()) c.Fail("expected a whole number, got " + detail::JsonKind(v));
        out = static_cast<T>(v.get<std::underlying_type_t<T>>());
    }
    static nlohmann::json Write(T in) { return static_cast<std::underlying_type_t<T>>(in); }
    static void Copy(T& dst, T src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& v, std::string& out, LoadContext& c) {
        if (!v.is_string()) c.Fail("expected a string, got " + detail::JsonKind(v));
        out = v.get<std::string>();
    }
    static nlohmann::json Write(const std::string& in) { return in; }
    static void Copy(std::string& dst, const std::string& src, const CloneMap&) { dst = src; }
};

/// Vectors as arrays of 2, 3 or 4 numbers.
template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const nlohmann::json& v, V& out, LoadContext& c) {
        if (!v.is_array() || v.size() != N)
            c.Fail("expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!v[i].is_number()) c.Fail("expected an array of " + std::to_string(N) + " numbers");
            out[i] = v[i].get<float>();
        }
    }
    static nlohmann::json Write(const V& in) {
        nlohmann::json out = nlohmann::json::array();
        for (int i = 0; i < N; ++i) out.push_back(in[i]);
        return out;
    }
    static void Copy(V& dst, const V& src, const CloneMap&) { dst = src; }
};

/// Rotations as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static void Read(const nlohmann::json& v, Quat& out, LoadContext& c) {
        Vec3 euler;
        FieldCodec<Vec3>::Read(v, euler, c);
        out = Math::Euler(euler);
    }
    static nlohmann::json Write(const Quat& in) {
        return FieldCodec<Vec3>::Write(Math::ToEuler(in));
    }
    static void Copy(Quat& dst, const Quat& src, const CloneMap&) { dst = src; }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const nlohmann::json& v, std::vector<E>& out, LoadContext& c) {
        if (!v.is_array()) c.Fail("expected an array, got " + detail::JsonKind(v));
        out.clear();
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) out.emplace_back();
        // Elements are read in place once the vector has its final size: references defer
        // their resolution and keep the element's address.
        for (std::size_t i = 0; i < v.size(); ++i) FieldCodec<E>::Read(v[i], out[i], c);
    }
    static nlohmann::json Write(const std::vector<E>& in) {
        nlohmann::json out = nlohmann::json::array();
        for (const E& e : in) out.push_back(FieldCodec<E>::Write(e));
        return out;
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, const CloneMap& map) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<E>::Copy(dst[i], src[i], map);
    }
};

/// References: null, {"ref": "node id"} (a node of the same file, or its component of the
/// field's type) or {"template": "path/in/content.json"} (a template file's root).
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& v, Ref<T>& out, LoadContext& c) {
        out.Reset();
        if (v.is_null()) return;
        if (!v.is_object() || v.size() != 1 || !(v.contains("ref") || v.contains("template")) ||
            !v.begin().value().is_string())
            c.Fail("expected null, {\"ref\": id} or {\"template\": path}");
        std::string target = v.begin().value().get<std::string>();
        if (v.contains("template")) {
            out = Pick(c.loadTemplate(target), "template '" + target + "'", c);
            return;
        }
        c.defer([&out, target](LoadContext& later) {
            Node* node = later.findNode(target);
            if (!node) later.Fail("reference '" + target + "' leads nowhere");
            out = Pick(node, "node '" + target + "'", later);
        });
    }
    static nlohmann::json Write(const Ref<T>& in) {
        if (!in) return nullptr;
        const Node* node = nullptr;
        if constexpr (std::is_same_v<T, Node>)
            node = in.Get();
        else if (auto* behaviour = dynamic_cast<const Behaviour*>(Ref<T>::AsObject(in.Get())))
            node = &behaviour->GetNode();
        return node ? nlohmann::json{{"ref", node->name}} : nlohmann::json(nullptr);
    }
    static void Copy(Ref<T>& dst, const Ref<T>& src, const CloneMap& map) {
        dst = map.Remap(src.Get());
    }

private:
    static T* Pick(Node* node, const std::string& what, LoadContext& c) {
        if constexpr (std::is_same_v<T, Node>) {
            return node;
        } else {
            T* component = node->GetComponent<T>();
            if (!component) c.Fail(what + " has no component of the field's type");
            return component;
        }
    }
};

}  // namespace host
