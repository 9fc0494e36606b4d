#pragma once
// The world: scenes, the frame loop, deferred destruction, copies of templates, the clock,
// routines, pointer input and the world systems (physics, tweens, ...).
//
// One frame (RunFrame):
//   finished scene operations → starts → fixed physics steps (each: OnFixedUpdate, systems'
//   PhysicsStep, routines waiting for the step) → pointer and key events → OnUpdate →
//   systems' Update → routines → OnLateUpdate → systems' LateUpdate → end-of-frame routines →
//   deferred destruction.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "host/core/Event.h"
#include "host/core/TypeMemo.h"
#include "host/input/Pointer.h"
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Node.h"
#include "host/scene/Scene.h"
#include "host/scene/Time.h"

namespace host {

class SceneManager;

/// A subsystem that the frame loop drives (physics, tweens, particles, cameras).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PhysicsStep(float /*dt*/) {}  ///< after the behaviours' OnFixedUpdate
    virtual void Update(float /*dt*/) {}       ///< after the behaviours' OnUpdate, scaled seconds
    virtual void LateUpdate(float /*dt*/) {}   ///< after the behaviours' OnLateUpdate
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world whose frame runs now, or the most recently created one still alive.
    static World* Current();
    /// Registers a reset of state that game code keeps in statics; it runs whenever a world
    /// ends, so that the next world in the same process starts clean.  Returns true, for use
    /// as a static initialiser.
    static bool AddStaticReset(std::function<void()> reset);

    // The frame loop.
    /// Runs one frame that took `unscaledSeconds` of real time.
    void RunFrame(float unscaledSeconds);
    Clock& GetClock() { return _clock; }
    const Clock& GetClock() const { return _clock; }

    // Scenes.
    /// A new, empty live scene appended to the loaded list.
    Scene& CreateScene(const std::string& name);
    /// Destroys every node of a loaded scene now and drops the scene.
    void UnloadScene(Scene& scene);
    int LoadedSceneCount() const { return static_cast<int>(_scenes.size()); }
    Scene* LoadedScene(int index) const;
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    /// Moves a root node into the scene that survives scene changes.
    void KeepAlive(Node& node);
    Scene& TemplateScene() { return *_templates; }
    SceneManager& GetSceneManager();

    // Nodes.
    /// A new node under `parent`, or a root of the active scene.
    Node* CreateNode(const std::string& name, Node* parent = nullptr);
    /// Places a node built apart (loaded or copied) into a scene or under a parent, waking it.
    Node* Adopt(std::unique_ptr<Node> node, Node* parent, Scene* scene = nullptr);
    /// Deep copy of `original` and its behaviours (with their registered fields); references
    /// inside the original's subtree point into the copy.  Placed under `parent` or at the root
    /// of the active scene, with the original's local pose.
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    Node* Instantiate(const Node& original, const Vec3& position, const Quat& rotation,
                      Node* parent = nullptr);
    /// What Instantiate makes, made ahead and kept inactive (and so asleep) under `parent`:
    /// play places it and wakes it with SetActive(original.ActiveSelf()) when it needs it.
    Node* InstantiateInactive(const Node& original, Node* parent);
    template <class T>
    T* Instantiate(const T& component, Node* parent = nullptr) {
        Node* copy = Instantiate(component.GetNode(), parent);
        return copy->template GetComponent<T>();
    }
    /// Destroys the node at the end of this frame, or after `delaySeconds` of scaled time.
    void Destroy(Node* node, float delaySeconds = 0.0f);
    void Destroy(Behaviour* behaviour);
    /// Destroys at once, running OnDisable and OnDestroy (used by scene unloading).
    void DestroyImmediate(Node* node);

    /// First active node with the tag in the loaded scenes, or nullptr.
    Node* FindWithTag(const std::string& tag) const;
    std::vector<Node*> FindAllWithTag(const std::string& tag) const;
    /// First active node of that name in the loaded scenes.
    Node* FindNode(const std::string& name) const;
    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        ForEachLiveNode([&](Node& n) {
            if (!found && n.ActiveInHierarchy()) found = n.GetComponent<T>();
        });
        return found;
    }
    void ForEachLiveNode(const std::function<void(Node&)>& visit) const;

    // Routines.
    RoutineScheduler& Routines() { return _routines; }

    // Input.
    void PushPointer(const PointerInput& input) { _pointerQueue.push_back(input); }
    void PushKey(int key, bool down) { _keyQueue.push_back({key, down}); }
    using PointerRouter = std::function<void(const PointerInput&)>;
    /// Replaces who receives pointer events (the UI canvas does); the default sends every event
    /// to every active handler.
    void SetPointerRouter(PointerRouter router) { _pointerRouter = std::move(router); }
    /// Delivers one pointer event to every active behaviour that implements its handler.
    void BroadcastPointer(const PointerInput& input);
    /// The registered behaviours that take pointer events (down, up or drag handlers), in the
    /// order they were registered; a destroyed one's slot is null until it is compacted.
    const std::vector<Behaviour*>& PointerHandlers() const { return _pointerHandlers; }
    Vec2 PointerPosition() const { return _pointerPosition; }
    bool PointerPressed() const { return _pointerPressed; }
    Event<int, bool> OnKey;  ///< key code, pressed
    Vec2 ScreenSize() const { return _screenSize; }
    void SetScreenSize(const Vec2& pixels) { _screenSize = pixels; }

    // Systems.
    template <class S>
    S& System() {
        auto it = _systemIndex.find(typeid(S));
        if (it != _systemIndex.end()) return static_cast<S&>(*it->second);
        auto system = std::make_unique<S>(*this);
        S& ref = *system;
        _systemIndex[typeid(S)] = system.get();
        _systems.push_back(std::move(system));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        auto it = _systemIndex.find(typeid(S));
        return it == _systemIndex.end() ? nullptr : static_cast<S*>(it->second);
    }

    /// Calls a hook, logging (not propagating) what it throws.
    template <class F>
    void SafeCall(Behaviour& behaviour, F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            ReportHookError(behaviour, error.what());
        }
    }

    // Called by Node on hierarchy changes.
    void OnNodeActivated(Node& node);
    void OnNodeDeactivated(Node& node);
    void OnBehaviourAdded(Behaviour& behaviour);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);

private:
    friend class Behaviour;

    struct KeyInput {
        int key;
        bool down;
    };
    struct PendingDestroy {
        Ref<Node> node;
        double dueTime;
    };

    void RunStarts();
    void FixedStep();
    void DispatchInput();
    void DestroyDue();
    void WakeBehaviour(Behaviour& behaviour);
    void SleepBehaviour(Behaviour& behaviour, bool stopRoutines);
    void TearDown(Node& node);
    void Unregister(Behaviour& behaviour);
    /// Whether the behaviour's type implements a pointer handler interface.
    bool IsPointerHandler(const Behaviour& behaviour);
    /// Whether the frame loop calls `behaviour`'s hook `hook` now: enabled, started, not idle.
    static bool Runs(const Behaviour& behaviour, int hook);
    /// The first place from `from` on whose behaviour the loop calls, or runs.size().
    static std::size_t NextRunning(const std::vector<std::uint8_t>& runs, std::size_t from);
    /// Marks again, in every hook list it is in, whether the loop calls the behaviour.
    void HooksChanged(Behaviour& behaviour);
    /// Drops the emptied slots of destroyed behaviours (only between frame phases).
    void CompactBehaviours();
    void ReportHookError(Behaviour& behaviour, const char* what);
    /// Calls `call` on every started, enabled behaviour whose hook `hook` (a Behaviour::HookIndex)
    /// is not known to be empty, in registration order.
    template <class F>
    void ForEachBehaviour(int hook, F&& call);

    Clock _clock;
    float _accumulator = 0.0f;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    std::unique_ptr<Scene> _templates;
    Scene* _activeScene = nullptr;
    std::unique_ptr<SceneManager> _sceneManager;
    std::vector<Behaviour*> _behaviours;
    // Per per-frame hook, the behaviours that have it, in registration order: the frame loop
    // walks these instead of every behaviour.  Emptied slots are null until compacted.
    std::vector<Behaviour*> _hookLists[Behaviour::HookCount];
    // Beside each list, whether the loop calls that behaviour's hook (World::Runs): the loop
    // reads these bytes in a row instead of the flags of every idle, disabled or unstarted
    // behaviour, each in a cache line of its own (most of the effects are idle at any time).
    std::vector<std::uint8_t> _hookRuns[Behaviour::HookCount];
    std::size_t _emptySlots = 0;
    // A press that hits no interface element goes to the handlers outside the canvases; they
    // are a few among thousands of behaviours, so the world keeps them apart.
    std::vector<Behaviour*> _pointerHandlers;
    // IsPointerHandler's answers, with room for more types than the game has.
    TypeMemo<bool, 512> _handlerTypes;
    std::vector<Ref<Behaviour>> _pendingStarts;
    std::vector<PendingDestroy> _pendingDestroy;
    std::vector<Ref<Behaviour>> _pendingBehaviourDestroy;
    RoutineScheduler _routines;
    std::vector<PointerInput> _pointerQueue;
    std::vector<KeyInput> _keyQueue;
    // The memory of the lists above between two passes over them (World.cpp's TakeBatch).
    std::vector<Ref<Behaviour>> _spareStarts, _spareBehaviourDestroy;
    std::vector<PendingDestroy> _spareDestroy, _spareLater;
    std::vector<PointerInput> _sparePointers;
    std::vector<KeyInput> _spareKeys;
    PointerRouter _pointerRouter;
    Vec2 _pointerPosition{0.0f};
    Vec2 _previousPointerPosition{0.0f};
    Vec2 _pressPosition{0.0f};
    bool _pointerPressed = false;
    Vec2 _screenSize{720.0f, 1280.0f};
    std::vector<std::unique_ptr<WorldSystem>> _systems;
    std::map<std::type_index, WorldSystem*> _systemIndex;
};

}  // namespace host
