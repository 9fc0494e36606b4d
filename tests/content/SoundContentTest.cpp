// The shipped content's sounds: every SoundEffect of the main scene and of every level names
// a sound of the description and a cue that the game raises, and the main scene has its music.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/support/SoundCues.h"
#include "host/app/Host.h"
#include "host/audio/Audio.h"
#include "host/audio/MusicSource.h"
#include "host/audio/SoundEffect.h"
#include "host/content/SceneManager.h"

namespace {

// Gathers the components of type T root by root. The pointers belong to the scene, so a caller
// must be done with them before it unloads that scene.
template <class T>
std::vector<T*> InScene(host::Scene& scene) {
    std::vector<T*> found;
    for (int i = 0; i < scene.RootCount(); ++i)
        for (T* item : scene.Root(i)->GetComponentsInChildren<T>(true)) found.push_back(item);
    return found;
}

}  // namespace

TEST(SoundContent, EverySoundEffectNamesAKnownSoundAndARaisedCue) {
    // This set is checked in both directions: an effect with a cue outside it fails in the loop,
    // and a cue that no effect uses fails the final comparison. A new cue therefore needs an entry
    // here and a SoundEffect in the content.
    const std::set<std::string> cues = {"click",          SoundCues::PickUp,   SoundCues::KnockOff,
                                        SoundCues::Burst, SoundCues::Land,     SoundCues::Roof,
                                        SoundCues::Win,   SoundCues::SwitchOn, SoundCues::SwitchOff,
                                        SoundCues::Hint};
    host::HostOptions options;
    options.content = std::filesystem::path(BRICKRUN_SOURCE_DIR) / "content";
    host::Host game(options);
    game.Start();
    host::World& world = game.GetWorld();
    const host::SoundBank& sounds = host::Audio::Sounds();

    std::vector<host::MusicSource*> music = InScene<host::MusicSource>(*world.LoadedScene(0));
    // An ASSERT, because the next line indexes the first element.
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(sounds.IsMusic(music[0]->sound)) << music[0]->sound;

    std::set<std::string> heard;
    host::SceneManager& scenes = world.GetSceneManager();
    for (int index = 0; index < scenes.SceneCountInBuild(); ++index) {
        SCOPED_TRACE(scenes.ScenePath(index));
        // Scene 0 is already loaded once the game has started, so it is inspected as it stands;
        // the others are loaded here.
        host::Scene* scene = index == 0 ? world.LoadedScene(0) : &scenes.LoadNow(index);
        for (host::SoundEffect* effect : InScene<host::SoundEffect>(*scene)) {
            for (const host::SoundCue& entry : effect->sounds) {
                std::string where = effect->GetNode().name + ": " + entry.cue;
                EXPECT_TRUE(sounds.Knows(entry.sound) && !sounds.IsMusic(entry.sound)) << where;
                EXPECT_TRUE(cues.count(entry.cue)) << where;
                // Recorded even when the checks above fail, so an unknown cue shows up again in
                // the final comparison.
                heard.insert(entry.cue);
            }
        }
        // Unloading waits until the effects have been read, and scene 0 stays.
        if (index > 0) world.UnloadScene(*scene);
    }
    EXPECT_EQ(heard, cues) << "every moment of the game has a sound";
}
