#pragma once
// A scene node: name, tag, active flag, transform, ordered children and behaviours.
// A node is owned by its parent, or by its scene when it is a root.
#include <memory>
#include <string>
#include <vector>

#include "host/math/Math.h"
#include "host/scene/Object.h"

namespace host {

class Behaviour;
class Scene;
class World;

class Node : public Object {
public:
    std::string name;
    std::string tag = "Untagged";

    explicit Node(std::string nodeName = "Node");
    ~Node() override;

    // Activation.
    bool ActiveSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    /// Switches the node on or off; behaviours below are enabled or disabled accordingly.
    void SetActive(bool active);

    // Hierarchy.
    Node* Parent() const { return _parent; }
    /// Moves the node under `parent` (nullptr: a root of the scene it is in).
    /// keepWorldPose keeps the world pose, otherwise the local pose is kept.
    void SetParent(Node* parent, bool keepWorldPose = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Node* Child(int index) const;
    /// The direct child of that name, or a path "a/b/c" of children; nullptr when absent.
    Node* Find(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Node* Root();
    bool IsDescendantOf(const Node* ancestor) const;
    Scene* GetScene() const;
    /// The world this node lives in; nullptr for a node not yet placed in a scene.
    World* GetWorld() const;

    // Transform: positions in world units, rotations as quaternions or Euler degrees.
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& position);
    Quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quat& rotation);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& scale);

    // A root's world pose is its local pose, read in line: the physics reads hundreds a step,
    // and a call that hands a quaternion back through the stack stalls the read that follows.
    Vec3 Position() const { return _parent ? ParentedPosition() : _localPosition; }
    void SetPosition(const Vec3& position);
    Quat Rotation() const { return _parent ? ParentedRotation() : _localRotation; }
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const;
    void SetEulerAngles(const Vec3& degrees);
    /// Product of the local scales up the chain (ignores rotation skew).
    Vec3 LossyScale() const { return _parent ? ParentedScale() : _localScale; }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    /// SetPositionAndRotation of a rotation that is of unit length already (glm::normalize
    /// made it): a root keeps it as given, bit for bit.
    void SetPositionAndUnitRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    /// Increases whenever this node's or an ancestor's transform may have changed (read in
    /// line: the physics compares it for every body twice a step).
    unsigned PoseVersion() const {
        unsigned version = _poseVersion;
        for (const Node* n = _parent; n; n = n->_parent)
            version = n->_poseVersion > version ? n->_poseVersion : version;
        return version;
    }
    /// Asks that changes of this node's lossy scale show in ScaleVersion (for a node whose
    /// lossy scale is kept elsewhere, such as a collider's), until it moves to another parent:
    /// a node watched again after every change of ScaleVersion stays watched.
    void WatchScale();
    /// Increases whenever the local scale or the parent of a watched node, or of one above a
    /// watched node, changes (a watched node's lossy scale may have).
    static unsigned ScaleVersion();
    /// Asks the processor for the node's local pose and versions ahead of a walk of many nodes.
    void PrefetchPose() const { __builtin_prefetch(&_localPosition); }

    // Behaviours.
    /// Adds a new T (defined in Behaviour.h).
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Behaviour* AddComponent(std::unique_ptr<Behaviour> behaviour);
    /// Adds a node built apart as the last child (woken if this node is live).
    Node* AddChild(std::unique_ptr<Node> child);
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return _components; }
    /// Increases whenever a behaviour is added to or removed from this node.
    unsigned ComponentsVersion() const { return _componentsVersion; }

    // Component lookups (defined in Behaviour.h); destroyed behaviours are skipped.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    /// Calls visit(T&) for each of GetComponents's components, in its order, without building
    /// the list.
    template <class T, class F>
    void ForEachComponent(F&& visit) const;
    /// First match on this node or below, depth first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// Calls visit(T&) for each of GetComponentsInChildren's components, in its order, without
    /// building the list (the tree must not change meanwhile).
    template <class T, class F>
    void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const;
    /// First match on this node or its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    /// Whether the node belongs to a template (a loaded template file); templates run no hooks.
    bool IsTemplate() const;

private:
    friend class World;
    friend class Scene;

    std::unique_ptr<Node> Detach();
    void Attach(std::unique_ptr<Node> self, Node* parent, Scene* scene);
    /// Recomputes the cached hierarchy flag; `entering` wakes a subtree that enters a live scene.
    void RefreshActivation(bool parentActive, bool entering);
    void Touch();

    // World transforms as last computed, for the pose version they were computed at: the same
    // arithmetic as computing them afresh, done once per change instead of once per call.
    enum CachedPose : unsigned char {
        HeldLocalToWorld = 1,
        HeldWorldToLocal = 2,
        HeldRotation = 4,
        HeldScale = 8,
        HeldInverseRotation = 16,
    };
    struct PoseCache {
        unsigned version = 0;
        unsigned char held = 0;
        Mat4 localToWorld{1.0f};
        Mat4 worldToLocal{1.0f};
        Quat rotation{1, 0, 0, 0};
        Quat inverseRotation{1, 0, 0, 0};
        Vec3 scale{1.0f};
    };
    /// The cache, emptied first if the pose changed since it was filled.
    PoseCache& Cached() const;
    /// World position, rotation and lossy scale of a node with a parent (the last two kept in
    /// the cache, handed out by reference so that no call returns them through the stack).
    Vec3 ParentedPosition() const;
    const Quat& ParentedRotation() const;
    const Vec3& ParentedScale() const;
    /// glm::inverse(Rotation()), kept: children set to a world rotation need it.
    const Quat& InverseRotation() const;
    /// LocalToWorld and WorldToLocal as kept, by reference: children read them every write.
    const Mat4& WorldMatrix() const;
    const Mat4& InverseWorldMatrix() const;
    /// The cache with WorldToLocal and the inverse rotation held: what a child set to a world
    /// pose needs of its parent, for one check of the version.
    const PoseCache& Inverses() const;

    // What every physics step reads or writes of a moving node, in one cache line: the physics
    // walks hundreds of nodes a step, and each line it touches is a miss.
    alignas(64) Vec3 _localPosition{0.0f};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1.0f};
    unsigned _poseVersion = 0;
    unsigned _componentsVersion = 0;
    Node* _parent = nullptr;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _scaleWatched = false;  // a watched node is at or below it (WatchScale)
    Scene* _scene = nullptr;     // set on roots only
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Behaviour>> _components;
    mutable PoseCache _pose;
};

}  // namespace host
