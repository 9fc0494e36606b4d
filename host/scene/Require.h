#pragma once
// One-line checks for references a behaviour cannot do without:
//   _spark = &host::Require(_sparkPrefab, "Haven`t spark prefab effect");
#include <string>

#include "host/core/Errors.h"
#include "host/scene/Object.h"

namespace host {

/// The object behind `ref`; raises MissingReferenceError with `message` when it is empty.
template <class T>
T& Require(const Ref<T>& ref, const std::string& message) {
    T* target = ref.Get();
    if (!target) throw MissingReferenceError(message);
    return *target;
}

/// `*pointer`; raises MissingReferenceError with `message` when it is null.
template <class T>
T& Require(T* pointer, const std::string& message) {
    if (!pointer) throw MissingReferenceError(message);
    return *pointer;
}

}  // namespace host
