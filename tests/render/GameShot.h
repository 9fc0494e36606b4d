#pragma once
// The game played for tests of what its screen shows: the shipped content at a given screen
// size, seed 1, the fixed frame time of headless runs and preferences in a folder of the test's
// own (ctest runs the tests of one file side by side), drawn offscreen on request.
//
// - `Shot(frames, file)` plays frames and writes the last one to a PNG; false where no
//   offscreen GL is available (the test then skips), a failure when the file cannot be written.
//   With BRICKRUN_KEEP_SHOTS=DIR every shot is also copied into DIR, for looking at.
// - `RunUntilLevelLoaded`, `Tap` (a press and a release on a node of the interface),
//   `TapScreen` and `Find<T>` drive the run the way a player and a test would.
// - `Picture` is a shot read back: pixels in rows from the top, or looked up by screen points
//   (pixels, y up from the bottom, as the interface and the cameras measure them).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "host/app/Host.h"
#include "host/ui/Rect.h"

class GameShot : public ::testing::Test {
protected:
    explicit GameShot(host::Vec2 screen = {720.0f, 1280.0f},
                      host::RenderQuality quality = host::RenderQuality::Automatic);
    ~GameShot() override;

    /// Runs frames until the game controller reports a level loaded (at most 60).
    void RunUntilLevelLoaded();
    /// Plays `frames` frames and draws the last into `file`; false without offscreen GL.
    bool Shot(int frames, const std::filesystem::path& file);
    /// A press and a release on the middle of an interface node, a frame each.
    void Tap(const host::Node& node);
    /// A press and a release at a screen point (pixels, y up).
    void TapScreen(host::Vec2 point);

    /// The first live component of type T; fails the test when there is none.
    template <class T>
    T& Find() {
        T* found = game->GetWorld().template FindObjectOfType<T>();
        if (!found) throw std::runtime_error("no such component in the run");
        return *found;
    }

    std::filesystem::path dir;  ///< the test's own folder, removed at the end
    std::unique_ptr<host::Host> game;
};

/// A PNG read back as 8-bit RGBA; empty when it cannot be read.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;

    explicit Picture(const std::filesystem::path& file);
    bool Empty() const { return rgba.empty(); }
    /// The pixel in column x of row y, rows counted from the top.
    const unsigned char* At(int x, int y) const { return rgba.data() + 4 * (y * width + x); }
    /// The pixel at a screen point (pixels, y up), clamped to the picture.
    const unsigned char* AtScreen(float x, float y) const;
    /// Mean of the three channels over a screen rectangle (pixels, y up), 0..255.
    float MeanBrightness(const host::Rect& rect) const;
};
