#pragma once
// How well the bot plays, as a person's limits: at skill 1 it acts on what it sees at once, aims
// exactly, looks its whole way ahead and drags as fast as it likes.  Below 1 it acts on what it
// saw a moment ago (its reaction time), its aim wanders slowly to either side of where it means
// to go, it takes in less of the track ahead (so it notices bricks and obstacles later) and its
// hand is slower.  All of it grows as the skill falls; the wander is drawn from the run's seed,
// so a run repeats for a seed and skill, and nothing draws from the game's shared random
// generator, so the game itself is not disturbed.
#include <cstdint>

class BotSkill {
public:
    // The figures at skill 0; each shrinks linearly to nothing at skill 1.  They are set so that
    // what the bot brings to the finish falls steadily with the skill (the level table shows it).
    static constexpr float MaxReactionSeconds = 1.0f;  ///< reaction time
    static constexpr float MaxAimMetres = 2.2f;        ///< farthest the aim wanders
    static constexpr float AimDriftSeconds = 1.2f;     ///< time the wander takes to turn
    static constexpr float LeastAttention = 0.3f;      ///< share of the look-ahead taken in
    static constexpr float SlowestHand = 0.3f;         ///< share of the quickest drag

    /// `skill` from 0 (worst) to 1 (best; values outside are clamped); `seed` picks the wander.
    explicit BotSkill(float skill = 1.0f, std::uint32_t seed = 0);

    float Skill() const { return _skill; }
    /// True at skill 1: no reaction time, no wander, the whole look-ahead, the quickest hand.
    bool IsPerfect() const { return _skill >= 1.0f; }
    /// Seconds between seeing the track and steering by it.
    float ReactionSeconds() const { return (1.0f - _skill) * MaxReactionSeconds; }
    /// Share of the bot's look-ahead that it takes in: 1 at skill 1.
    float Attention() const { return 1.0f - (1.0f - _skill) * (1.0f - LeastAttention); }
    /// Share of the bot's quickest drag that its hand makes: 1 at skill 1.
    float HandSpeed() const { return 1.0f - (1.0f - _skill) * (1.0f - SlowestHand); }
    /// Metres the aim is off sideways at `seconds` of game time; smooth in time, within
    /// plus or minus (1 - skill) x MaxAimMetres.
    float AimError(double seconds) const;

private:
    /// A value in [-1, 1] for the wander's knot `index`, fixed by the seed.
    float Knot(std::int64_t index) const;

    float _skill;
    std::uint32_t _seed;
};
