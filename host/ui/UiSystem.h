#pragma once
// The interface system of a world: its canvases, their layout in screen pixels, what they
// draw, and the pointer routing.
//
// Pointer routing (installed as the world's pointer router when the first canvas wakes):
// a pointer down goes to the topmost raycast target under the pointer (canvases by
// sortingOrder, then draw order) and from there to the nearest node at or above it with a
// handler; the up and drag events of that press go to the nearest up and drag handlers above
// the same target.  A raycast target without handlers above it swallows the event.  When no
// target is hit, the press goes to the play-area receivers: the active pointer handlers that
// are not on any canvas (the game's input receiver), which thus cover the whole screen; so do
// the presses marked playArea, whatever is under them.
#include <map>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/core/TypeMemo.h"
#include "host/input/Pointer.h"
#include "host/scene/World.h"
#include "host/ui/Picture.h"
#include "host/ui/Rect.h"
#include "host/ui/RichText.h"

namespace host {

class Canvas;
class Graphic;
class Image;
class InputField;
class Label;
class ParticleSystem;

/// One particle of a particle system shown on a canvas.
struct UiParticle {
    Vec2 center;  ///< screen pixels
    float size;   ///< screen pixels across
    Color color;  ///< with the canvas-group alpha
};

/// One graphic or particle system to draw, in draw order (later items on top).
/// A particle system on a canvas works in canvas units: its particles' offsets from the
/// system's node are drawn from the pivot of the node's rectangle.
struct UiDrawItem {
    const Graphic* graphic = nullptr;  ///< empty for a particle system
    const ParticleSystem* particleSystem = nullptr;
    std::vector<UiParticle> particles;  ///< particle systems
    const Image* image = nullptr;       ///< set for images
    const Label* label = nullptr;       ///< set for labels
    Rect rect;                          ///< screen pixels, origin bottom-left, y up
    Color color{1.0f};                  ///< own colour × canvas-group alpha × button tint
    PictureRef picture;                 ///< images: empty for a plain rectangle
    float fillAmount = 1.0f;            ///< images
    std::vector<TextRun> runs;          ///< labels: run colours already carry the group alpha
    float pixelsPerUnit = 1.0f;         ///< labels: screen pixels per canvas unit (for run sizes)
    Color outlineColor{0.0f};           ///< labels: with the label's and the group's alpha
    float outlineWidth = 0.0f;          ///< labels: screen pixels, 0 for none
};

/// Where a node sits: its laid-out rectangle in its own frame and that frame's map to pixels.
struct UiPlacement {
    Rect local;
    Affine2 toScreen;
    Rect Screen() const { return toScreen.Apply(local); }
};

class UiSystem : public WorldSystem {
public:
    explicit UiSystem(World& world);

    /// The awake canvases, by sortingOrder (ties: the order they woke); kept until the next call.
    const std::vector<Canvas*>& Canvases() const { return SortedCanvases(); }
    /// What one canvas draws now, in draw order: active nodes depth first, their enabled
    /// graphics and particle systems in component order.
    std::vector<UiDrawItem> DrawList(const Canvas& canvas) const;
    /// DrawList into the first items of `items`, reusing the memory they hold (a renderer's,
    /// kept between frames); returns how many it filled.
    std::size_t DrawList(const Canvas& canvas, std::vector<UiDrawItem>& items) const;
    /// The placement of a node on a canvas; empty for a node that is on no canvas.
    static std::optional<UiPlacement> Place(const Node& node);
    /// The node's rectangle in screen pixels; empty off canvas.
    static std::optional<Rect> ScreenRect(const Node& node);
    /// Whether the node is drawn by a canvas (3D passes leave such particle systems out).
    static bool IsOnCanvas(const Node& node) { return Place(node).has_value(); }
    /// The topmost raycast target under a screen point, or nullptr.
    Graphic* Raycast(const Vec2& screen) const;

    /// The field with the keyboard focus, or nullptr.
    InputField* FocusedField() const { return _focused; }

    // Called by the interface components.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void SetFocus(InputField* field);
    void ClearFocus(InputField* field);

private:
    struct Press {
        bool down = false;  ///< pressed and not released yet
        std::vector<Ref<Behaviour>> up;
        std::vector<Ref<Behaviour>> drag;
        Vec2 pressPosition{0.0f};
        Vec2 lastPosition{0.0f};
    };

    void Route(const PointerInput& input);
    void Down(const PointerInput& input);
    void Up(const PointerInput& input);
    void Drag(const PointerInput& input);
    /// Canvases() into memory kept between calls.
    const std::vector<Canvas*>& SortedCanvases() const;
    /// Lists in `found` the behaviours that take events of handler type H for a press that hit
    /// `hit`.
    template <class H>
    void Receivers(Graphic* hit, std::vector<Ref<Behaviour>>& found) const;
    /// Lists the receivers of a press's release and drags in `press`, and of the press itself
    /// in `down`, in one walk when it hit nothing.
    void ReceiversOfPress(Graphic* hit, Press& press, std::vector<Ref<Behaviour>>& down) const;
    template <class H>
    void Send(const std::vector<Ref<Behaviour>>& receivers, const PointerEventData& data);
    /// The pointer handler interfaces a behaviour's type has, and whether it is a canvas, found
    /// once per type: a cast across to an interface walks the type's whole hierarchy, and a
    /// press in the play area asks it of every behaviour in the scene.
    unsigned KindsOf(const Behaviour& behaviour) const;
    /// A live, active and enabled behaviour that takes events of handler type H.
    template <class H>
    bool Handles(const Behaviour& behaviour) const;
    /// A live canvas among the node's behaviours.
    bool HasCanvas(const Node& node) const;
    /// The play-area receivers' candidates: the live pointer handlers that a walk of the live
    /// scenes' trees meets, going below no inactive node and no canvas, in the walk's order.
    const std::vector<Behaviour*>& HandlersOutsideCanvases() const;
    /// Appends to `_places` the handler's place in that walk: its scene's position, its root's
    /// and each node's below it; false if the walk does not meet it.
    bool AppendPlace(const Behaviour& handler) const;

    World& _world;
    std::vector<Canvas*> _canvases;
    std::map<int, Press> _presses;  ///< by pointer id, kept after release
    mutable std::vector<Canvas*> _sorted;
    // KindsOf's answers, with room for more types than the game has.
    mutable TypeMemo<unsigned, 512> _kinds;
    std::vector<Ref<Behaviour>> _spareReceivers;  ///< memory for the lists of a down or an up
    // HandlersOutsideCanvases's answer, and the handlers' places in the walk while it sorts
    // them: a handler, its node's path in `_places` and its position on the node.
    struct Placed {
        Behaviour* handler;
        std::size_t pathBegin, pathEnd, component;
    };
    static constexpr std::size_t KnownHandlers = 64, KnownDepth = 16;
    mutable std::vector<Behaviour*> _outside;
    mutable std::vector<Placed> _placed;
    mutable std::vector<int> _places;
    InputField* _focused = nullptr;
};

}  // namespace host
