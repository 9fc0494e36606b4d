// The disk gets one write per frame, after the frame's hooks: a house completion (which moves
// the level range, resets the position in the block and clears the slots, each a set of its
// own) reaches the disk as one document the game was in between frames, and that document is
// on disk before the next level's load begins.  Both ways of writing: on the writer thread
// and at the end of the frame (the browser build's).
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/flow/GameC.h"
#include "tests/game/house/HouseFixture.h"

namespace {

/// The saved document in the file, or a description of what is wrong with it.
std::string DiskFault(const std::filesystem::path& file, SaveLoadData& document) {
    std::ifstream in(file);
    nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    if (!prefs.is_object() || !prefs.contains("Data")) return "no document on disk";
    std::string error;
    if (!SaveLoadData::FromJson(prefs["Data"].get<std::string>(), document, error)) return error;
    const GameData& game = document.Game;
    int min = game.MinLevelOffset.Value(), max = game.MaxLevelOffset.Value(),
        at = game.CurrentLevel.Value();
    std::size_t slots = game.House.Value()->size();
    if (max != min + 4 || min % 4 != 0 || at < 0 || at >= 4 || (slots != 0 && slots != 12))
        return "a half-updated document: " + document.ToJson();
    return "";
}

}  // namespace

class FrameWriteTest : public HouseFixture, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Writer, FrameWriteTest, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "OnAThread" : "AtTheFrameEnd";
                         });

TEST_P(FrameWriteTest, AHouseCompletionReachesTheDiskAsOneWholeDocument) {
    writerThread = GetParam();
    SaveProgress(0, 1, Filled(11));
    StartHost();
    host::Prefs& prefs = host->GetPrefs();
    std::string onDiskAtNextLoad;
    GameC::Instance()->OnLevelStartLoading.Add([&](int) {
        SaveLoadData document;
        onDiskAtNextLoad = DiskFault(prefsFile, document).empty() ? document.ToJson() : "";
    });
    Carry(1);
    CrossFinish();
    for (int frame = 0; frame < 120 && ends.empty(); ++frame) {
        prefs.WaitForWrites();
        int before = prefs.CompletedWrites();
        host->RunFrame();
        prefs.WaitForWrites();
        EXPECT_LE(prefs.CompletedWrites() - before, 1) << "frame " << frame;
        SaveLoadData document;
        ASSERT_EQ(DiskFault(prefsFile, document), "") << "frame " << frame;
        if (!ends.empty()) {
            EXPECT_EQ(prefs.CompletedWrites() - before, 1) << "the level's end is written";
            EXPECT_EQ(document.ToJson(), SLS::Data().ToJson())
                << "as the game holds it after the frame";
        }
    }
    ASSERT_EQ(ends.size(), 1u);
    std::string levelEnd = SLS::Data().ToJson();
    EXPECT_NE(levelEnd.find(R"("MinLevelOffset":{"value":4})"), std::string::npos) << levelEnd;
    host->RunFrames(3);
    NextLevel();
    EXPECT_EQ(onDiskAtNextLoad, levelEnd)
        << "the level end's document is on disk when the next load begins";
}
