// Drawing the demo scene (600 loose bricks, a carried stack, props, particles and a label)
// offscreen at the design resolution: the cost of one frame's drawing, finished on the GPU.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <filesystem>

#include "host/app/Host.h"
#include "host/render/OffscreenContext.h"
#include "host/render/Renderer.h"

namespace {

void BM_RenderDemoFrame(benchmark::State& state) {
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content/demo";
    host::Host game(options);
    game.Start();
    game.RunFrames(10);
    std::string whyNot;
    auto context = host::OffscreenContext::Create(720, 1280, whyNot);
    if (!context) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    host::Renderer renderer;
    for (auto _ : state) {
        renderer.Render(game.GetWorld(), {720.0f, 1280.0f});
        glFinish();
    }
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
