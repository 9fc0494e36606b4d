#pragma once
// A separator line in the editor's scene hierarchy.  Nothing stays parented under it: every
// frame its children are moved to the root of its scene, keeping their world pose.
#include "host/content/FieldCodec.h"
#include "host/scene/Behaviour.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

template <>
struct host::EnumNames<TextAnchor> {
    static constexpr const char* names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                            "MiddleLeft", "MiddleCenter", "MiddleRight",
                                            "LowerLeft",  "LowerCenter",  "LowerRight"};
};

class Spliter : public host::Behaviour {
public:
    host::Color TextColor() const { return textColor; }
    host::Color BackgroundColor() const { return backgroundColor; }
    TextAnchor TextAlignment() const { return textAlignment; }
    bool Extend() const { return extend; }

    void OnUpdate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("textColor", &Spliter::textColor);
        t.Field("backgroundColor", &Spliter::backgroundColor);
        t.Field("textAlignment", &Spliter::textAlignment);
        t.Field("extend", &Spliter::extend);
    }

private:
    host::Color textColor{1.0f, 1.0f, 1.0f, 1.0f};
    host::Color backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    TextAnchor textAlignment = TextAnchor::MiddleCenter;
    bool extend = false;
};
