#pragma once
// The cues the game raises on nodes for their SoundEffect components (host/audio/SoundEffect.h);
// the content's SoundEffects name the same strings.  A button press raises "click" itself.
namespace SoundCues {

constexpr const char* PickUp = "pickup";        ///< a loose brick joins the stack (the brick)
constexpr const char* KnockOff = "knockOff";    ///< a carried brick hits an obstacle (the brick)
constexpr const char* Burst = "burst";          ///< the runner bursts an obstacle (the obstacle)
constexpr const char* Land = "land";            ///< a brick lands in its house slot (the slot)
constexpr const char* Roof = "roof";            ///< the finished house gets its roof (the house)
constexpr const char* Win = "win";              ///< the win panel comes up (the panel)
constexpr const char* SwitchOn = "switchOn";    ///< a settings switch turned on (its button)
constexpr const char* SwitchOff = "switchOff";  ///< a settings switch turned off (its button)
constexpr const char* Hint = "hint";            ///< a tutorial hint appears (the hint)

}  // namespace SoundCues
