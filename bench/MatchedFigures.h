#pragma once
// Game frames against bare Bullet steps that do the same Bullet work, timed in alternating
// blocks in one run.  While the game plays a block, the physics world records what it hands
// Bullet before each step and its counts after it (the recording's time and allocations are
// taken out of the frame's);
// after the block, a bare Bullet world replays those steps (BareBulletWorld::Replay), rebuilt
// from the recorded world wherever the game handed Bullet a new one (loads, pickups, joint
// changes: such frames and frames without exactly one step are left out on both sides; a
// rebuilt world takes the game's broadphase leaves).  Each side sums its Bullet counts after
// every counted step; the ratio is printed only when the sums agree (objects, pairs,
// manifolds, constraint rows, broadphase leaves put in the tree again), and the counts per step
// either way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BareBulletWorld.h"
#include "host/physics/BulletHeap.h"
#include "host/physics/BulletWorldDescription.h"
#include "host/physics/PhysicsWorld.h"

struct MatchedFigures {
    double gameSeconds = 0, bareSeconds = 0, slowestFrame = 0;
    long gameFrames = 0, bareSteps = 0, leftOut = 0;
    host::BulletCounts game, bare;  // summed over the frames and steps
    std::uint64_t gameAllocations = 0;

    /// Sets the counters: per step counts, allocations per game frame, bare step time and (when
    /// the work matches) the game frame over the bare step.
    void Report(benchmark::State& state, const std::string& label) const {
        auto perStep = [](long sum, long steps) {
            return steps ? static_cast<double>(sum) / static_cast<double>(steps) : 0.0;
        };
        state.counters["objects"] = perStep(game.objects, gameFrames);
        state.counters["pairs"] = perStep(game.pairs, gameFrames);
        state.counters["manifolds"] = perStep(game.manifolds, gameFrames);
        state.counters["rows"] = perStep(game.rows, gameFrames);
        state.counters["moved_leaves"] = perStep(game.movedLeaves, gameFrames);
        state.counters["allocs_frame"] = perStep(static_cast<long>(gameAllocations), gameFrames);
        if (bareSteps == 0) return;
        double bareStep = bareSeconds / static_cast<double>(bareSteps);
        state.counters["bare_us"] = bareStep * 1e6;
        state.counters["bare_moved_leaves"] = perStep(bare.movedLeaves, bareSteps);
        if (gameFrames == bareSteps && game.SameWork(bare)) {
            state.counters["xBare"] = gameSeconds / static_cast<double>(gameFrames) / bareStep;
            return;
        }
        std::fprintf(stderr,
                     "%s: no ratio, the worlds differ: game %ld steps, summed %ld objects %ld "
                     "pairs %ld manifolds %ld rows %ld moved leaves; bare %ld steps, %ld objects "
                     "%ld pairs %ld manifolds %ld rows %ld moved leaves\n",
                     label.c_str(), gameFrames, game.objects, game.pairs, game.manifolds, game.rows,
                     game.movedLeaves, bareSteps, bare.objects, bare.pairs, bare.manifolds,
                     bare.rows, bare.movedLeaves);
        state.counters["bare_pairs"] = perStep(bare.pairs, bareSteps);
        state.counters["bare_rows"] = perStep(bare.rows, bareSteps);
    }
};

class MatchedRun {
public:
    explicit MatchedRun(host::PhysicsWorld& physics) : _physics(physics) {
        physics.SetBulletStepHook([this](bool after) {
            std::uint64_t allocations = AllocationCount();
            auto begin = Clock::now();
            if (after) {
                host::BulletCounts& counts = _counts.emplace_back(_physics.CountBullet());
                counts.movedLeaves = _physics.CountMovedLeaves(_gameLeaves);
            } else {
                _physics.RecordBulletInput(_inputs);
            }
            _recordSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
            _recordAllocations += AllocationCount() - allocations;
        });
    }
    ~MatchedRun() { _physics.SetBulletStepHook({}); }
    MatchedRun(const MatchedRun&) = delete;
    MatchedRun& operator=(const MatchedRun&) = delete;

    /// Runs one game frame, `frame()`; returns its seconds without the recording.
    template <class Frame>
    double GameFrame(Frame frame) {
        Played played;
        played.firstInput = static_cast<int>(_inputs.size());
        double recorded = _recordSeconds;
        std::uint64_t recordedAllocations = _recordAllocations;
        std::uint64_t allocations = AllocationCount();
        auto begin = Clock::now();
        frame();
        double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        played.allocations =
            AllocationCount() - allocations - (_recordAllocations - recordedAllocations);
        played.seconds = seconds - (_recordSeconds - recorded);
        played.steps = static_cast<int>(_inputs.size()) - played.firstInput;
        _played.push_back(played);
        return played.seconds;
    }
    /// Frames played since the last block ended.
    int BlockFrames() const { return static_cast<int>(_played.size()); }
    /// Heap allocations of the last frame played, without the recording's.
    std::uint64_t LastFrameAllocations() const {
        return _played.empty() ? 0 : _played.back().allocations;
    }

    /// Replays the block's steps of `dt` seconds in the bare world and adds both sides' figures.
    void EndBlock(float dt) {
        for (const Played& played : _played) {
            bool steady = played.steps == 1 && !_inputs[played.firstInput].whole;
            for (int i = 0; i < played.steps; ++i) {
                const host::BulletStepInput& input = _inputs[played.firstInput + i];
                if (input.whole) {
                    _bare.reset();
                    _bare = std::make_unique<BareBulletWorld>(input.description);
                    // The bare world's objects took Bullet blocks kept for the game's joints.
                    host::RefillBulletReserve();
                    _bare->StepAsIs(dt);
                    _bare->Counts(_bareLeaves);  // the leaves the next step starts from
                    continue;
                }
                auto begin = Clock::now();
                _bare->Replay(input, dt);
                double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
                host::BulletCounts counts = _bare->Counts(_bareLeaves);
                if (!steady) continue;
                _figures.bareSeconds += seconds;
                _figures.bare += counts;
                ++_figures.bareSteps;
            }
            if (!steady) {
                ++_figures.leftOut;
                continue;
            }
            _figures.gameSeconds += played.seconds;
            _figures.gameAllocations += played.allocations;
            _figures.game += _counts[played.firstInput];
            _figures.slowestFrame = std::max(_figures.slowestFrame, played.seconds);
            ++_figures.gameFrames;
        }
        _played.clear();
        // The bare world goes on into the next block, as the game's does: the last step stays
        // the record's first entry, so that the next is recorded against it (and is whole only
        // if the game hands Bullet a new world).  A world rebuilt at every block would replay
        // from a broadphase tree built afresh, which the game's never is.
        if (!_inputs.empty()) {
            _inputs.erase(_inputs.begin(), _inputs.end() - 1);
            _counts.erase(_counts.begin(), _counts.end() - 1);
        }
    }
    const MatchedFigures& Figures() const { return _figures; }

private:
    using Clock = std::chrono::steady_clock;
    struct Played {
        int firstInput = 0;
        int steps = 0;
        double seconds = 0;
        std::uint64_t allocations = 0;
    };

    host::PhysicsWorld& _physics;
    std::vector<host::BulletStepInput> _inputs;
    std::vector<host::BulletCounts> _counts;             // the game's, after each step
    std::vector<btDbvtVolume> _gameLeaves, _bareLeaves;  // each side's after its last step
    std::vector<Played> _played;
    double _recordSeconds = 0;
    std::uint64_t _recordAllocations = 0;
    std::unique_ptr<BareBulletWorld> _bare;
    MatchedFigures _figures;
};
