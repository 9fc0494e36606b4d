/*
 * Renders JSON descriptions to sample buffers. SynthesiseEffect has AddLayer sum each layer into
 * one mono buffer, then scales the sum; SynthesiseMusic renders a track's voice through
 * SynthesiseEffect once per distinct note and adds the copies into a stereo loop. What the checks
 * refuse goes to Fail, whose std::invalid_argument SoundBank::Prepare rewraps with the sound's
 * name. Nothing one call changes is kept for the next, so equal descriptions give equal clips.
 */
#include "host/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace host {
namespace {

using nlohmann::json;

constexpr float TwoPi = 2.0f * std::numbers::pi_v<float>;

[[noreturn]] void Fail(const std::string& what) {
    throw std::invalid_argument(what);
}

float Number(const json& object, const char* key, float fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object[key];
    if (!value.is_number()) Fail(std::string("'") + key + "' must be a number");
    return value.get<float>();
}

float Positive(const json& object, const char* key, float fallback) {
    float value = Number(object, key, fallback);
    // Written as a negated test so that NaN is refused too. A fallback of 0, as AddLayer passes
    // for 'length', makes the key mandatory.
    if (!(value > 0.0f)) Fail(std::string("'") + key + "' must be more than 0");
    return value;
}

/// One value of a periodic wave at phase 0..1.
float Wave(const std::string& wave, float phase) {
    if (wave == "sine") return std::sin(TwoPi * phase);
    if (wave == "triangle") return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    if (wave == "square") return phase < 0.5f ? 1.0f : -1.0f;
    return 2.0f * phase - 1.0f;  // saw
}

/// A small deterministic noise source: the same description always sounds the same.
class Noise {
public:
    float Next() {
        _state = _state * 1664525u + 1013904223u;
        // The top 24 bits of the state, 0 to 16777215, fit a float exactly; dividing by 8388608
        // and taking 1 off gives -1 up to just under 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t _state = 0x2545F491u;
};

/// Coefficient of a one-pole filter with cutoff `hertz`.
float PoleCoefficient(float hertz) {
    // Share of the gap to its input that the filter closes each sample: 1000 Hz at 48000 gives 1 -
    // exp(-0.131), about 0.12.
    return 1.0f - std::exp(-TwoPi * hertz / static_cast<float>(AudioSampleRate));
}

/// Envelope at `t` seconds into a layer of `length`: linear attack, then a decay that reaches
/// exactly 0 at the end.
float Envelope(float t, float length, float attack, float curve) {
    if (t < attack) return t / attack;
    float x = (t - attack) / std::max(length - attack, 1e-6f);
    if (x >= 1.0f) return 0.0f;
    if (curve <= 0.0f) return 1.0f - x;
    // The plain exponential would stop at exp(-curve), so that remainder is subtracted and the
    // range stretched back to 1..0. With curve 5, x = 0.5 gives (0.0821 - 0.0067) / 0.9933, about
    // 0.076.
    float floor = std::exp(-curve);
    return (std::exp(-curve * x) - floor) / (1.0f - floor);
}

void AddLayer(const json& layer, float frequencyScale, std::vector<float>& out) {
    if (!layer.is_object()) Fail("a layer must be an object");
    if (!layer.contains("wave") || !layer["wave"].is_string()) Fail("a layer needs a 'wave'");
    std::string wave = layer["wave"].get<std::string>();
    static const char* const waves[] = {"sine", "triangle", "square", "saw", "noise"};
    if (std::find(std::begin(waves), std::end(waves), wave) == std::end(waves))
        Fail("unknown wave '" + wave + "'");
    float length = Positive(layer, "length", 0.0f);
    // Capped at length so that the rise never outlasts the layer.
    float attack = std::min(Positive(layer, "attack", 0.003f), length);
    float curve = Number(layer, "curve", 5.0f);
    float gain = Number(layer, "gain", 1.0f);
    float delay = std::max(0.0f, Number(layer, "delay", 0.0f));
    // Without the keys, 1 makes the low-pass copy its input and 0 keeps the high-pass state at 0,
    // so neither filter alters the wave.
    float lowpass = layer.contains("lowpass") ? PoleCoefficient(Positive(layer, "lowpass", 1)) : 1;
    float highpass =
        layer.contains("highpass") ? PoleCoefficient(Positive(layer, "highpass", 1)) : 0;

    float startHz = 0.0f, endHz = 0.0f;
    if (wave != "noise") {
        // A missing 'freq' becomes a null value, which is neither number nor array and so reaches
        // Fail.
        const json& freq = layer.contains("freq") ? layer["freq"] : json();
        if (freq.is_number()) {
            startHz = endHz = freq.get<float>();
        } else if (freq.is_array() && freq.size() == 2 && freq[0].is_number() &&
                   freq[1].is_number()) {
            startHz = freq[0].get<float>();
            endHz = freq[1].get<float>();
        } else {
            Fail("a " + wave + " layer needs 'freq': Hz or [start, end]");
        }
        if (!(startHz > 0.0f && endHz > 0.0f)) Fail("'freq' must be more than 0");
        startHz *= frequencyScale;
        endHz *= frequencyScale;
    }

    auto first = static_cast<std::size_t>(delay * AudioSampleRate);
    auto frames = static_cast<std::size_t>(length * AudioSampleRate);
    // Layers overlap in one buffer, so it only ever grows. A delay of 0.5 s and a length of 0.25 s
    // need 24000 + 12000 + 1 samples.
    if (out.size() < first + frames + 1) out.resize(first + frames + 1, 0.0f);
    Noise noise;
    float phase = 0.0f, low = 0.0f, high = 0.0f;
    float ratio = endHz / std::max(startHz, 1e-6f);
    for (std::size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / AudioSampleRate;
        float value;
        if (wave == "noise") {
            value = noise.Next();
        } else {
            value = Wave(wave, phase);
            // Equal times give equal ratios: a sweep from 660 to 990 Hz passes 808 Hz halfway.
            // Summing phase increments, rather than multiplying time by the current frequency,
            // keeps the wave continuous while hertz changes.
            float hertz = startHz * std::pow(ratio, t / length);
            phase += hertz / AudioSampleRate;
            phase -= std::floor(phase);
        }
        low += lowpass * (value - low);
        high += highpass * (low - high);
        // The envelope comes after the filters, so their ringing cannot carry past the layer's
        // fade to 0.
        out[first + i] += (low - high) * Envelope(t, length, attack, curve) * gain;
    }
}

/// A track's tokens, repeated to `steps`.
std::vector<std::string> Tokens(const json& track, int steps) {
    if (!track.contains("notes") || !track["notes"].is_string()) Fail("a track needs 'notes'");
    std::istringstream in(track["notes"].get<std::string>());
    std::vector<std::string> pattern;
    for (std::string token; in >> token;) pattern.push_back(token);
    // With 16 steps, 8 tokens play twice; 6 tokens or 32 are refused, since the pattern would be
    // cut short at the loop point.
    if (pattern.empty() || steps % static_cast<int>(pattern.size()) != 0)
        Fail("a track's notes must be a whole fraction of the loop's steps");
    std::vector<std::string> tokens;
    for (int i = 0; i < steps; ++i) tokens.push_back(pattern[i % pattern.size()]);
    return tokens;
}

}  // namespace

float NoteFrequency(const std::string& note) {
    static const std::map<char, int> semitones = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                                  {'G', -2}, {'A', 0},  {'B', 2}};
    auto letter = note.empty() ? semitones.end() : semitones.find(note[0]);
    if (letter == semitones.end()) Fail("'" + note + "' is not a note");
    int semitone = letter->second;
    std::size_t at = 1;
    if (at < note.size() && note[at] == '#')
        ++semitone, ++at;
    else if (at < note.size() && note[at] == 'b')
        --semitone, ++at;
    if (at >= note.size() ||
        !std::all_of(note.begin() + static_cast<long>(at), note.end(), ::isdigit))
        Fail("'" + note + "' is not a note");
    int octave = std::stoi(note.substr(at));
    // Semitones count from A and octaves change at C: C#5 is -9 + 1 + 12 = 4 above A4, so 440 *
    // 2^(4/12), about 554 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitone + 12 * (octave - 4)) / 12.0f);
}

SoundClip SynthesiseEffect(const json& description, float frequencyScale) {
    if (!description.is_object()) Fail("an effect must be an object");
    if (!description.contains("layers") || !description["layers"].is_array() ||
        description["layers"].empty())
        Fail("an effect needs a list of 'layers'");
    SoundClip clip;
    for (const json& layer : description["layers"]) AddLayer(layer, frequencyScale, clip.samples);
    float gain = Number(description, "gain", 1.0f);
    for (float& sample : clip.samples) sample *= gain;
    return clip;
}

SoundClip SynthesiseMusic(const json& description) {
    if (!description.is_object()) Fail("a music track must be an object");
    float bpm = Positive(description, "bpm", 120.0f);
    int stepsPerBeat = static_cast<int>(Positive(description, "stepsPerBeat", 4.0f));
    int steps = static_cast<int>(Positive(description, "steps", 16.0f));
    float gain = Number(description, "gain", 1.0f);
    if (!description.contains("tracks") || !description["tracks"].is_array())
        Fail("music needs a list of 'tracks'");
    // Often not a whole number: 116 bpm with 4 steps a beat gives about 6206.9 frames. Each start
    // below is therefore rounded from the exact product; adding a rounded 6207 per step would have
    // step 63 start 7 frames late.
    double stepFrames = 60.0 / bpm / stepsPerBeat * AudioSampleRate;
    auto length = static_cast<std::size_t>(std::llround(stepFrames * steps));

    SoundClip clip;
    clip.channels = 2;
    clip.samples.assign(2 * length, 0.0f);
    for (const json& track : description["tracks"]) {
        if (!track.is_object() || !track.contains("voice")) Fail("a track needs a 'voice'");
        float pan = std::clamp(Number(track, "pan", 0.0f), -1.0f, 1.0f);
        float trackGain = Number(track, "gain", 1.0f);
        // Panning only lowers the far side: -0.2 gives left 1.0 and right 0.8 of the track's gain.
        float left = trackGain * std::min(1.0f, 1.0f - pan);
        float right = trackGain * std::min(1.0f, 1.0f + pan);
        std::map<std::string, SoundClip> voices;  // one rendering per distinct token
        std::vector<std::string> tokens = Tokens(track, steps);
        for (int step = 0; step < steps; ++step) {
            const std::string& token = tokens[static_cast<std::size_t>(step)];
            if (token == ".") continue;
            auto voice = voices.find(token);
            if (voice == voices.end()) {
                float scale = token == "x" ? 1.0f : NoteFrequency(token) / 440.0f;
                voice = voices.emplace(token, SynthesiseEffect(track["voice"], scale)).first;
            }
            auto start = static_cast<std::size_t>(std::llround(stepFrames * step));
            const std::vector<float>& samples = voice->second.samples;
            for (std::size_t i = 0; i < samples.size(); ++i) {
                // In a 96000-frame loop, frame 7000 of a note started at 90000 lands on 1000, and
                // adding lets it sound over what is already there. One sample counts as one frame
                // here because effects are mono.
                std::size_t at = (start + i) % length;
                clip.samples[2 * at] += samples[i] * left * gain;
                clip.samples[2 * at + 1] += samples[i] * right * gain;
            }
        }
    }
    return clip;
}

}  // namespace host
