#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/control/Movement.h"
#include "game/stack/Brick.h"
#include "game/stack/Inventory.h"
#include "game/ui/panels/MenuUI.h"
#include "host/physics/Collider.h"
#include "host/scene/World.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/UiSystem.h"

namespace {

constexpr float LookAhead = 22.0f;       // units past the stack the bot looks for bricks
constexpr float ObstacleAhead = 8.0f;    // obstacles this far past the stack are avoided
constexpr float ObstacleBehind = 3.0f;   // the stack still passes obstacles just behind
constexpr float BandHalfWidth = 2.4f;    // lateral positions the bot considers
constexpr float StackHalfWidth = 0.8f;   // clearance the carried bricks need
constexpr float DragGain = 0.35f;        // share of the lateral error dragged per frame
constexpr float FloorWidthGuess = 6.0f;  // ground width the drag scale is judged on
constexpr float MaxDragPixels = 60.0f;   // one frame's drag at most
constexpr float PointerMargin = 0.15f;   // share of the screen kept free at each side

}  // namespace

void Autoplay::Press(host::Vec2 position) {
    _world.PushPointer({host::PointerAction::Down, position});
    _pointer = position;
    _pressed = true;
}

void Autoplay::MoveTo(host::Vec2 position) {
    _world.PushPointer({host::PointerAction::Move, position});
    _pointer = position;
}

void Autoplay::Release() {
    if (!_pressed) return;
    _world.PushPointer({host::PointerAction::Up, _pointer});
    _pressed = false;
}

void Autoplay::BeforeFrame() {
    if (PressContinueIfShown()) return;
    if (!Inventory::Exists() || !CameraController::Exists()) return Release();
    Inventory& runner = *Inventory::Instance();
    if (_runner.Get() != &runner) {
        _runner = &runner;
        _started = false;
        _waitFrames = 0;
        _candidatesLevel = nullptr;  // a new runner comes with a new level
        _seen.clear();
    }
    auto* movement = runner.GetComponent<Movement>();
    if (!CameraController::Instance()->isPlayerCanControll || !movement) return Release();
    if (movement->IsPlayerControll()) {
        _started = true;
        if (!_pressed) Press(Home());
        Steer(runner);
        return;
    }
    if (_started) return Release();  // past the finish line: hands off
    // The first touch starts the run; touch again now and then until it has.
    if (_waitFrames-- > 0) return;
    Release();
    Press(Home());
    _waitFrames = 10;
}

host::Vec2 Autoplay::Home() const {
    host::Vec2 screen = _world.ScreenSize();
    return {screen.x * 0.5f, screen.y * 0.3f};
}

bool Autoplay::PressContinueIfShown() {
    if (_continuePressed) {
        _world.PushPointer({host::PointerAction::Up, _pointer});
        _continuePressed = false;
        _pressed = false;
        return true;
    }
    if (!MenuUI::Exists()) return false;
    MenuUI& menu = *MenuUI::Instance();
    if (!menu.winUI || !menu.winUI->continueButton) return false;
    host::Button& button = *menu.winUI->continueButton;
    host::Node& node = button.GetNode();
    if (!node.ActiveInHierarchy() || !button.IsInteractable() ||
        host::CanvasGroup::AlphaAt(node) < 0.99f)
        return false;
    auto rect = host::UiSystem::ScreenRect(node);
    if (!rect) return false;
    Release();
    Press(rect->Center());
    _continuePressed = true;
    return true;
}

void Autoplay::Steer(Inventory& runner) {
    host::Node& node = runner.GetNode();
    float error = AimX(node) - node.Position().x;
    host::Vec2 screen = _world.ScreenSize();
    float most = MaxDragPixels * _skill.HandSpeed();
    float pixels = std::clamp(DragGain * error / FloorWidthGuess * screen.x, -most, most);
    if (std::abs(pixels) < 0.5f) return;
    float next = _pointer.x + pixels;
    if (next < screen.x * PointerMargin || next > screen.x * (1.0f - PointerMargin)) {
        // Out of room on the screen: lift the finger and put it down at the centre again.
        Release();
        Press({screen.x * 0.5f, _pointer.y});
        next = _pointer.x + pixels;
    }
    MoveTo({next, _pointer.y});
}

float Autoplay::AimX(const host::Node& runner) {
    float target = TargetX(runner);
    if (_skill.IsPerfect()) return target;
    double now = _world.GetClock().time;
    _seen.push_back({now, target});
    double due = now - _skill.ReactionSeconds();
    while (_seen.size() > 1 && _seen[1].time <= due) _seen.pop_front();
    // Nothing seen long enough ago yet: the hand stays where it is.
    if (_seen.front().time > due) return runner.Position().x;
    float aimed = _seen.front().targetX + _skill.AimError(now);
    return std::clamp(aimed, -BandHalfWidth, BandHalfWidth);
}

void Autoplay::CollectCandidates(host::Scene& level) {
    _candidates.clear();
    std::function<void(host::Node&)> walk = [&](host::Node& node) {
        if (auto* brick = node.GetComponent<Brick>())
            _candidates.push_back({&node, brick});
        else if (node.tag == "Obstacle")
            _candidates.push_back({&node, nullptr});
        for (int i = 0; i < node.ChildCount(); ++i) walk(*node.Child(i));
    };
    for (int i = 0; i < level.RootCount(); ++i) walk(*level.Root(i));
    _candidatesLevel = &level;
}

float Autoplay::TargetX(const host::Node& runner) {
    host::Vec3 at = runner.Position();
    _bricks.clear();
    _obstacles.clear();
    // The stack runs ahead of the runner: obstacles up to its front (and a little more) matter.
    float front = 0.0f;
    if (auto* stack = runner.GetComponent<Inventory>())
        for (const auto& brick : stack->Bricks())
            if (brick) front = std::max(front, brick->GetNode().Position().z - at.z);
    float obstacleAhead = front + ObstacleAhead * _skill.Attention();
    host::Scene* level = _world.LoadedScene(1);
    if (!level) return at.x;
    if (level != _candidatesLevel) CollectCandidates(*level);
    for (const Candidate& candidate : _candidates) {
        host::Node* node = candidate.node.Get();
        if (!node || !node->ActiveInHierarchy()) continue;
        if (candidate.brick && candidate.brick->isPickUp) continue;  // carried, thrown or laid
        host::Vec3 position = node->Position();
        float dz = position.z - at.z;
        if (candidate.brick) {
            if (dz > 0.5f && dz < front + LookAhead * _skill.Attention())
                _bricks.push_back(
                    {position.x, dz, 0.0f, std::exp(-std::max(0.0f, dz - front) / 8.0f)});
        } else if (node->tag == "Obstacle" && dz > -ObstacleBehind && dz < obstacleAhead) {
            auto* collider = node->GetComponent<host::Collider>();
            float half = collider ? 0.5f * collider->WorldBounds().size.x : 0.5f;
            _obstacles.push_back({position.x, dz, half, 0.0f});
        }
    }
    float best = at.x;
    float bestScore = -1e9f;
    for (float x = -BandHalfWidth; x <= BandHalfWidth + 1e-3f; x += 0.2f) {
        float score = -0.05f * std::abs(x - at.x);
        for (const Thing& brick : _bricks)
            score += brick.pull * std::max(0.0f, 1.0f - std::abs(brick.x - x) / 1.4f);
        for (const Thing& obstacle : _obstacles) {
            // Blocked where the stack would touch it, and beyond it: the stack cannot be
            // swept across an obstacle it has not passed.
            float reach = obstacle.halfWidth + StackHalfWidth;
            float lo = std::min(x, at.x), hi = std::max(x, at.x);
            if (hi > obstacle.x - reach && lo < obstacle.x + reach) score -= 20.0f;
        }
        if (score > bestScore) {
            bestScore = score;
            best = x;
        }
    }
    return best;
}
