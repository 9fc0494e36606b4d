// brickrun: the game.  Headless runs play frames with a fixed frame time.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "Options.h"
#include "host/app/Host.h"
#include "host/content/FieldCodec.h"

int main(int argc, char** argv) {
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "brickrun: %s\n%s", error.what(), Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    if (!std::filesystem::is_directory(options.host.content)) {
        std::fprintf(stderr, "brickrun: no content folder at %s (use --content DIR)\n",
                     options.host.content.string().c_str());
        return 2;
    }

    try {
        host::Host game(options.host);
        game.Start();
        int frames = options.frames.value_or(600);
        game.RunFrames(frames);
    } catch (const host::SceneLoadError& error) {
        std::fprintf(stderr, "brickrun: %s\n", error.what());
        return 1;
    }
    return 0;
}
