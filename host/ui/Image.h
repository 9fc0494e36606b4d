#pragma once
// A picture (or a plain colour when it has none) filling its node's rectangle, optionally
// only partly: fillAmount 0..1 along fillMethod.
#include "host/content/FieldCodec.h"
#include "host/ui/Graphic.h"
#include "host/ui/Picture.h"

namespace host {

enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
public:
    PictureRef picture;       ///< empty: a plain rectangle of `color`
    float fillAmount = 1.0f;  ///< shown part: 0 nothing .. 1 all
    /// Horizontal fills from the left, Vertical from the bottom, Radial360 clockwise from the top.
    FillMethod fillMethod = FillMethod::Horizontal;

    template <class B>
    static void Reflect(B& t) {
        Graphic::Reflect(t);
        t.Field("picture", &Image::picture);
        t.Field("fillAmount", &Image::fillAmount);
        t.Field("fillMethod", &Image::fillMethod);
    }
};

}  // namespace host
