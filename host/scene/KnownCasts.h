#pragma once
// A behaviour cast to a given type with dynamic_cast's answer, and whether each dynamic type is
// one worked out once: a cast that fails walks the type's whole hierarchy, comparing type names
// on the way, and the component lookups ask it of every component they pass.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace host {

namespace detail {

/// Whether each dynamic type met so far is a T: a fixed table by the type's address, so that
/// meeting a type allocates nothing; once the table is full, other types are cast every time.
template <class T>
struct KnownCasts {
    static constexpr std::size_t Slots = 64;
    const std::type_info* types[Slots] = {};
    bool isT[Slots] = {};
};

}  // namespace detail

/// `object` as a T, as dynamic_cast<T*> gives it (nullptr for nullptr).
template <class T, class From>
T* CastTo(From* object) {
    if (!object) return nullptr;
    static detail::KnownCasts<T> known;
    const std::type_info* type = &typeid(*object);
    constexpr std::size_t slots = detail::KnownCasts<T>::Slots;
    auto address = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(type));
    std::size_t slot = static_cast<std::size_t>(address * 0x9E3779B97F4A7C15ull >> 58);
    for (std::size_t probe = 0; probe < slots; ++probe, slot = (slot + 1) % slots) {
        if (known.types[slot] == type) {
            if (!known.isT[slot]) return nullptr;
            // A T reached from a plain base is where dynamic_cast would put it.
            if constexpr (std::is_base_of_v<From, T>)
                return static_cast<T*>(object);
            else
                return dynamic_cast<T*>(object);
        }
        if (!known.types[slot]) {
            T* cast = dynamic_cast<T*>(object);
            known.types[slot] = type;
            known.isT[slot] = cast != nullptr;
            return cast;
        }
    }
    return dynamic_cast<T*>(object);
}

}  // namespace host
