#pragma once
// A gain that moves linearly to a target over a number of frames: the mixer's click-free
// fades.
namespace host {

struct Ramp {
    float value = 0.0f;
    float target = 0.0f;
    float step = 0.0f;

    /// Heads for `to` over `frames` frames; 0 frames jumps there.
    void To(float to, int frames) {
        target = to;
        if (frames <= 0) {
            value = to;
            step = 0.0f;
        } else {
            step = (to - value) / static_cast<float>(frames);
        }
    }
    bool Moving() const { return value != target; }
    /// The value of the next frame.
    float Next() {
        if (value == target) return value;
        value += step;
        if ((step >= 0.0f && value >= target) || (step < 0.0f && value <= target)) value = target;
        return value;
    }
};

}  // namespace host
