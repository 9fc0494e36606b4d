/*
 * Keeps a tree of nodes: who owns whom, which are active and where they stand in the world.
 * Setters store local values and stamp the node from a shared counter; world transforms are worked
 * out on demand from the parent's and kept until the highest stamp up the chain changes. Moving a
 * node within live scenes takes it out with Detach, puts it in with Attach, then has
 * RefreshActivation correct the flags below and inform the World. Code that writes a local field
 * directly must call Touch, and raise the scale counter when _scaleWatched is set, or kept values
 * go stale.
 */
#include "host/scene/Node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "host/core/Assert.h"
#include "host/core/Log.h"
#include "host/scene/Behaviour.h"
#include "host/scene/QuatProduct.h"
#include "host/scene/Scene.h"
#include "host/scene/World.h"

namespace host {
namespace {

// Shared by all nodes, so that stamps of different nodes can be compared and the newest change up
// a chain has the highest.
unsigned g_poseCounter = 0;
unsigned g_scaleCounter = 0;

Mat4 Trs(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    // Translation times rotation times scale: a point is scaled first, then turned, then moved.
    Mat4 m = glm::translate(Mat4(1.0f), position);
    m *= glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

}  // namespace

Node::Node(std::string nodeName) : name(std::move(nodeName)) {
    Touch();
}

Node::~Node() {
    _components.clear();
    _children.clear();
}

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A root counts as having an active parent, so its own flag alone decides.
    RefreshActivation(_parent ? _parent->_activeInHierarchy : true, false);
}

void Node::RefreshActivation(bool parentActive, bool entering) {
    bool now = _activeSelf && parentActive;
    // Flags below depend on this one alone, so an unchanged flag ends the walk, except for a
    // subtree entering a scene, whose active nodes must still be announced.
    if (now == _activeInHierarchy && !entering) return;
    _activeInHierarchy = now;
    Scene* scene = GetScene();
    if (scene && scene->IsLive()) {
        // An inactive node that is entering is not reported as deactivated, since it was never
        // announced as active there.
        if (now)
            scene->GetWorld().OnNodeActivated(*this);
        else if (!entering)
            scene->GetWorld().OnNodeDeactivated(*this);
    }
    // Indexing rereads the size and storage each turn, so a child appended during a callback
    // leaves no dangling iterator.
    for (std::size_t i = 0; i < _children.size(); ++i)
        _children[i]->RefreshActivation(_activeInHierarchy, entering);
}

Node* Node::Child(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)].get();
}

Node* Node::Find(const std::string& path) const {
    const Node* current = this;
    std::size_t start = 0;
    // Takes one name per turn: "a/b" looks up "a", sets start to 2, then looks up "b" and stops.
    // The first sibling of that name is followed, without trying later namesakes. An empty part,
    // as after the slash in "a/", matches only a child with an empty name.
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Node* next = nullptr;
        for (const auto& child : current->_children)
            if (child->name == part) {
                next = child.get();
                break;
            }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(current);
}

int Node::SiblingIndex() const {
    // A node in no list searches its own children, does not find itself and gets 0.
    const auto& siblings = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    int from = SiblingIndex();
    // The index is the place in the finished list, as the node is taken out before it is put back:
    // in [A, B, C], moving A to 2 leaves [B, C] and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto self = std::move(siblings[static_cast<std::size_t>(from)]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + index, std::move(self));
}

Node* Node::Root() {
    Node* node = this;
    while (node->_parent) node = node->_parent;
    return node;
}

// A node counts as its own descendant; a null ancestor gives false.
bool Node::IsDescendantOf(const Node* ancestor) const {
    for (const Node* n = this; n; n = n->_parent)
        if (n == ancestor) return true;
    return false;
}

Scene* Node::GetScene() const {
    const Node* root = this;
    while (root->_parent) root = root->_parent;
    return root->_scene;
}

World* Node::GetWorld() const {
    Scene* scene = GetScene();
    return scene ? &scene->GetWorld() : nullptr;
}

bool Node::IsTemplate() const {
    Scene* scene = GetScene();
    return scene && scene->GetKind() == Scene::Kind::Templates;
}

std::unique_ptr<Node> Node::Detach() {
    auto& siblings = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& n) { return n.get() == this; });
    HOST_ASSERT(it != siblings.end(), "a node is listed by its parent or its scene");
    // Ownership is taken before the erase, which would otherwise destroy the node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    _parent = nullptr;
    _scene = nullptr;
    return self;
}

void Node::Attach(std::unique_ptr<Node> self, Node* parent, Scene* scene) {
    HOST_ASSERT(self.get() == this && !_parent && !_scene, "a node is attached once, as itself");
    HOST_ASSERT(parent != this && (!parent || !parent->IsDescendantOf(this)),
                "the scene graph has no cycle");
    HOST_ASSERT(parent || scene, "a detached node goes under a parent or into a scene");
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        _scene = scene;
        scene->_roots.push_back(std::move(self));
    }
    // Only a subtree that holds a watched node has a watched scale that may change here.  One
    // that came below it since the last ScaleVersion walk left a change behind when it moved.
    if (_scaleWatched) ++g_scaleCounter;
    // The new chain may hold only older stamps. A node stamped 5, moved from a parent stamped 3 to
    // one stamped 4, would still read version 5 and keep its old world pose.
    Touch();
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
    if (parent == this || (parent && parent->IsDescendantOf(this))) {
        Log::Error("Cannot make a node a child of itself or of its own descendant", this);
        return;
    }
    World* world = GetWorld();
    if (!world && parent) world = parent->GetWorld();
    if (!world || (!_parent && !_scene)) {
        Log::Error("SetParent needs a node that is placed in a scene", this);
        return;
    }
    // Nothing moves when the parent stays the same or a root stays a root, so the sibling order is
    // kept.
    if (parent == _parent && parent) return;
    if (!parent && !_parent) return;

    // The world pose is read while the old ancestors are still attached.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();
    // A node taken out of its parent stays in the scene it was in.
    Scene* scene = GetScene();
    bool wasLive = scene->IsLive();
    std::unique_ptr<Node> self = Detach();
    if (wasLive) {
        Attach(std::move(self), parent, parent ? nullptr : scene);
        RefreshActivation(parent ? parent->_activeInHierarchy : true, false);
    } else {
        // A node from a scene that is not live is handed to the World instead, and without a
        // parent it goes to the active scene, not back to its own.
        world->Adopt(std::move(self), parent, parent ? nullptr : world->ActiveScene());
    }
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        // Divides out the new parent's scale: world scale 6 under a parent of 2 gives local 3. An
        // axis where the parent has 0 cannot be divided and takes the world value.
        for (int axis = 0; axis < 3; ++axis)
            _localScale[axis] =
                parentScale[axis] != 0.0f ? scale[axis] / parentScale[axis] : scale[axis];
        if (_scaleWatched) ++g_scaleCounter;
        Touch();
    }
}

void Node::Touch() {
    // Descendants need no visit, as PoseVersion takes the maximum up the chain: with a parent at 4
    // and a child at 7, moving the parent stamps it 8 and the child then reads 8.
    _poseVersion = ++g_poseCounter;
}

void Node::WatchScale() {
    // Ancestors are marked too, because a change of scale in any of them changes this node's lossy
    // scale.
    for (Node* n = this; n; n = n->_parent) n->_scaleWatched = true;
}

unsigned Node::ScaleVersion() {
    return g_scaleCounter;
}

void Node::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    Touch();
}

void Node::SetLocalRotation(const Quat& rotation) {
    // Trs turns this into a matrix with mat4_cast, which expects unit length; another length would
    // distort the matrix.
    _localRotation = glm::normalize(rotation);
    Touch();
}

Vec3 Node::LocalEulerAngles() const {
    return Math::ToEuler(_localRotation);
}
void Node::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(Math::Euler(degrees));
}

void Node::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    // Scales animated in play (labels, popups, effects) seldom have a watched node below them.
    if (_scaleWatched) ++g_scaleCounter;
    Touch();
}

Vec3 Node::ParentedPosition() const {
    // Uses the parent's matrix, so this node's own rotation and scale play no part. Call it only
    // with a parent.
    return Vec3(_parent->WorldMatrix() * Vec4(_localPosition, 1.0f));
}

void Node::SetPosition(const Vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Node::PoseCache& Node::Cached() const {
    unsigned version = PoseVersion();
    if (_pose.version != version) {
        _pose.version = version;
        // Clearing the bits is enough: the old values stay in memory, but each is recomputed
        // before its bit is set again.
        _pose.held = 0;
    }
    return _pose;
}

const Quat& Node::ParentedRotation() const {
    PoseCache& cache = Cached();
    if (!(cache.held & HeldRotation)) {
        // The parent's rotation stands on the left, so the local one applies first. Normalizing at
        // each level keeps rounding errors from growing down a deep chain.
        cache.rotation = glm::normalize(QuatProduct(_parent->Rotation(), _localRotation));
        cache.held |= HeldRotation;
    }
    return cache.rotation;
}

const Quat& Node::InverseRotation() const {
    PoseCache& cache = Cached();
    if (!(cache.held & HeldInverseRotation)) {
        cache.inverseRotation = glm::inverse(Rotation());
        cache.held |= HeldInverseRotation;
    }
    return cache.inverseRotation;
}

const Node::PoseCache& Node::Inverses() const {
    PoseCache& cache = Cached();
    constexpr unsigned char both = HeldWorldToLocal | HeldInverseRotation;
    if ((cache.held & both) != both) {
        // Both are called for what they leave in this same cache; their results are not needed
        // here.
        InverseWorldMatrix();
        InverseRotation();
    }
    return cache;
}

void Node::SetRotation(const Quat& rotation) {
    // World is parent times local, so local is the parent's inverse times world: under a parent
    // turned 90 degrees about an axis, a world turn of 120 about it becomes 30.
    SetLocalRotation(_parent ? _parent->InverseRotation() * rotation : rotation);
}

Vec3 Node::EulerAngles() const {
    return Math::ToEuler(Rotation());
}
void Node::SetEulerAngles(const Vec3& degrees) {
    SetRotation(Math::Euler(degrees));
}

const Vec3& Node::ParentedScale() const {
    PoseCache& cache = Cached();
    if (!(cache.held & HeldScale)) {
        cache.scale = _parent->LossyScale() * _localScale;
        cache.held |= HeldScale;
    }
    return cache.scale;
}

void Node::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    // What SetPosition and SetRotation would do, with one change of version for both.
    if (_parent) {
        const PoseCache& parent = _parent->Inverses();
        _localPosition = Vec3(parent.worldToLocal * Vec4(position, 1.0f));
        _localRotation = glm::normalize(QuatProduct(parent.inverseRotation, rotation));
    } else {
        _localPosition = position;
        _localRotation = glm::normalize(rotation);
    }
    Touch();
}

void Node::SetPositionAndUnitRotation(const Vec3& position, const Quat& rotation) {
    // Under a parent the local rotation is a product that has to be normalized anyway, so only a
    // root can keep the given bits.
    if (_parent) return SetPositionAndRotation(position, rotation);
    _localPosition = position;
    _localRotation = rotation;
    Touch();
}

Vec3 Node::Forward() const {
    // Only rotation is applied, so the node's scale does not change the length.
    return Rotation() * Math::Forward;
}
Vec3 Node::Right() const {
    return Rotation() * Math::Right;
}
Vec3 Node::Up() const {
    return Rotation() * Math::Up;
}

Mat4 Node::LocalToWorld() const {
    return WorldMatrix();
}

const Mat4& Node::WorldMatrix() const {
    PoseCache& cache = Cached();
    if (!(cache.held & HeldLocalToWorld)) {
        Mat4 local = Trs(_localPosition, _localRotation, _localScale);
        // Recursion fills the ancestors' caches on the way, so siblings read later reuse the
        // parent's matrix.
        cache.localToWorld = _parent ? _parent->WorldMatrix() * local : local;
        cache.held |= HeldLocalToWorld;
    }
    return cache.localToWorld;
}

Mat4 Node::WorldToLocal() const {
    return InverseWorldMatrix();
}

const Mat4& Node::InverseWorldMatrix() const {
    PoseCache& cache = Cached();
    if (!(cache.held & HeldWorldToLocal)) {
        // Scale is part of the inverted matrix, so an inverse exists only while no axis up the
        // chain is scaled to zero.
        cache.worldToLocal = glm::inverse(WorldMatrix());
        cache.held |= HeldWorldToLocal;
    }
    return cache.worldToLocal;
}

Vec3 Node::TransformPoint(const Vec3& local) const {
    // The 1 in w lets the translation take part; the direction methods below use rotation alone.
    return Vec3(WorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Node::InverseTransformPoint(const Vec3& world) const {
    return Vec3(InverseWorldMatrix() * Vec4(world, 1.0f));
}

Vec3 Node::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}
Vec3 Node::InverseTransformDirection(const Vec3& world) const {
    return InverseRotation() * world;
}

Behaviour* Node::AddComponent(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* added = behaviour.get();
    // The back pointer and the list entry are in place before the World hears of the behaviour.
    added->_node = this;
    _components.push_back(std::move(behaviour));
    ++_componentsVersion;
    Scene* scene = GetScene();
    if (scene && scene->IsLive()) scene->GetWorld().OnBehaviourAdded(*added);
    return added;
}

}  // namespace host

namespace host {

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* added = child.get();
    Scene* scene = GetScene();
    // In a live scene the World takes the child in; elsewhere it is only attached and its flags
    // are set.
    if (scene && scene->IsLive()) return scene->GetWorld().Adopt(std::move(child), this);
    added->Attach(std::move(child), this, nullptr);
    // The child worked out its flag as a root; under an inactive parent it and its subtree turn
    // inactive here.
    added->RefreshActivation(_activeInHierarchy, false);
    return added;
}

}  // namespace host
