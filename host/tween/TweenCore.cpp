#include "host/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {
// A frame far longer than one loop of an endless tween runs at most this many loop ends.
constexpr long long MaxLoopsPerStep = 1000;
}  // namespace

long long TweenCore::LoopCount() const {
    return loops < 0 ? std::numeric_limits<long long>::max() : std::max(1, loops);
}

double TweenCore::TotalDuration() const {
    const double loopLength = std::max(0.0, LoopDuration());
    if (loops < 0) return loopLength > 0.0 ? Endless : delay;
    return delay + static_cast<double>(LoopCount()) * loopLength;
}

float TweenCore::EasedAt(long long loop, float fraction) const {
    bool backward = loopType == LoopType::Yoyo && loop % 2 == 1;
    return EaseValue(ease, backward ? 1.0f - fraction : fraction);
}

void TweenCore::GoTo(double time) {
    if (killed) return;
    if (!_begun) {
        if (time < delay) return;
        _begun = true;
        Begin();
    }
    const double total = TotalDuration();
    const double loopLength = LoopDuration();
    time = std::clamp(time, 0.0, total);
    const bool atEnd = total != Endless && time >= total - EndSlack;

    long long loop = 0;
    float fraction = 1.0f;
    if (atEnd || loopLength <= 0.0) {
        loop = total == Endless ? 0 : LoopCount() - 1;
    } else {
        double local = std::max(0.0, time - delay);
        loop = std::min(static_cast<long long>(std::floor(local / loopLength)), LoopCount() - 1);
        fraction =
            static_cast<float>((local - static_cast<double>(loop) * loopLength) / loopLength);
    }

    if (loop < _loop) {
        _loop = loop;
        complete = false;
    }
    _loop = std::max(_loop, loop - MaxLoopsPerStep);
    while (_loop < loop) {
        Apply(EasedAt(_loop, 1.0f));
        ++_loop;
        if (loopType == LoopType::Restart) ResetLoop();
    }
    Apply(EasedAt(loop, fraction));

    if ((atEnd || loopLength <= 0.0) && !complete) {
        complete = true;
        if (onComplete) onComplete();
    }
}

void TweenCore::Replay() {
    _loop = 0;
    complete = false;
    if (!_begun) return;
    ShowStart();
    ResetLoop();
}

void TweenCore::SetTarget(const Object* target) {
    _target = target;
    _liveTarget = target;  // empty if the target is already destroyed
}

bool TweenCore::IsTargeting(const Object& object) const {
    return _target == &object && _liveTarget;
}

bool TweenCore::TargetGone() const {
    return _target && !_liveTarget;
}

void TweenCore::KillTarget(const Object& object) {
    if (IsTargeting(object)) killed = true;
}

void SequenceCore::Insert(double start, std::shared_ptr<TweenCore> tween) {
    if (!tween || tween->nested || tween->Begun()) return;
    tween->nested = true;
    if (tween->loops < 0) tween->loops = 1;  // an endless tween would never let the sequence go on
    _lastStart = std::max(0.0, start);
    _placed.push_back({_lastStart, std::move(tween)});
}

double SequenceCore::End() const {
    double end = _padEnd;
    for (const Placed& p : _placed) end = std::max(end, p.start + p.tween->TotalDuration());
    return end;
}

bool SequenceCore::TargetGone() const {
    if (_placed.empty()) return false;
    return std::all_of(_placed.begin(), _placed.end(),
                       [](const Placed& p) { return p.tween->killed || p.tween->TargetGone(); });
}

void SequenceCore::KillTarget(const Object& object) {
    TweenCore::KillTarget(object);
    for (Placed& p : _placed) p.tween->KillTarget(object);
}

void SequenceCore::Apply(float eased) {
    const double now = eased * LoopDuration();
    const double from = std::min(now, _shown);
    const double to = std::max(now, _shown);
    // Only the tweens whose span the sequence's time swept over since the last frame move, so a
    // tween passed over shows its end (or, backward, its start) and the others keep their values.
    // `p` is read before the move only: the callbacks of the tween moved may place more,
    // moving the list (the tweens themselves stay where they are).
    auto show = [now, from, to](const Placed& p) {
        TweenCore& tween = *p.tween;
        const double total = tween.TotalDuration();
        if (tween.killed || tween.TargetGone() || p.start > to || p.start + total < from) return;
        tween.GoTo(std::clamp(now - p.start, 0.0, total));
    };
    // Only those placed before this call: a completion callback may place more (which go at the
    // end, and nothing is taken off the list).  Forward in placement order, backward (yoyo) in
    // reverse, so that the tween nearest in time writes last.
    const std::size_t count = _placed.size();
    if (now >= _shown)
        for (std::size_t i = 0; i < count; ++i) show(_placed[i]);
    else
        for (std::size_t i = count; i-- > 0;) show(_placed[i]);
    _shown = now;
}

void SequenceCore::ResetLoop() {
    for (auto it = _placed.rbegin(); it != _placed.rend(); ++it) it->tween->Replay();
    _shown = 0.0;
}

}  // namespace host
