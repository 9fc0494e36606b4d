/*
 * Forwards each handle call to a shared core, so copies of a handle act on the same tween. A
 * default-made handle has no core: its setters change nothing but still return the handle for
 * chaining.
 */
#include "host/tween/Tween.h"

namespace host {

Tween& Tween::SetEase(Ease ease) {
    if (_core) _core->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (_core) {
        // Every negative count becomes -1, endless; 0 is stored as it is and later plays as one
        // loop.
        _core->loops = loops < 0 ? -1 : loops;
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (_core) _core->delay = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core) _core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_core || _core->killed) return;
    // The jump must come before the killed flag, because GoTo returns at once on a killed tween.
    // An endless tween has no end to jump to.
    if (complete && !_core->complete && !_core->TargetGone() &&
        _core->TotalDuration() != TweenCore::Endless)
        _core->GoTo(_core->TotalDuration());
    _core->killed = true;
}

bool Tween::IsActive() const {
    return _core && !_core->killed && !_core->complete && !_core->TargetGone();
}

float Tween::Duration() const {
    return _core ? static_cast<float>(_core->LoopDuration()) : 0.0f;
}

WaitUntil Tween::WaitForCompletion() const {
    // Captures the core by value, so the wait outlives this handle.
    return WaitUntil{
        [core = _core] { return !core || core->complete || core->killed || core->TargetGone(); }};
}

Sequence& Sequence::Append(const Tween& tween) {
    if (_sequence) _sequence->Insert(_sequence->End(), tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (_sequence) _sequence->Insert(_sequence->LastStart(), tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (_sequence) _sequence->Insert(seconds, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (_sequence) _sequence->AddInterval(seconds < 0.0f ? 0.0f : seconds);
    return *this;
}

}  // namespace host
