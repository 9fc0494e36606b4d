#pragma once
// The component registry: type names → factories and the fields a scene file may set.
//
//   class Movement : public host::Behaviour {
//   public:
//       template <class B> static void Reflect(B& t) { t.Field("_speedMove",
//       &Movement::_speedMove); }
//   private:
//       float _speedMove = 1;
//   };
//   HOST_COMPONENT(Movement, "Movement")      // in Movement.cpp
//
// A derived type's Reflect calls its base's Reflect first.  Field types are read and copied by
// FieldCodec (FieldCodec.h); plain structs with a static Reflect are read member by member.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "host/content/FieldCodec.h"
#include "host/scene/Behaviour.h"

namespace host {

/// Field flags a type's Reflect may give.
enum FieldFlags : unsigned {
    FieldNone = 0,
    FieldReadOnly = 1u << 0,  ///< shown read-only in tools; still stored and loaded
};

template <class C>
struct FieldOf {
    std::string name;
    unsigned flags = FieldNone;
    std::function<void(C&, const nlohmann::json&, LoadContext&)> read;
    std::function<nlohmann::json(const C&)> write;
    std::function<void(C&, const C&, const CloneMap&)> copy;
};

/// Collects the fields of C; passed to C::Reflect.
template <class C>
class Fields {
public:
    template <class F, class Owner>
    Fields& Field(const std::string& name, F Owner::*member, unsigned flags = FieldNone) {
        FieldOf<C> field;
        field.name = name;
        field.flags = flags;
        field.read = [member](C& c, const nlohmann::json& value, LoadContext& context) {
            FieldCodec<F>::Read(value, static_cast<Owner&>(c).*member, context);
        };
        field.write = [member](const C& c) {
            return FieldCodec<F>::Write(static_cast<const Owner&>(c).*member);
        };
        field.copy = [member](C& dst, const C& src, const CloneMap& map) {
            FieldCodec<F>::Copy(static_cast<Owner&>(dst).*member,
                                static_cast<const Owner&>(src).*member, map);
        };
        list.push_back(std::move(field));
        return *this;
    }

    const FieldOf<C>* Find(const std::string& name) const {
        for (const auto& field : list)
            if (field.name == name) return &field;
        return nullptr;
    }

    std::vector<FieldOf<C>> list;
};

struct TypeInfo {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Behaviour>()> create;
    Fields<Behaviour> fields;
};

class Registry {
public:
    /// Registers T under `name`; call through HOST_COMPONENT.
    template <class T>
    static bool Add(const std::string& name) {
        Fields<T> own;
        if constexpr (requires { T::Reflect(own); }) T::Reflect(own);
        TypeInfo info{name,
                      typeid(T),
                      []() -> std::unique_ptr<Behaviour> { return Behaviour::Make<T>(); },
                      {}};
        for (auto& field : own.list) info.fields.list.push_back(Erase<T>(field));
        Behaviour::TriggerListeningOf<T>();  // its trigger interest is known from the start
        Insert(std::move(info));
        return true;
    }

    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Find(const std::type_info& type);
    static std::vector<std::string> Names();
    /// Sets registered fields from a JSON object as a scene file would (no references);
    /// throws SceneLoadError for an unknown field or a value of the wrong type.
    static void Apply(Behaviour& behaviour, const nlohmann::json& fields);

private:
    static void Insert(TypeInfo info);

    template <class T>
    static FieldOf<Behaviour> Erase(const FieldOf<T>& field) {
        FieldOf<Behaviour> erased;
        erased.name = field.name;
        erased.flags = field.flags;
        erased.read = [read = field.read](Behaviour& b, const nlohmann::json& v, LoadContext& c) {
            read(static_cast<T&>(b), v, c);
        };
        erased.write = [write = field.write](const Behaviour& b) {
            return write(static_cast<const T&>(b));
        };
        erased.copy = [copy = field.copy](Behaviour& d, const Behaviour& s, const CloneMap& m) {
            copy(static_cast<T&>(d), static_cast<const T&>(s), m);
        };
        return erased;
    }
};

// Plain structs with a static Reflect(Fields<S>&) are stored as JSON objects.
template <class S>
requires(!std::is_base_of_v<Behaviour, S> &&
         requires(Fields<S> & f) { S::Reflect(f); }) struct FieldCodec<S> {
    static const Fields<S>& Members() {
        static const Fields<S> members = [] {
            Fields<S> f;
            S::Reflect(f);
            return f;
        }();
        return members;
    }
    static void Read(const nlohmann::json& value, S& out, LoadContext& context) {
        if (!value.is_object()) context.Fail("expected an object");
        for (auto it = value.begin(); it != value.end(); ++it) {
            const FieldOf<S>* member = Members().Find(it.key());
            if (!member) context.Fail("unknown member '" + it.key() + "'");
            member->read(out, it.value(), context);
        }
    }
    static nlohmann::json Write(const S& in) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& member : Members().list) out[member.name] = member.write(in);
        return out;
    }
    static void Copy(S& dst, const S& src, const CloneMap& map) {
        for (const auto& member : Members().list) member.copy(dst, src, map);
    }
};

}  // namespace host

#define HOST_CONCAT_INNER(a, b) a##b
#define HOST_CONCAT(a, b) HOST_CONCAT_INNER(a, b)
/// Registers a behaviour type under a scene-file name (use once, in the type's .cpp).
#define HOST_COMPONENT(Type, Name)                                                            \
    namespace {                                                                               \
    [[maybe_unused]] const bool HOST_CONCAT(hostRegistered_,                                  \
                                            __COUNTER__) = ::host::Registry::Add<Type>(Name); \
    }
