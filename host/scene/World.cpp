/*
 * Drives the game one frame at a time and manages the life of behaviours, from first wake to
 * destruction. Waking registers a behaviour in slot lists, runs OnCreate and OnEnable, and queues
 * its OnStart; from then on a mark per hook tells the frame loop whether to call it. Destroying
 * nulls its slots instead of erasing them, so walks by index stay valid while hooks create or
 * destroy things, and the gaps are closed at the end of the frame. Delayed work (starts, input,
 * destroys) sits in queues that are taken out whole before they are processed, so hooks can add to
 * them meanwhile.
 */
#include "host/scene/World.h"

#include <algorithm>
#include <cstring>

#include "host/content/Clone.h"
#include "host/content/SceneManager.h"
#include "host/core/Assert.h"
#include "host/core/Log.h"

namespace host {
namespace {
World* g_current = nullptr;
// Live worlds, oldest first: when the current one ends, the newest remaining one is current.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
std::vector<std::function<void()>>& StaticResets() {
    // A local static is built on first use, so AddStaticReset works from static initialisers in
    // other source files, whatever order those run in.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

World::World()
    : _persistent(std::make_unique<Scene>(*this, Scene::Kind::Persistent)),
      _templates(std::make_unique<Scene>(*this, Scene::Kind::Templates)),
      _routines(*this) {
    _persistent->name = "KeepAlive";
    _templates->name = "Templates";
    _sceneManager = std::make_unique<SceneManager>(*this);
    // Room for the delayed destroys of a busy stretch of play (effects, labels), made now rather
    // than the first time play has that many in flight.
    for (auto* list : {&_pendingDestroy, &_spareDestroy, &_spareLater}) list->reserve(256);
    LiveWorlds().push_back(this);
    g_current = this;
}

// The lists of raw behaviour pointers are emptied before the scenes go, because the scenes' nodes
// own those behaviours.
World::~World() {
    // No hooks run at teardown: behaviours must not rely on OnDestroy for process exit.
    _pendingStarts.clear();
    _behaviours.clear();
    _pointerHandlers.clear();
    for (auto& list : _hookLists) list.clear();
    for (auto& runs : _hookRuns) runs.clear();
    _sceneManager.reset();
    _scenes.clear();
    _persistent.reset();
    _templates.reset();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Ending a world that is not current leaves the current one as it is. The resets below run
    // either way, even while other worlds live on.
    if (g_current == this) g_current = live.empty() ? nullptr : live.back();
    for (const auto& reset : StaticResets()) reset();
}

World* World::Current() {
    return g_current;
}

bool World::AddStaticReset(std::function<void()> reset) {
    StaticResets().push_back(std::move(reset));
    return true;
}

void World::RunFrame(float unscaledSeconds) {
    g_current = this;
    _clock.unscaledDeltaTime = unscaledSeconds;
    // With timeScale 0 the scaled delta is 0: no time accumulates for fixed steps and delayed
    // destroys wait, but OnUpdate and OnLateUpdate still run.
    _clock.deltaTime = unscaledSeconds * _clock.timeScale;
    _clock.unscaledTime += unscaledSeconds;
    _clock.time += _clock.deltaTime;
    ++_clock.frameCount;

    _sceneManager->CompletePending();
    RunStarts();

    _accumulator += _clock.deltaTime;
    int steps = 0;
    const float step = _clock.fixedDeltaTime;
    // The tolerance lets a frame that rounding left just short of a step still take it. With a
    // step of 0.02, a delta of 0.05 on an empty accumulator runs two steps and carries 0.01 over.
    while (_accumulator >= step * 0.9999f && steps < _clock.maxStepsPerFrame) {
        _accumulator -= step;
        FixedStep();
        // Behaviours woken during this step get OnStart before the next step, and so take part in
        // it.
        RunStarts();
        ++steps;
    }
    // At the cap the backlog is cut to one step, so a long stall is not replayed over later
    // frames. With a step of 0.02 and a cap of 5, a 0.5 s frame runs 0.1 s of steps and keeps 0.02
    // of the remaining 0.4.
    if (steps == _clock.maxStepsPerFrame) _accumulator = std::min(_accumulator, step);
    // A step taken within the tolerance can leave the accumulator slightly below zero.
    _accumulator = std::max(_accumulator, 0.0f);

    DispatchInput();
    RunStarts();
    ForEachBehaviour(Behaviour::UpdateIndex, [](Behaviour& b) { b.OnUpdate(); });
    for (auto& system : _systems) system->Update(_clock.deltaTime);
    _routines.ResumeFrame();
    ForEachBehaviour(Behaviour::LateUpdateIndex, [](Behaviour& b) { b.OnLateUpdate(); });
    for (auto& system : _systems) system->LateUpdate(_clock.deltaTime);
    _routines.ResumeEndOfFrame();
    // Destruction comes last, so a node passed to Destroy during the frame still gets the rest of
    // that frame's phases.
    DestroyDue();
}

namespace {

/// What `queue` holds, for one pass over it, in a vector that takes over `spare`'s memory; the
/// queue is left empty with the memory the batch had.  Handed back with ReturnBatch, the two
/// lists trade memory instead of giving it up, so a list refilled every frame allocates nothing
/// (a nested pass finds no spare and simply allocates).
template <class T>
std::vector<T> TakeBatch(std::vector<T>& queue, std::vector<T>& spare) {
    std::vector<T> batch = std::move(spare);
    batch.clear();
    // From here on, whatever a hook queues lands in `queue` and not in the batch being walked, so
    // the caller's iteration stays valid.
    batch.swap(queue);
    return batch;
}

template <class T>
void ReturnBatch(std::vector<T>& batch, std::vector<T>& spare) {
    batch.clear();
    // The larger buffer wins: a nested pass may already have handed back its own, and the capacity
    // kept should not shrink.
    if (batch.capacity() > spare.capacity()) spare = std::move(batch);
}

}  // namespace

void World::FixedStep() {
    _clock.inFixedStep = true;
    _clock.fixedTime += _clock.fixedDeltaTime;
    ForEachBehaviour(Behaviour::FixedUpdateIndex, [](Behaviour& b) { b.OnFixedUpdate(); });
    for (auto& system : _systems) system->PhysicsStep(_clock.fixedDeltaTime);
    _routines.ResumeFixedStep();
    _clock.inFixedStep = false;
}

// Walks the marks, not the behaviours. A mark changed by a hook counts at once: a behaviour
// disabled or destroyed by an earlier one is skipped, and a started one enabled again is called if
// its slot is still ahead. One registered during the walk is not called yet, since its mark stays
// 0 until RunStarts.
template <class F>
void World::ForEachBehaviour(int hook, F&& call) {
    // By index: a hook may register behaviours, which join this walk at its end.
    const std::vector<Behaviour*>& list = _hookLists[hook];
    const std::vector<std::uint8_t>& runs = _hookRuns[hook];
    for (std::size_t i = NextRunning(runs, 0); i < list.size(); i = NextRunning(runs, i + 1)) {
        Behaviour* b = list[i];
        HOST_ASSERT(b && b->_registered && b->_hookSlots[hook] == i && Runs(*b, hook),
                    "a listed behaviour knows its slot, and its mark is up to date");
        // Asking for the next behaviour called: its flags and table arrive during this call.
        if (std::size_t next = NextRunning(runs, i + 1); next < list.size())
            __builtin_prefetch(list[next]);
        SafeCall(*b, [&] { call(*b); });
    }
}

// Returns runs.size() when no mark is set from `from` on. With 20 marks and only number 13 set, a
// search from 0 skips the group 0 to 7, stops at the group starting at 8, and then goes byte by
// byte to 13. The byte loop also covers a tail shorter than eight.
std::size_t World::NextRunning(const std::vector<std::uint8_t>& runs, std::size_t from) {
    // Eight marks at a time through the idle stretches.
    std::size_t i = from;
    for (std::uint64_t eight = 0; i + 8 <= runs.size(); i += 8) {
        std::memcpy(&eight, runs.data() + i, 8);
        if (eight) break;
    }
    while (i < runs.size() && !runs[i]) ++i;
    return i;
}

void World::RunStarts() {
    // An OnStart may wake further behaviours; the loop repeats until none is waiting, so those
    // start in the same phase.
    while (!_pendingStarts.empty()) {
        auto batch = TakeBatch(_pendingStarts, _spareStarts);
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            // One disabled before its start loses its entry here, and WakeBehaviour queues it
            // again when it is enabled. Disabling and enabling it before this pass leaves two
            // entries; `_started` stops the second.
            if (!b || b->_started || !b->_enableCalled) continue;
            b->_started = true;
            HooksChanged(*b);
            SafeCall(*b, [b] { b->OnStart(); });
        }
        ReturnBatch(batch, _spareStarts);
    }
}

void World::DispatchInput() {
    auto pointers = TakeBatch(_pointerQueue, _sparePointers);
    for (const PointerInput& input : pointers) {
        // Handlers that read the global pointer position see the event being delivered.
        _previousPointerPosition = _pointerPosition;
        _pointerPosition = input.position;
        if (_pointerRouter)
            _pointerRouter(input);
        else
            BroadcastPointer(input);
        // Changed only after delivery: while a press is delivered PointerPressed() is still false,
        // and while a release is delivered it is still true.
        if (input.action == PointerAction::Down) _pointerPressed = true;
        if (input.action == PointerAction::Up) _pointerPressed = false;
    }
    ReturnBatch(pointers, _sparePointers);
    // Keys follow all pointer events of the frame, whatever order the two kinds arrived in. Input
    // pushed by a handler waits for the next frame.
    auto keys = TakeBatch(_keyQueue, _spareKeys);
    for (const KeyInput& key : keys) OnKey.Raise(key.key, key.down);
    ReturnBatch(keys, _spareKeys);
}

void World::BroadcastPointer(const PointerInput& input) {
    if (input.action == PointerAction::Down) _pressPosition = input.position;
    // Movement without a press is not a drag, so it reaches no handler.
    if (input.action == PointerAction::Move && !_pointerPressed) return;
    PointerEventData data{input.position, input.position - _previousPointerPosition, _pressPosition,
                          input.pointerId};
    // A press has no movement of its own. Without this, a touch at (300, 500) after a last event
    // at (100, 100) would report a delta of (200, 400).
    if (input.action == PointerAction::Down) data.delta = Vec2(0.0f);
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        // Being enabled is enough here; OnStart is not required. A behaviour woken by an earlier
        // handler joins the end of the list and can hear this same event before it has started.
        if (!b || !b->_enableCalled) continue;
        SafeCall(*b, [&] {
            switch (input.action) {
                case PointerAction::Down:
                    if (auto* h = dynamic_cast<IPointerDownHandler*>(b)) h->OnPointerDown(data);
                    break;
                case PointerAction::Move:
                    if (auto* h = dynamic_cast<IDragHandler*>(b)) h->OnDrag(data);
                    break;
                case PointerAction::Up:
                    if (auto* h = dynamic_cast<IPointerUpHandler*>(b)) h->OnPointerUp(data);
                    break;
            }
        });
    }
}

Scene& World::CreateScene(const std::string& name) {
    _scenes.push_back(std::make_unique<Scene>(*this, Scene::Kind::Loaded));
    Scene& scene = *_scenes.back();
    scene.name = name;
    if (!_activeScene) _activeScene = &scene;
    return scene;
}

// Roots go from the last to the first. A scene that is not in the loaded list, such as the
// persistent one, loses its nodes but is itself kept.
void World::UnloadScene(Scene& scene) {
    while (scene.RootCount() > 0) DestroyImmediate(scene.Root(scene.RootCount() - 1));
    auto it = std::find_if(_scenes.begin(), _scenes.end(),
                           [&](const auto& s) { return s.get() == &scene; });
    if (it == _scenes.end()) return;
    // Read before the erase, which frees `scene`.
    bool wasActive = _activeScene == &scene;
    _scenes.erase(it);
    if (wasActive) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

Scene* World::LoadedScene(int index) const {
    if (index < 0 || index >= LoadedSceneCount()) return nullptr;
    return _scenes[static_cast<std::size_t>(index)].get();
}

void World::KeepAlive(Node& node) {
    if (node.Parent()) {
        Log::Warning("Only a root node can be kept alive across scene changes", &node);
        return;
    }
    if (node.GetScene() == _persistent.get()) return;
    std::unique_ptr<Node> self = node.Detach();
    // Ownership passes through `self` to the persistent scene. Unlike Adopt, this does not refresh
    // the activation.
    node.Attach(std::move(self), nullptr, _persistent.get());
}

SceneManager& World::GetSceneManager() {
    return *_sceneManager;
}

Node* World::CreateNode(const std::string& name, Node* parent) {
    return Adopt(std::make_unique<Node>(name), parent);
}

Node* World::Adopt(std::unique_ptr<Node> node, Node* parent, Scene* scene) {
    Node* adopted = node.get();
    // A parent decides the scene by itself. Without a parent or a scene, the node goes to the
    // active scene, and one is created if there is none.
    if (!parent && !scene) scene = _activeScene ? _activeScene : &CreateScene("Scene");
    adopted->Attach(std::move(node), parent, parent ? nullptr : scene);
    bool parentActive = parent ? parent->ActiveInHierarchy() : true;
    Scene* target = adopted->GetScene();
    // Must follow Attach, since the node's scene is known only then; whether that scene is live is
    // part of the decision to wake.
    adopted->RefreshActivation(parentActive, target && target->IsLive());
    return adopted;
}

Node* World::Instantiate(const Node& original, Node* parent) {
    Node* copy = Adopt(CloneTree(original), parent);
    // The copy has the original's local pose, which means something else at the root. An original
    // at local (1, 0, 0) under an unrotated, unscaled parent at (5, 0, 0) gives a root copy at (6,
    // 0, 0).
    if (!parent && original.Parent())
        copy->SetPositionAndRotation(original.Position(), original.Rotation());
    return copy;
}

Node* World::Instantiate(const Node& original, const Vec3& position, const Quat& rotation,
                         Node* parent) {
    Node* copy = InstantiateInactive(original, parent);  // placed before it wakes
    copy->SetPositionAndRotation(position, rotation);
    // An original that is itself inactive yields a copy that stays asleep.
    copy->SetActive(original.ActiveSelf());
    return copy;
}

Node* World::InstantiateInactive(const Node& original, Node* parent) {
    std::unique_ptr<Node> tree = CloneTree(original);
    // Set before Adopt, whose activation refresh would otherwise run the behaviours' OnCreate and
    // OnEnable.
    tree->SetActive(false);
    return Adopt(std::move(tree), parent);
}

void World::Destroy(Node* node, float delaySeconds) {
    if (!node) return;
    // The due time is on the scaled clock: at time 10, a delay of 1.5 falls due at 11.5. Negative
    // delays count as 0, which is due at the end of this frame.
    _pendingDestroy.push_back({node, _clock.time + std::max(delaySeconds, 0.0f)});
}

void World::Destroy(Behaviour* behaviour) {
    if (behaviour) _pendingBehaviourDestroy.push_back(behaviour);
}

void World::DestroyDue() {
    auto behaviours = TakeBatch(_pendingBehaviourDestroy, _spareBehaviourDestroy);
    for (auto& ref : behaviours) {
        Behaviour* b = ref.Get();
        if (!b) continue;
        SleepBehaviour(*b, true);
        // OnDestroy pairs with OnCreate: a behaviour that never woke gets neither.
        if (b->_created) SafeCall(*b, [b] { b->OnDestroy(); });
        Unregister(*b);
        b->MarkDestroyed();
        Node& node = *b->_node;
        ++node._componentsVersion;
        auto& list = node._components;
        list.erase(  // frees b
            std::remove_if(list.begin(), list.end(), [b](const auto& c) { return c.get() == b; }),
            list.end());
    }
    ReturnBatch(behaviours, _spareBehaviourDestroy);

    std::vector<PendingDestroy> later = std::move(_spareLater);  // empty, with kept memory
    later.clear();
    auto pending = TakeBatch(_pendingDestroy, _spareDestroy);
    for (auto& entry : pending) {
        // The slack absorbs rounding in the summed clock: an entry due at 11.5 goes when the clock
        // reads 11.4999995, not a frame later.
        if (entry.dueTime > _clock.time + 1e-6) {
            later.push_back(entry);
            continue;
        }
        // The reference is empty when the node went earlier, for example along with its parent or
        // through a second Destroy call.
        if (Node* node = entry.node.Get()) DestroyImmediate(node);
    }
    // Put back only after the pass. Destroys requested by hooks during it are already in the queue
    // and wait for the next frame.
    for (auto& entry : later) _pendingDestroy.push_back(entry);
    ReturnBatch(pending, _spareDestroy);
    ReturnBatch(later, _spareLater);
    CompactBehaviours();
}

void World::DestroyImmediate(Node* node) {
    if (!node || !node->IsAlive()) return;
    // Hooks run while the node still hangs in its tree, so they can reach parents and siblings. It
    // is freed when `doomed` goes out of scope.
    TearDown(*node);
    std::unique_ptr<Node> doomed = node->Detach();
}

// Order within a subtree: a node's OnDisable, then its children completely, then its own
// OnDestroy. Outside a live scene neither hook runs, but routines are still stopped and slots
// released. The loops go by index because hooks may add components or children.
void World::TearDown(Node& node) {
    bool live = node.GetScene() && node.GetScene()->IsLive();
    if (live && node.ActiveInHierarchy())
        for (std::size_t i = 0; i < node._components.size(); ++i)
            SleepBehaviour(*node._components[i], true);
    for (std::size_t i = 0; i < node._children.size(); ++i) TearDown(*node._children[i]);
    for (std::size_t i = 0; i < node._components.size(); ++i) {
        Behaviour& b = *node._components[i];
        if (!b.IsAlive()) continue;
        if (live && b._created) SafeCall(b, [&b] { b.OnDestroy(); });
        _routines.StopAll(b);
        Unregister(b);
        b.MarkDestroyed();
    }
    node.MarkDestroyed();
}

// Depth first, parents before children: loaded scenes in list order, then the persistent scene.
// Templates are left out; inactive nodes are visited, so callers filter them.
void World::ForEachLiveNode(const std::function<void(Node&)>& visit) const {
    std::function<void(Node&)> walk = [&](Node& node) {
        visit(node);
        for (int i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    for (const auto& scene : _scenes)
        for (int i = 0; i < scene->RootCount(); ++i) walk(*scene->Root(i));
    for (int i = 0; i < _persistent->RootCount(); ++i) walk(*_persistent->Root(i));
}

Node* World::FindWithTag(const std::string& tag) const {
    Node* found = nullptr;
    ForEachLiveNode([&](Node& n) {
        // The walk cannot be stopped early; `!found` keeps the first match while the remaining
        // nodes are still visited.
        if (!found && n.ActiveInHierarchy() && n.tag == tag) found = &n;
    });
    return found;
}

std::vector<Node*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<Node*> found;
    ForEachLiveNode([&](Node& n) {
        if (n.ActiveInHierarchy() && n.tag == tag) found.push_back(&n);
    });
    return found;
}

Node* World::FindNode(const std::string& name) const {
    Node* found = nullptr;
    ForEachLiveNode([&](Node& n) {
        if (!found && n.ActiveInHierarchy() && n.name == name) found = &n;
    });
    return found;
}

void World::OnNodeActivated(Node& node) {
    for (std::size_t i = 0; i < node._components.size(); ++i) WakeBehaviour(*node._components[i]);
}

void World::OnNodeDeactivated(Node& node) {
    for (std::size_t i = 0; i < node._components.size(); ++i)
        SleepBehaviour(*node._components[i], true);
}

void World::OnBehaviourAdded(Behaviour& behaviour) {
    if (behaviour._node->ActiveInHierarchy()) WakeBehaviour(behaviour);
}

// Disabling a behaviour leaves its routines running, whereas deactivating its node stops them.
void World::OnBehaviourEnabledChanged(Behaviour& behaviour) {
    if (behaviour._enabled) {
        if (behaviour._node->ActiveInHierarchy()) WakeBehaviour(behaviour);
    } else {
        SleepBehaviour(behaviour, false);
    }
}

void World::WakeBehaviour(Behaviour& b) {
    if (!b.IsAlive()) return;
    if (!b._registered) {
        b._registered = true;
        b._slot = _behaviours.size();
        _behaviours.push_back(&b);
        for (int hook = 0; hook < Behaviour::HookCount; ++hook) {
            // The same bits are read again in HooksChanged and Unregister, so `_frameHooks` must
            // not change while the behaviour is registered; a bit added later would point at a
            // slot it never got.
            if (!(b._frameHooks & (1u << hook))) continue;
            b._hookSlots[hook] = _hookLists[hook].size();
            _hookLists[hook].push_back(&b);
            _hookRuns[hook].push_back(Runs(b, hook));
        }
        if (IsPointerHandler(b)) {
            b._handlerSlot = _pointerHandlers.size();
            _pointerHandlers.push_back(&b);
        }
    }
    if (!b._created) {
        // Set before the call, so that an OnCreate which toggles its own node or behaviour does
        // not run a second time.
        b._created = true;
        SafeCall(b, [&b] { b.OnCreate(); });
    }
    // Checked afresh because OnCreate may have disabled or destroyed the behaviour or deactivated
    // its node.
    if (b.IsAlive() && b._enabled && !b._enableCalled && b._node->ActiveInHierarchy()) {
        b._enableCalled = true;
        HooksChanged(b);
        SafeCall(b, [&b] { b.OnEnable(); });
        // Queued on every enable until the start has happened; later enables run OnEnable only.
        if (!b._started) _pendingStarts.push_back(&b);
    }
}

void World::SleepBehaviour(Behaviour& b, bool stopRoutines) {
    if (b._enableCalled) {
        // Cleared before the hook, so an OnDisable that leads back here does not run twice.
        b._enableCalled = false;
        HooksChanged(b);
        SafeCall(b, [&b] { b.OnDisable(); });
    }
    if (stopRoutines) _routines.StopAll(b);
}

void World::Unregister(Behaviour& behaviour) {
    if (!behaviour._registered) return;
    HOST_ASSERT(behaviour._slot < _behaviours.size() && _behaviours[behaviour._slot] == &behaviour,
                "a registered behaviour sits in its own slot");
    // Nulled, not erased: erasing would shift the slots of all later behaviours and break a walk
    // in progress.
    _behaviours[behaviour._slot] = nullptr;
    for (int hook = 0; hook < Behaviour::HookCount; ++hook)
        if (behaviour._frameHooks & (1u << hook)) {
            _hookLists[hook][behaviour._hookSlots[hook]] = nullptr;
            // The cleared mark is what keeps ForEachBehaviour away from the null entry.
            _hookRuns[hook][behaviour._hookSlots[hook]] = false;
        }
    if (IsPointerHandler(behaviour)) _pointerHandlers[behaviour._handlerSlot] = nullptr;
    behaviour._registered = false;
    ++_emptySlots;
}

bool World::IsPointerHandler(const Behaviour& behaviour) {
    // The answer depends only on the dynamic type, so one instance can answer for all others of
    // its type.
    return _handlerTypes.Get(typeid(behaviour), [&behaviour] {
        const Behaviour* b = &behaviour;
        return dynamic_cast<const IPointerDownHandler*>(b) ||
               dynamic_cast<const IPointerUpHandler*>(b) || dynamic_cast<const IDragHandler*>(b);
    });
}

bool World::Runs(const Behaviour& behaviour, int hook) {
    return behaviour._enableCalled && behaviour._started && !(behaviour._idleHooks & (1u << hook));
}

// Must follow every change to `_enableCalled`, `_started` or `_idleHooks`; a stale mark makes the
// loop skip a behaviour or fail its assertion.
void World::HooksChanged(Behaviour& behaviour) {
    if (!behaviour._registered) return;
    for (int hook = 0; hook < Behaviour::HookCount; ++hook)
        if (behaviour._frameHooks & (1u << hook))
            _hookRuns[hook][behaviour._hookSlots[hook]] = Runs(behaviour, hook);
}

// Waits until a quarter of the slots are empty, counting at least 256 slots: with 100 slots it
// takes 64 empty ones, with 2000 it takes 500. It must not run during a walk by index, since it
// moves entries.
void World::CompactBehaviours() {
    // The walks skip empty slots; closing them costs a pass over every list, so it waits until
    // they are a good share of the lists.
    if (_emptySlots == 0 || _emptySlots * 4 < std::max<std::size_t>(_behaviours.size(), 256))
        return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _behaviours.size(); ++i) {
        Behaviour* b = _behaviours[i];
        if (!b) continue;
        b->_slot = kept;
        // Compacts in place and in order: `kept` never passes `i`, so no unread entry is
        // overwritten, and registration order, which is the call order, survives.
        _behaviours[kept++] = b;
    }
    _behaviours.resize(kept);
    std::size_t handlers = 0;
    for (Behaviour* b : _pointerHandlers) {
        if (!b) continue;
        b->_handlerSlot = handlers;
        _pointerHandlers[handlers++] = b;
    }
    _pointerHandlers.resize(handlers);
    for (int hook = 0; hook < Behaviour::HookCount; ++hook) {
        std::vector<Behaviour*>& list = _hookLists[hook];
        std::vector<std::uint8_t>& runs = _hookRuns[hook];
        std::size_t listed = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Behaviour* b = list[i];
            if (!b) continue;
            b->_hookSlots[hook] = listed;
            // The mark moves with its behaviour, since list and marks share one index.
            runs[listed] = runs[i];
            list[listed++] = b;
        }
        list.resize(listed);
        runs.resize(listed);
    }
    _emptySlots = 0;
}

void World::ReportHookError(Behaviour& behaviour, const char* what) {
    Log::Error(what, behaviour._node);
}

}  // namespace host
