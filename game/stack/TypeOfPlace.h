#pragma once
// The arrangement of the runner's stack: one row or two courses, bricks turned or not.
#include "host/content/FieldCodec.h"

enum class TypeOfPlace {
    VericalPlace = 0,              ///< one row, bricks turned 90 degrees
    HorizontalPlace = 1,           ///< one row, bricks unturned
    PyramidalVericalPlace = 2,     ///< two courses, bricks turned 90 degrees
    PyramidalHorizontalPlace = 3,  ///< two courses, bricks unturned
};

template <>
struct host::EnumNames<TypeOfPlace> {
    static constexpr const char* names[] = {"VericalPlace", "HorizontalPlace",
                                            "PyramidalVericalPlace", "PyramidalHorizontalPlace"};
};
