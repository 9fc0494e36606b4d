#pragma once
// The sound synthesiser: every effect and the music loop are made from a compact JSON
// description (content/sounds/sounds.json), never from recorded samples.
//
// An effect is a list of layers summed into one mono clip:
//   {"gain": 0.5, "layers": [{"wave": "sine", "freq": [660, 990], "length": 0.09}, ...]}
// A layer has a "wave" (sine, triangle, square, saw, noise), a "freq" in Hz (one value, or
// [start, end] for an exponential sweep; not for noise), a "length" in seconds, and optionally
// "attack" (seconds of linear rise, default 0.003), "curve" (steepness of the exponential decay
// to silence at the end, default 5; 0 decays linearly), "gain" (default 1), "delay" (seconds
// before it starts), "lowpass" and "highpass" (one-pole filters, Hz).
//
// A music track is a loop of "steps" steps at "bpm" beats per minute, "stepsPerBeat" steps a
// beat, rendered in stereo:
//   {"bpm": 116, "stepsPerBeat": 4, "steps": 64, "gain": 0.4, "tracks": [
//     {"voice": {effect}, "pan": -0.2, "gain": 0.8, "notes": "C3 . . . G2 . . ."}]}
// A track's "notes" are space-separated tokens, one per step, repeated to fill the loop: "."
// rests, "x" plays the voice as described, a note name (C4, F#3, Bb2) plays it with every layer's
// frequency scaled from A4 (440 Hz) to that note.  Notes ringing past the loop's end wrap
// round to its start, so the loop is seamless.
#include <nlohmann/json.hpp>

#include "host/audio/SoundClip.h"

namespace host {

/// Synthesises an effect (mono); every frequency is multiplied by `frequencyScale`.  Throws
/// std::invalid_argument saying what is wrong with the description.
SoundClip SynthesiseEffect(const nlohmann::json& description, float frequencyScale = 1.0f);

/// Synthesises a seamless stereo music loop; throws std::invalid_argument.
SoundClip SynthesiseMusic(const nlohmann::json& description);

/// Hz of a note name such as "A4" (440), "C#5" or "Bb2"; throws std::invalid_argument.
float NoteFrequency(const std::string& note);

}  // namespace host
