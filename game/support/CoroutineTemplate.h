#pragma once
// The library of timed operations: interpolating a value over a duration along a curve, calling
// something after a delay, after one frame or at an interval, fading a graphic's colour, moving,
// scaling and rotating a transform, and probing network connectivity.
//
// Every family has three forms:
//   starting form  (owner, ...)             runs on `owner` at once, returns a CoroutineItem
//   chain form     (owner, role, ...)       returns a CoroutineChainItem, started at once
//                                           as a ChainRole::Head (a Link waits for Then)
//   routine builder (...)                   returns the routine without running it
// Times are seconds of scaled game time.  Start values (colour, position, scale, angles) are
// read when the operation is called, not when a chain reaches it.  The transform animated is
// the owner's node unless one is given.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "game/support/CoroutineItem.h"
#include "game/support/CoroutineSettings.h"
#include "host/math/AnimationCurve.h"
#include "host/math/Math.h"
#include "host/net/ConnectionProbe.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/ui/Graphic.h"

class CoroutineTemplate {
public:
    using Settings = CoroutineSettings;
    using Chain = std::shared_ptr<CoroutineChainItem>;
    using Callback = std::function<void()>;
    using FactorAction = std::function<void(float)>;
    using IndexAction = std::function<void(int)>;
    template <class T>
    using ValueAction = std::function<void(T)>;

    /// Components of a 3-vector an operation writes; any other value selects none.
    enum class Axis : int { X = 0, Y = 1, Z = 2, XY = 3, XZ = 4, YZ = 5, ALL = 6 };
    /// World reads and writes world positions and angles, Local those in the parent's space.
    enum class Space { World, Local };

    /// Straight line from (0, 0) to (1, 1).
    static host::AnimationCurve LinearCurve();
    /// From (0, 0) to (1, 1) with flat ends: 3p² − 2p³.
    static host::AnimationCurve EaseInOutCurve();

    // --- Interpolation: action(k) with k = curve(progress), or action(from + (to − from)·k).
    static CoroutineItem LerpCoroutine(host::Behaviour& owner, float time, FactorAction action,
                                       Callback onEnd = {}, Settings settings = Settings());
    static Chain LerpCoroutine(host::Behaviour& owner, ChainRole role, float time,
                               FactorAction action, Callback onEnd = {},
                               Settings settings = Settings());
    /// T is float, Color, Vec2, Vec3 or Quat: any type a Base builder below interpolates.
    template <class T>
    static CoroutineItem LerpCoroutine(host::Behaviour& owner, float time, T from, T to,
                                       std::type_identity_t<ValueAction<T>> action,
                                       Callback onEnd = {}, Settings settings = Settings()) {
        return Started(
            owner, Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
    }
    template <class T>
    static Chain LerpCoroutine(host::Behaviour& owner, ChainRole role, float time, T from, T to,
                               std::type_identity_t<ValueAction<T>> action, Callback onEnd = {},
                               Settings settings = Settings()) {
        return Chained(
            owner, role,
            Base(time, from, to, std::move(action), std::move(onEnd), std::move(settings)));
    }
    /// Builders of the interpolation routines (colours and vectors component-wise, rotations by
    /// normalised linear interpolation; none clamped, so a curve beyond 0..1 overshoots).
    static host::Routine Base(float time, FactorAction action, Callback onEnd = {},
                              Settings settings = Settings());
    static host::Routine Base(float time, float from, float to, ValueAction<float> action,
                              Callback onEnd = {}, Settings settings = Settings());
    static host::Routine Base(float time, host::Color from, host::Color to,
                              ValueAction<host::Color> action, Callback onEnd = {},
                              Settings settings = Settings());
    static host::Routine Base(float time, host::Vec2 from, host::Vec2 to,
                              ValueAction<host::Vec2> action, Callback onEnd = {},
                              Settings settings = Settings());
    static host::Routine Base(float time, host::Vec3 from, host::Vec3 to,
                              ValueAction<host::Vec3> action, Callback onEnd = {},
                              Settings settings = Settings());
    static host::Routine Base(float time, host::Quat from, host::Quat to,
                              ValueAction<host::Quat> action, Callback onEnd = {},
                              Settings settings = Settings());
    /// The interpolation cycle on a raw factor; `action` may be empty.
    static host::Routine BaseCor(float time, FactorAction action, Callback onEnd = {},
                                 Settings settings = Settings());
    /// The interpolation cycle calling action(lerp(from, to, k)).
    template <class T>
    static host::Routine BaseCor(float time, T from, T to,
                                 std::type_identity_t<std::function<T(T, T, float)>> lerp,
                                 std::type_identity_t<ValueAction<T>> action, Callback onEnd = {},
                                 Settings settings = Settings()) {
        return BaseCor(
            time, [from, to, lerp, action](float k) { action(lerp(from, to, k)); },
            std::move(onEnd), std::move(settings));
    }

    // --- Delayed calls.
    static CoroutineItem WaitAndDoCoroutine(host::Behaviour& owner, float time, Callback action);
    static Chain WaitAndDoCoroutine(host::Behaviour& owner, float time, Callback action,
                                    ChainRole role);
    /// Waits `time` seconds, then calls `action`.
    static host::Routine WaitAndDo(float time, Callback action);
    static CoroutineItem DoAfterNextFrameCoroutine(host::Behaviour& owner, Callback action);
    static Chain DoAfterNextFrameCoroutine(host::Behaviour& owner, Callback action, ChainRole role);
    /// Waits one frame, then calls `action`.
    static host::Routine DoAfterNextFrame(Callback action);

    // --- Repeated calls, action(i) with i counting from 0.  A 2-vector interval is a range
    // [x, y] each wait is drawn from.
    static CoroutineItem RepeatCoroutine(host::Behaviour& owner, int repetitions, float interval,
                                         IndexAction action, Callback onEnd = {});
    static CoroutineItem RepeatCoroutine(host::Behaviour& owner, int repetitions,
                                         host::Vec2 interval, IndexAction action,
                                         Callback onEnd = {});
    static CoroutineItem RepeatCoroutine(host::Behaviour& owner, float interval,
                                         IndexAction action);
    static CoroutineItem RepeatCoroutine(host::Behaviour& owner, host::Vec2 interval,
                                         IndexAction action);
    static Chain RepeatCoroutine(host::Behaviour& owner, ChainRole role, int repetitions,
                                 float interval, IndexAction action, Callback onEnd = {});
    static Chain RepeatCoroutine(host::Behaviour& owner, ChainRole role, int repetitions,
                                 host::Vec2 interval, IndexAction action, Callback onEnd = {});
    static Chain RepeatCoroutine(host::Behaviour& owner, ChainRole role, float interval,
                                 IndexAction action);
    static Chain RepeatCoroutine(host::Behaviour& owner, ChainRole role, host::Vec2 interval,
                                 IndexAction action);
    /// `repetitions` times: wait `interval`, call action(i); then onEnd.
    static host::Routine Repeat(int repetitions, float interval, IndexAction action,
                                Callback onEnd = {});
    /// `repetitions` times: call action(i), wait a random time in the range; then onEnd.
    static host::Routine Repeat(int repetitions, host::Vec2 interval, IndexAction action,
                                Callback onEnd = {});
    /// Forever: call action(i), wait `interval`.
    static host::Routine Repeat(float interval, IndexAction action);
    /// Forever: call action(i), wait a random time in the range.
    static host::Routine Repeat(host::Vec2 interval, IndexAction action);

    // --- Connectivity: callback(true) when a HEAD request to `echoServer` answers 200 within
    // `timeout` seconds.  The request runs on a worker thread; the callback runs in a frame.
    static CoroutineItem CheckInternetConnection(
        host::Behaviour& owner, std::function<void(bool)> callback, int timeout = 5,
        std::string echoServer = host::ConnectionProbe::DefaultUrl());
    static Chain CheckInternetConnection(
        host::Behaviour& owner, ChainRole role, std::function<void(bool)> callback, int timeout = 5,
        std::string echoServer = host::ConnectionProbe::DefaultUrl());
    static host::Routine CheckInternetConnectionRoutine(
        std::function<void(bool)> callback, int timeout = 5,
        std::string echoServer = host::ConnectionProbe::DefaultUrl());

    // --- Graphic colour, from its colour at the call to `to`.
    static CoroutineItem ChangeColor(host::Behaviour& owner, float time, host::Graphic& graphic,
                                     host::Color to, Callback onEnd = {},
                                     Settings settings = Settings());
    static Chain ChangeColor(host::Behaviour& owner, ChainRole role, float time,
                             host::Graphic& graphic, host::Color to, Callback onEnd = {},
                             Settings settings = Settings());
    static host::Routine ChangeColorRoutine(float time, host::Graphic& graphic, host::Color to,
                                            Callback onEnd = {}, Settings settings = Settings());
    /// ChangeColor to the graphic's current red, green and blue with alpha `to`.
    static CoroutineItem ChangeAlpha(host::Behaviour& owner, float time, host::Graphic& graphic,
                                     float to, Callback onEnd = {}, Settings settings = Settings());
    static Chain ChangeAlpha(host::Behaviour& owner, ChainRole role, float time,
                             host::Graphic& graphic, float to, Callback onEnd = {},
                             Settings settings = Settings());

    // --- Move to a position in `space`; the x, y, z forms move to the owner's position plus
    // (x, y, z).
    static CoroutineItem MoveTo(host::Behaviour& owner, host::Vec3 target, float time,
                                Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static CoroutineItem MoveTo(host::Behaviour& owner, host::Node& transform, host::Vec3 target,
                                float time, Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static CoroutineItem MoveTo(host::Behaviour& owner, float time, float x = 0.0f, float y = 0.0f,
                                float z = 0.0f, Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static CoroutineItem MoveTo(host::Behaviour& owner, float time, host::Node& transform,
                                float x = 0.0f, float y = 0.0f, float z = 0.0f,
                                Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static Chain MoveTo(host::Behaviour& owner, ChainRole role, host::Vec3 target, float time,
                        Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                        Settings settings = Settings());
    static Chain MoveTo(host::Behaviour& owner, ChainRole role, host::Node& transform,
                        host::Vec3 target, float time, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {},
                        Settings settings = Settings());
    static Chain MoveTo(host::Behaviour& owner, ChainRole role, float time, float x = 0.0f,
                        float y = 0.0f, float z = 0.0f, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {},
                        Settings settings = Settings());
    static Chain MoveTo(host::Behaviour& owner, ChainRole role, float time, host::Node& transform,
                        float x = 0.0f, float y = 0.0f, float z = 0.0f, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {},
                        Settings settings = Settings());
    static host::Routine MoveRoutine(host::Node& transform, host::Vec3 target, float time,
                                     Axis axis = Axis::ALL, Space space = Space::World,
                                     Callback onEnd = {}, Settings settings = Settings());

    // --- Local scale.
    static CoroutineItem ScaleTo(host::Behaviour& owner, host::Vec3 target, float time,
                                 Axis axis = Axis::ALL, Callback onEnd = {},
                                 Settings settings = Settings());
    static CoroutineItem ScaleTo(host::Behaviour& owner, host::Node& transform, host::Vec3 target,
                                 float time, Axis axis = Axis::ALL, Callback onEnd = {},
                                 Settings settings = Settings());
    static Chain ScaleTo(host::Behaviour& owner, ChainRole role, host::Vec3 target, float time,
                         Axis axis = Axis::ALL, Callback onEnd = {},
                         Settings settings = Settings());
    static Chain ScaleTo(host::Behaviour& owner, ChainRole role, host::Node& transform,
                         host::Vec3 target, float time, Axis axis = Axis::ALL, Callback onEnd = {},
                         Settings settings = Settings());
    static host::Routine ScaleRoutine(host::Node& transform, host::Vec3 target, float time,
                                      Axis axis = Axis::ALL, Callback onEnd = {},
                                      Settings settings = Settings());

    // --- Rotation to Euler angles in degrees (each angle interpolated on its own, no wrapping);
    // unselected angles keep their start value.
    static CoroutineItem RotateTo(host::Behaviour& owner, float time, host::Vec3 target,
                                  Axis axis = Axis::ALL, Space space = Space::World,
                                  Callback onEnd = {}, Settings settings = Settings());
    static CoroutineItem RotateTo(host::Behaviour& owner, float time, host::Node& transform,
                                  host::Vec3 target, Axis axis = Axis::ALL,
                                  Space space = Space::World, Callback onEnd = {},
                                  Settings settings = Settings());
    static Chain RotateTo(host::Behaviour& owner, ChainRole role, float time, host::Vec3 target,
                          Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                          Settings settings = Settings());
    static Chain RotateTo(host::Behaviour& owner, ChainRole role, float time, host::Node& transform,
                          host::Vec3 target, Axis axis = Axis::ALL, Space space = Space::World,
                          Callback onEnd = {}, Settings settings = Settings());
    /// Rotation by an offset added to the owner's own angles in `space`.
    static CoroutineItem Rotate(host::Behaviour& owner, float time, host::Vec3 value,
                                Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static CoroutineItem Rotate(host::Behaviour& owner, float time, host::Node& transform,
                                host::Vec3 value, Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static CoroutineItem Rotate(host::Behaviour& owner, float time, float x = 0.0f, float y = 0.0f,
                                float z = 0.0f, Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static CoroutineItem Rotate(host::Behaviour& owner, float time, host::Node& transform,
                                float x = 0.0f, float y = 0.0f, float z = 0.0f,
                                Axis axis = Axis::ALL, Space space = Space::World,
                                Callback onEnd = {}, Settings settings = Settings());
    static Chain Rotate(host::Behaviour& owner, ChainRole role, float time, host::Vec3 value,
                        Axis axis = Axis::ALL, Space space = Space::World, Callback onEnd = {},
                        Settings settings = Settings());
    static Chain Rotate(host::Behaviour& owner, ChainRole role, float time, host::Node& transform,
                        host::Vec3 value, Axis axis = Axis::ALL, Space space = Space::World,
                        Callback onEnd = {}, Settings settings = Settings());
    static Chain Rotate(host::Behaviour& owner, ChainRole role, float time, float x = 0.0f,
                        float y = 0.0f, float z = 0.0f, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {},
                        Settings settings = Settings());
    static Chain Rotate(host::Behaviour& owner, ChainRole role, float time, host::Node& transform,
                        float x = 0.0f, float y = 0.0f, float z = 0.0f, Axis axis = Axis::ALL,
                        Space space = Space::World, Callback onEnd = {},
                        Settings settings = Settings());
    /// Rotates `transform` from its angles at the call to `angles`.
    static host::Routine RotateRoutine(host::Node& transform, host::Vec3 angles, float time,
                                       Axis axis = Axis::ALL, Space space = Space::World,
                                       Callback onEnd = {}, Settings settings = Settings());

private:
    static CoroutineItem Started(host::Behaviour& owner, host::Routine routine);
    static Chain Chained(host::Behaviour& owner, ChainRole role, host::Routine routine);
};
