#pragma once
// A behaviour cast to a given type with dynamic_cast's answer, and whether each dynamic type is
// one worked out once (TypeMemo): a cast that fails walks the type's whole hierarchy, comparing
// type names on the way, and the component lookups ask it of every component they pass.
#include <type_traits>
#include <typeinfo>

#include "host/core/TypeMemo.h"

namespace host {

/// `object` as a T, as dynamic_cast<T*> gives it (nullptr for nullptr).  Main thread only.
template <class T, class From>
T* CastTo(From* object) {
    if (!object) return nullptr;
    static TypeMemo<bool, 64> isT;
    if (!isT.Get(typeid(*object), [&] { return dynamic_cast<T*>(object) != nullptr; }))
        return nullptr;
    // A T reached from a plain base is where dynamic_cast would put it.
    if constexpr (std::is_base_of_v<From, T>)
        return static_cast<T*>(object);
    else
        return dynamic_cast<T*>(object);
}

}  // namespace host
