#pragma once
// Easing functions: each maps a progress k (normally 0..1) to an eased factor, 0 at k = 0 and
// 1 at k = 1 (some overshoot on the way).  Inputs are not clamped.
class Easing {
public:
    static float Linear(float k);

    struct Quadratic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        /// Quadratic Bézier from 0 to 1 whose middle control value is c.
        static float Bezier(float k, float c);
    };
    struct Cubic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quartic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Quintic {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Sinusoidal {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Exponential {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    /// Not-a-number for k outside 0..1 (square root of a negative number).
    struct Circular {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
    struct Elastic {
        static float In(float k);
        static float Out(float k);
        /// Unlike In and Out, not pinned at the ends: about -2^-11 at 0 and 1 + 2^-11 at 1.
        static float InOut(float k);
    };
    /// Dips below 0 (In) or rises above 1 (Out) by about 0.1.
    struct Back {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);

    private:
        static const float s;
        static const float s2;
    };
    struct Bounce {
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
    };
};
