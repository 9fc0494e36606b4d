#pragma once
// The bot player.  It plays through the same pointer events as a finger: a touch to start,
// drags toward the loose bricks ahead and away from the obstacles, and a press of the win
// panel's continue button once the panel is shown.  Its skill (app/BotSkill.h) says how late
// it reacts and how far its aim wanders; at skill 1 it steers by what it sees at once.
#include <deque>
#include <vector>

#include "app/BotSkill.h"
#include "host/math/Math.h"
#include "host/scene/Object.h"

namespace host {
class Node;
class Scene;
class World;
}  // namespace host
class Brick;
class Inventory;

class Autoplay {
public:
    explicit Autoplay(host::World& world, BotSkill skill = BotSkill())
        : _world(world), _skill(skill) {}

    /// Looks at the game and queues this frame's pointer events; call before every frame.
    void BeforeFrame();

private:
    /// Pointer events of a finger: down, moves and up at screen pixels.
    void Press(host::Vec2 position);
    void MoveTo(host::Vec2 position);
    void Release();
    /// Where the finger rests: mid-screen, in the lower part of the play area.
    host::Vec2 Home() const;

    bool PressContinueIfShown();
    void Steer(Inventory& runner);
    /// Where the bot steers the runner: the target it chose a reaction time ago, off by its
    /// aim's wander; the target of this frame at skill 1.
    float AimX(const host::Node& runner);
    /// The lateral position worth heading for: bricks ahead draw the runner, obstacles push it.
    float TargetX(const host::Node& runner);
    /// Remembers the level's bricks and obstacles, in the order of a walk through its nodes.
    void CollectCandidates(host::Scene& level);

    struct Candidate {
        host::Ref<host::Node> node;
        host::Ref<Brick> brick;  ///< empty for an obstacle
    };

    /// A brick or obstacle ahead, relative to the runner (metres).
    struct Thing {
        float x;
        float z;
        float halfWidth;
        float pull;  ///< a brick's draw on the runner, weaker the farther it lies past the stack
    };

    struct Seen {
        double time;    ///< game seconds
        float targetX;  ///< what TargetX chose then
    };

    host::World& _world;
    BotSkill _skill;
    std::deque<Seen> _seen;  ///< targets not yet acted on, oldest first
    bool _pressed = false;
    host::Vec2 _pointer{0.0f};
    bool _continuePressed = false;  ///< down on the button this frame; up follows next frame
    host::Ref<Inventory> _runner;   ///< the runner of the level being played
    bool _started = false;          ///< the runner of this level has been driven
    int _waitFrames = 0;            ///< frames before the next starting touch
    std::vector<Candidate> _candidates;
    std::vector<Thing> _bricks, _obstacles;         ///< this frame's, kept to reuse their memory
    const host::Scene* _candidatesLevel = nullptr;  ///< the level they were collected from
};
