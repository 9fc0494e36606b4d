/*
 * Lays out canvas nodes in screen pixels, turns them into draw items and sends pointer events to
 * the behaviours that handle them. Drawing and hit testing share one walk, so the target found
 * under a pointer is the last raycast target drawn there. A press fixes the receivers of its drags
 * and its release, which later events look up by pointer id. Scratch vectors are refilled by each
 * call that uses them, so a list returned by reference holds only until the next such call, const
 * methods included.
 */
#include "host/ui/UiSystem.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "host/particles/ParticleSystem.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/Label.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

Vec2 Pivot(const Node& node) {
    const auto* layout = node.GetComponent<RectTransform>();
    return layout ? layout->pivot : Vec2(0.5f);
}

// Scales the child about its pivot, then shifts it, all in the parent's frame. On one axis with
// pivot 50, scale 2 and shift 10 the offset is 50 + 10 - 100 = -40, so the pivot lands on 2 * 50 -
// 40 = 60, moved by the shift alone. A node without a RectTransform fills its parent's rectangle
// and pivots on its centre.
UiPlacement PlaceChild(const Node& node, const UiPlacement& parent) {
    const auto* layout = node.GetComponent<RectTransform>();
    Rect rect = layout ? layout->RectIn(parent.local) : parent.local;
    Vec2 pivot = rect.min + rect.Size() * Pivot(node);
    Vec2 scale(node.LocalScale());
    Vec2 shift(node.LocalPosition());
    Affine2 own{scale, pivot + shift - scale * pivot};
    return {rect, parent.toScreen.After(own)};
}

struct GroupState {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
};

// Group alphas multiply down the tree, so 0.5 inside 0.5 gives 0.25, and one group that lets
// raycasts through does so for its whole subtree. The state goes by value, which keeps a group
// from affecting its siblings.
GroupState Apply(const Node& node, GroupState state) {
    for (const auto& component : node.Components()) {
        auto* group = dynamic_cast<CanvasGroup*>(component.get());
        if (!group || !group->IsAlive() || !group->Enabled()) continue;
        state.alpha *= group->alpha;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
    return state;
}

// Called with each enabled graphic or particle system.
using DrawnVisit = std::function<void(Behaviour&, const UiPlacement&, const GroupState&)>;

// Active nodes depth first, parents before children, drawn components in component order.
void Walk(const Node& node, const UiPlacement& placement, GroupState state,
          const DrawnVisit& visit) {
    if (!node.ActiveInHierarchy()) return;
    // Done before the components, so a group also fades the graphics on its own node.
    state = Apply(node, state);
    for (const auto& component : node.Components()) {
        Behaviour& behaviour = *component;
        if (!behaviour.IsAlive() || !behaviour.Enabled()) continue;
        if (dynamic_cast<Graphic*>(&behaviour) || dynamic_cast<ParticleSystem*>(&behaviour))
            visit(behaviour, placement, state);
    }
    for (int i = 0; i < node.ChildCount(); ++i) {
        const Node& child = *node.Child(i);
        Walk(child, PlaceChild(child, placement), state, visit);
    }
}

void WalkCanvas(const Canvas& canvas, const DrawnVisit& visit) {
    if (!canvas.IsActiveAndEnabled()) return;
    // The canvas supplies the root placement itself, so its node's own position and scale are not
    // applied here.
    Walk(canvas.GetNode(), {canvas.CanvasRect(), canvas.ToScreen()}, {}, visit);
}

/// Back to a default item, keeping the memory of its lists (the runs as they are: a label
/// assigns over them).
void Clear(UiDrawItem& item) {
    // Assigning a default item would drop these buffers, so they are moved out first and put back
    // after.
    std::vector<UiParticle> particles = std::move(item.particles);
    std::vector<TextRun> runs = std::move(item.runs);
    item = UiDrawItem{};
    item.particles = std::move(particles);
    item.particles.clear();
    item.runs = std::move(runs);
}

/// Fills `item` with what `graphic` draws.
void FillItem(UiDrawItem& item, const Graphic& graphic, const UiPlacement& placement, float alpha) {
    Clear(item);
    item.graphic = &graphic;
    item.rect = placement.Screen();
    item.color = graphic.color;
    item.color.a *= alpha;
    if (const auto* button = graphic.GetComponent<Button>()) item.color *= button->Tint();
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        item.image = image;
        item.picture = image->picture;
        item.fillAmount = image->fillAmount;
    }
    const auto* label = dynamic_cast<const Label*>(&graphic);
    if (!label) {
        // Clear kept the old runs, so without this a reused item would still carry the text of an
        // earlier label.
        item.runs.clear();
        return;
    }
    item.label = label;
    item.runs = label->Runs();
    for (TextRun& run : item.runs) run.color.a *= alpha;
    // The vertical scale stands for both axes. At 3 pixels per unit an outline of 0.5 units is 1.5
    // pixels wide.
    item.pixelsPerUnit = placement.toScreen.scale.y;
    item.outlineColor = label->outlineColor;
    item.outlineColor.a *= graphic.color.a * alpha;
    item.outlineWidth = label->outlineWidth * item.pixelsPerUnit;
}

/// Fills `item` with the particles of `system`.
void FillParticleItem(UiDrawItem& item, const ParticleSystem& system, const UiPlacement& placement,
                      float alpha) {
    Clear(item);
    item.runs.clear();
    item.particleSystem = &system;
    item.rect = placement.Screen();
    // World offsets from the emitter are scaled to pixels and added to the pivot's screen point.
    // With the pivot at x 100 and 2 pixels per unit, a particle 3 units to the right is drawn at x
    // 106.
    Vec2 origin = item.rect.min + item.rect.Size() * Pivot(system.GetNode());
    Vec3 emitter = system.GetNode().Position();
    Vec2 pixelsPerUnit = placement.toScreen.scale;
    for (const Particle& particle : system.Particles()) {
        Vec2 offset(particle.position - emitter);
        Color color = particle.color;
        color.a *= alpha;
        item.particles.push_back(
            {origin + offset * pixelsPerUnit, particle.size * pixelsPerUnit.y, color});
    }
}

// What a behaviour's type is to the pointer walks.
enum BehaviourKind : unsigned {
    // One bit each, so a type with several roles fits in one mask: a press and drag handler has 1
    // + 4 = 5.
    PointerDownKind = 1,
    PointerUpKind = 2,
    DragKind = 4,
    CanvasKind = 8,
};

/// `behaviour` as an H, as dynamic_cast<H*> gives it.  A cast across to an interface walks the
/// type's hierarchy; the way from a behaviour to its H part is the same for every object of one
/// type, so it is worked out once per type (each drag event casts its receivers).
template <class H>
H* AsHandler(Behaviour& behaviour) {
    // A handler part may sit at offset 0, so a missing one needs a value that no real offset
    // takes.
    constexpr std::ptrdiff_t NotAHandler = std::numeric_limits<std::ptrdiff_t>::min();
    static TypeMemo<std::ptrdiff_t, 64> offsets;
    char* base = reinterpret_cast<char*>(&behaviour);
    // typeid of the reference gives the object's actual type, so the stored offset fits the most
    // derived class.
    std::ptrdiff_t offset = offsets.Get(typeid(behaviour), [&] {
        H* handler = dynamic_cast<H*>(&behaviour);
        return handler ? reinterpret_cast<char*>(handler) - base : NotAHandler;
    });
    return offset == NotAHandler ? nullptr : reinterpret_cast<H*>(base + offset);
}

template <class H>
constexpr unsigned KindBit() {
    if constexpr (std::is_same_v<H, IPointerDownHandler>) return PointerDownKind;
    if constexpr (std::is_same_v<H, IPointerUpHandler>) return PointerUpKind;
    if constexpr (std::is_same_v<H, IDragHandler>) return DragKind;
    return 0;
}

}  // namespace

// Only facts of the type are remembered; whether the object is alive or enabled can change, so the
// callers ask that anew.
unsigned UiSystem::KindsOf(const Behaviour& behaviour) const {
    return _kinds.Get(typeid(behaviour), [&behaviour] {
        const Behaviour* b = &behaviour;
        return (dynamic_cast<const IPointerDownHandler*>(b) ? PointerDownKind : 0u) |
               (dynamic_cast<const IPointerUpHandler*>(b) ? PointerUpKind : 0u) |
               (dynamic_cast<const IDragHandler*>(b) ? DragKind : 0u) |
               (dynamic_cast<const Canvas*>(b) ? CanvasKind : 0u);
    });
}

template <class H>
bool UiSystem::Handles(const Behaviour& behaviour) const {
    static_assert(KindBit<H>() != 0, "a pointer handler the walks know");
    return (KindsOf(behaviour) & KindBit<H>()) && behaviour.IsAlive() &&
           behaviour.IsActiveAndEnabled();
}

// A disabled canvas still counts, so handlers below it do not become play-area receivers.
bool UiSystem::HasCanvas(const Node& node) const {
    for (const auto& behaviour : node.Components())
        if ((KindsOf(*behaviour) & CanvasKind) && behaviour->IsAlive()) return true;
    return false;
}

UiSystem::UiSystem(World& world) : _world(world) {
    _outside.reserve(KnownHandlers);
    _placed.reserve(KnownHandlers);
    _places.reserve(KnownHandlers * KnownDepth);
    // The router captures this, so the world must not route input once the system is gone.
    _world.SetPointerRouter([this](const PointerInput& input) { Route(input); });
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
    // Insertion sort, stable like std::stable_sort but without its buffer: a press sorts
    // the handful of canvases into memory kept from the last one.
    _sorted.assign(_canvases.begin(), _canvases.end());
    // The strict comparison does not swap equals: orders 5, 1, 1 become 1, 1, 5 with the two ones
    // still as they woke.
    for (std::size_t i = 1; i < _sorted.size(); ++i)
        for (std::size_t j = i; j > 0 && _sorted[j]->sortingOrder < _sorted[j - 1]->sortingOrder;
             --j)
            std::swap(_sorted[j], _sorted[j - 1]);
    return _sorted;
}

std::vector<UiDrawItem> UiSystem::DrawList(const Canvas& canvas) const {
    std::vector<UiDrawItem> items;
    items.resize(DrawList(canvas, items));
    return items;
}

// Items past the returned count keep what an earlier call left in them, so callers must read only
// the first ones: a list of 10 reused for 7 returns 7 and leaves 3 stale.
std::size_t UiSystem::DrawList(const Canvas& canvas, std::vector<UiDrawItem>& items) const {
    std::size_t count = 0;
    WalkCanvas(
        canvas, [&](Behaviour& drawn, const UiPlacement& placement, const GroupState& state) {
            // Grown before the reference is taken, because growing may move the items.
            if (count == items.size()) items.emplace_back();
            UiDrawItem& item = items[count++];
            // Walk visits only graphics and particle systems, so what is not a Graphic needs no
            // checked cast.
            if (auto* graphic = dynamic_cast<Graphic*>(&drawn))
                FillItem(item, *graphic, placement, state.alpha);
            else
                FillParticleItem(item, static_cast<ParticleSystem&>(drawn), placement, state.alpha);
        });
    return count;
}

// Climbs to the nearest canvas, then lays out each node on the way back down. Activity is not
// checked, so an inactive node under a canvas has a placement too.
std::optional<UiPlacement> UiSystem::Place(const Node& node) {
    if (const auto* canvas = node.GetComponent<Canvas>())
        return UiPlacement{canvas->CanvasRect(), canvas->ToScreen()};
    if (!node.Parent()) return std::nullopt;
    std::optional<UiPlacement> parent = Place(*node.Parent());
    if (!parent) return std::nullopt;
    return PlaceChild(node, *parent);
}

std::optional<Rect> UiSystem::ScreenRect(const Node& node) {
    std::optional<UiPlacement> placement = Place(node);
    if (!placement) return std::nullopt;
    return placement->Screen();
}

Graphic* UiSystem::Raycast(const Vec2& screen) const {
    Graphic* top = nullptr;
    for (Canvas* canvas : SortedCanvases()) {
        WalkCanvas(*canvas,
                   [&](Behaviour& drawn, const UiPlacement& placement, const GroupState& state) {
                       auto* graphic = dynamic_cast<Graphic*>(&drawn);
                       // Later hits replace earlier ones. Alpha is not looked at: a fully faded
                       // target still takes the hit unless a group lets raycasts through.
                       if (graphic && graphic->raycastTarget && state.blocksRaycasts &&
                           placement.Screen().Contains(screen))
                           top = graphic;
                   });
    }
    return top;
}

// A repeated call changes nothing, so the canvas keeps its place among those of equal
// sortingOrder.
void UiSystem::AddCanvas(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase(_canvases, &canvas);
}

void UiSystem::SetFocus(InputField* field) {
    // The old field is unfocused before the new one is stored, so a ClearFocus from it cannot wipe
    // the new focus.
    if (_focused && _focused != field) _focused->Unfocus();
    _focused = field;
}

// Only the current holder can clear the focus; a late call from a field that already lost it does
// nothing.
void UiSystem::ClearFocus(InputField* field) {
    if (_focused == field) _focused = nullptr;
}

void UiSystem::Route(const PointerInput& input) {
    switch (input.action) {
        case PointerAction::Down:
            Down(input);
            break;
        case PointerAction::Move:
            Drag(input);
            break;
        case PointerAction::Up:
            Up(input);
            break;
    }
}

void UiSystem::Down(const PointerInput& input) {
    Graphic* hit = input.playArea ? nullptr : Raycast(input.position);
    if (_focused && !(hit && hit->GetNode().IsDescendantOf(&_focused->GetNode())))
        _focused->Unfocus();
    // A pointer's entry stays after its release, so its lists keep their memory for the next
    // press.
    Press& press = _presses[input.pointerId];
    press.down = true;
    // Both start at the press, so the first drag's delta counts from there: a press at x 10 and
    // moves to 13 and 15 give deltas 3 and 2.
    press.pressPosition = press.lastPosition = input.position;
    // Moved out while in use, so a handler that causes another press during Send does not refill
    // the list being sent.
    std::vector<Ref<Behaviour>> receivers = std::move(_spareReceivers);
    ReceiversOfPress(hit, press, receivers);
    Send<IPointerDownHandler>(receivers,
                              {input.position, Vec2(0.0f), input.position, input.pointerId});
    receivers.clear();
    _spareReceivers = std::move(receivers);
}

// With a hit, each event type searches upwards on its own, so a press may go to one node and its
// drags to another further up.
void UiSystem::ReceiversOfPress(Graphic* hit, Press& press,
                                std::vector<Ref<Behaviour>>& down) const {
    if (hit) {
        Receivers<IPointerUpHandler>(hit, press.up);
        Receivers<IDragHandler>(hit, press.drag);
        Receivers<IPointerDownHandler>(hit, down);
        return;
    }
    press.up.clear();
    press.drag.clear();
    down.clear();
    for (Behaviour* behaviour : HandlersOutsideCanvases()) {
        if (Handles<IPointerUpHandler>(*behaviour)) press.up.emplace_back(behaviour);
        if (Handles<IDragHandler>(*behaviour)) press.drag.emplace_back(behaviour);
        if (Handles<IPointerDownHandler>(*behaviour)) down.emplace_back(behaviour);
    }
}

const std::vector<Behaviour*>& UiSystem::HandlersOutsideCanvases() const {
    _outside.clear();
    _placed.clear();
    _places.clear();
    for (Behaviour* handler : _world.PointerHandlers()) {
        if (!handler || !handler->IsAlive()) continue;
        std::size_t begin = _places.size();
        // A refused handler may have left part of its path behind, which is cut off again.
        if (!AppendPlace(*handler)) {
            _places.resize(begin);
            continue;
        }
        const auto& components = handler->GetNode().Components();
        auto component = std::find_if(components.begin(), components.end(),
                                      [&](const auto& c) { return c.get() == handler; });
        // The path is kept as indexes, because _places may reallocate while later handlers are
        // added.
        _placed.push_back({handler, begin, _places.size(),
                           static_cast<std::size_t>(component - components.begin())});
    }
    // The walk meets a node before the nodes below it (a path before the longer paths it
    // starts), and a node's behaviours in their order.
    std::sort(_placed.begin(), _placed.end(), [this](const Placed& a, const Placed& b) {
        auto path = [this](const Placed& p) {
            return std::pair(_places.begin() + static_cast<std::ptrdiff_t>(p.pathBegin),
                             _places.begin() + static_cast<std::ptrdiff_t>(p.pathEnd));
        };
        auto [aBegin, aEnd] = path(a);
        auto [bBegin, bEnd] = path(b);
        // Equal paths mean the same node. Otherwise 0,2 comes before 0,2,1, and that before 0,3.
        if (std::equal(aBegin, aEnd, bBegin, bEnd)) return a.component < b.component;
        return std::lexicographical_compare(aBegin, aEnd, bBegin, bEnd);
    });
    for (const Placed& placed : _placed) _outside.push_back(placed.handler);
    return _outside;
}

bool UiSystem::AppendPlace(const Behaviour& handler) const {
    // Nothing below an inactive node is active, and nothing below a canvas is outside one.
    std::size_t begin = _places.size();
    const Node* root = nullptr;
    for (const Node* node = &handler.GetNode(); node; node = node->Parent()) {
        if (!node->ActiveInHierarchy() || HasCanvas(*node)) return false;
        _places.push_back(node->SiblingIndex());
        // The loop runs at least once, so root is set when its scene is asked for.
        root = node;
    }
    // The loaded scenes in their order, then the one kept across scene changes.
    const Scene* scene = root->GetScene();
    int position = 0;
    while (position < _world.LoadedSceneCount() && _world.LoadedScene(position) != scene)
        ++position;
    // A scene that is not loaded is refused unless it is the persistent one, which gets the
    // position after the last: 2 when scenes 0 and 1 are loaded.
    if (position == _world.LoadedSceneCount() &&
        (!scene || scene->GetKind() != Scene::Kind::Persistent))
        return false;
    _places.push_back(position);
    // The climb went from node to root, so child 1 of root 2 in scene 0 was stored as 1,2,0 and
    // becomes 0,2,1. Paths before begin stay as they are.
    std::reverse(_places.begin() + static_cast<std::ptrdiff_t>(begin), _places.end());
    return true;
}

void UiSystem::Drag(const PointerInput& input) {
    auto it = _presses.find(input.pointerId);
    // Moves without a held press are dropped, so hovering sends nothing.
    if (it == _presses.end() || !it->second.down) return;
    Press& press = it->second;
    PointerEventData data{input.position, input.position - press.lastPosition, press.pressPosition,
                          input.pointerId};
    press.lastPosition = input.position;
    Send<IDragHandler>(press.drag, data);
}

void UiSystem::Up(const PointerInput& input) {
    std::vector<Ref<Behaviour>> receivers = std::move(_spareReceivers);
    auto it = _presses.find(input.pointerId);
    if (it == _presses.end() || !it->second.down) {
        // A release without a press here: goes where a press would have gone.
        Graphic* hit = input.playArea ? nullptr : Raycast(input.position);
        Receivers<IPointerUpHandler>(hit, receivers);
        Send<IPointerUpHandler>(receivers,
                                {input.position, Vec2(0.0f), input.position, input.pointerId});
    } else {
        Press& press = it->second;
        // Ended before the handlers run, so a move they cause finds no held press.
        press.down = false;
        press.drag.clear();
        receivers.swap(press.up);  // sent from a list of its own: a handler may press again
        Send<IPointerUpHandler>(receivers, {input.position, input.position - press.lastPosition,
                                            press.pressPosition, input.pointerId});
    }
    receivers.clear();
    _spareReceivers = std::move(receivers);
}

template <class H>
void UiSystem::Receivers(Graphic* hit, std::vector<Ref<Behaviour>>& found) const {
    found.clear();
    if (hit) {
        // Stops at the first node that yields a receiver, but takes every matching behaviour on
        // that node.
        for (const Node* node = &hit->GetNode(); node && found.empty(); node = node->Parent()) {
            for (const auto& behaviour : node->Components())
                if (Handles<H>(*behaviour)) found.emplace_back(behaviour.get());
            // The canvas's own node is searched before the climb ends.
            if (HasCanvas(*node)) break;
        }
        return;
    }
    for (Behaviour* behaviour : HandlersOutsideCanvases())
        if (Handles<H>(*behaviour)) found.emplace_back(behaviour);
}

template <class H>
void UiSystem::Send(const std::vector<Ref<Behaviour>>& receivers, const PointerEventData& data) {
    for (const Ref<Behaviour>& receiver : receivers) {
        // Checked just before each call, since a receiver may have been destroyed or disabled
        // after the press, even by the handler called before it.
        Behaviour* behaviour = receiver.Get();
        if (!behaviour || !behaviour->IsActiveAndEnabled()) continue;
        _world.SafeCall(*behaviour, [&] {
            // The lists hold only behaviours that Handles accepted for this same H, so the result
            // is not null.
            H* handler = AsHandler<H>(*behaviour);
            if constexpr (std::is_same_v<H, IPointerDownHandler>)
                handler->OnPointerDown(data);
            else if constexpr (std::is_same_v<H, IPointerUpHandler>)
                handler->OnPointerUp(data);
            else
                handler->OnDrag(data);
        });
    }
}

}  // namespace host
