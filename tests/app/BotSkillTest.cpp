// The bot's skill: its aim wanders smoothly within its bound and repeats for a seed; a run at a
// skill repeats for a seed; skill 1 is the default; and over a block of four levels, averaged
// over a few seeds, a lower skill brings no more bricks to the finish.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/BotSkill.h"
#include "tests/ProcessRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// A scratch folder per run, so runs can go side by side.
fs::path Scratch(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("brickrun-botskill-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// The report lines of `levels` levels from a fresh save, played by the bot with `extra`
/// options; fails the test when the run fails.
std::vector<json> PlayFresh(const std::string& name, int levels, int seed,
                            const std::string& extra) {
    fs::path dir = Scratch(name);
    ProcessResult run = Brickrun("--headless --autoplay --seed " + std::to_string(seed) +
                                 " --levels " + std::to_string(levels) + " " + extra +
                                 " --content " + std::string(BRICKRUN_SOURCE_DIR) +
                                 "/content --prefs " + (dir / "prefs.json").string() +
                                 " --analytics none --report " + (dir / "report.jsonl").string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<json> lines;
    std::ifstream in(dir / "report.jsonl");
    for (std::string text; std::getline(in, text);)
        if (!text.empty()) lines.push_back(json::parse(text));
    fs::remove_all(dir);
    return lines;
}

}  // namespace

TEST(BotSkill, TheAimWandersSmoothlyWithinItsBoundAndRepeatsForASeed) {
    struct Case {
        float skill;
        std::uint32_t seed;
    } cases[] = {{0.0f, 1}, {0.25f, 7}, {0.5f, 1}, {0.9f, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " seed " << c.seed);
        BotSkill skill(c.skill, c.seed), again(c.skill, c.seed), other(c.skill, c.seed + 1);
        float bound = (1.0f - c.skill) * BotSkill::MaxAimMetres;
        float largest = 0.0f, steepest = 0.0f, apart = 0.0f;
        constexpr double Step = 1.0 / 60.0;
        for (double t = 0.0; t < 60.0; t += Step) {
            float error = skill.AimError(t);
            EXPECT_EQ(error, again.AimError(t));
            largest = std::max(largest, std::abs(error));
            steepest = std::max(steepest, std::abs(skill.AimError(t + Step) - error));
            apart = std::max(apart, std::abs(other.AimError(t) - error));
        }
        EXPECT_LE(largest, bound + 1e-5f);
        EXPECT_GT(largest, 0.3f * bound) << "the wander uses its room";
        // A hand, not a twitch: from one frame to the next the aim moves a small part of its
        // room (eased knots: at most 1.5 x 2 x bound per drift time).
        EXPECT_LE(steepest, 3.0f * bound * Step / BotSkill::AimDriftSeconds + 1e-5f);
        EXPECT_GT(apart, 0.0f) << "another seed wanders otherwise";
        EXPECT_NEAR(skill.ReactionSeconds(), (1.0f - c.skill) * BotSkill::MaxReactionSeconds,
                    1e-6f);
    }
    BotSkill best(1.0f, 3);
    EXPECT_TRUE(best.IsPerfect());
    EXPECT_EQ(best.ReactionSeconds(), 0.0f);
    EXPECT_EQ(best.Attention(), 1.0f);
    EXPECT_EQ(best.HandSpeed(), 1.0f);
    EXPECT_LT(BotSkill(0.5f).Attention(), 1.0f);
    EXPECT_LT(BotSkill(0.5f).HandSpeed(), 1.0f);
    for (double t = 0.0; t < 10.0; t += 0.37) EXPECT_EQ(best.AimError(t), 0.0f);
    EXPECT_EQ(BotSkill(7.0f).Skill(), 1.0f) << "clamped";
    EXPECT_EQ(BotSkill(-1.0f).Skill(), 0.0f) << "clamped";
}

TEST(BotSkill, ARunRepeatsForASeedAndSkillOneIsTheDefault) {
    auto half = std::async(std::launch::async, PlayFresh, "half-a", 1, 3, "--bot-skill 0.5");
    auto halfAgain = std::async(std::launch::async, PlayFresh, "half-b", 1, 3, "--bot-skill 0.5");
    auto best = std::async(std::launch::async, PlayFresh, "best", 1, 3, "--bot-skill 1");
    auto plain = std::async(std::launch::async, PlayFresh, "plain", 1, 3, "");
    std::vector<json> halfLines = half.get(), halfAgainLines = halfAgain.get();
    std::vector<json> bestLines = best.get(), plainLines = plain.get();
    ASSERT_EQ(halfLines.size(), 1u);
    ASSERT_EQ(halfAgainLines.size(), 1u);
    ASSERT_EQ(bestLines.size(), 1u);
    ASSERT_EQ(plainLines.size(), 1u);
    EXPECT_EQ(halfLines[0]["bot_skill"], 0.5);
    EXPECT_EQ(halfLines[0], halfAgainLines[0]) << "the same seed and skill play the same";
    EXPECT_EQ(bestLines[0]["bot_skill"], 1.0);
    EXPECT_EQ(bestLines[0], plainLines[0]) << "without --bot-skill the bot plays at skill 1";
}

TEST(BotSkill, ALowerSkillBringsNoMoreBricksToTheFinishOverABlock) {
#if defined(BRICKRUN_SANITIZED)
    // A level costs some 13 s under the sanitizers: the two ends of the scale, one seed.
    const std::vector<double> skills = {0.25, 1.0};
    const std::vector<int> seeds = {1};
#else
    const std::vector<double> skills = {0.25, 0.5, 0.75, 1.0};
    const std::vector<int> seeds = {1, 2, 3};
#endif
    constexpr int BlockLevels = 4;
    std::map<double, std::vector<std::future<std::vector<json>>>> runs;
    for (double skill : skills)
        for (int seed : seeds)
            runs[skill].push_back(
                std::async(std::launch::async, PlayFresh,
                           "block-" + std::to_string(skill) + "-" + std::to_string(seed),
                           BlockLevels, seed, "--bot-skill " + std::to_string(skill)));
    std::map<double, double> meanAtFinish;
    for (double skill : skills) {
        int bricks = 0;
        for (auto& run : runs[skill]) {
            std::vector<json> lines = run.get();
            EXPECT_EQ(lines.size(), static_cast<std::size_t>(BlockLevels)) << "skill " << skill;
            for (const json& line : lines) bricks += line["bricks_at_finish"].get<int>();
        }
        meanAtFinish[skill] = static_cast<double>(bricks) / seeds.size();
    }
    for (std::size_t i = 1; i < skills.size(); ++i)
        EXPECT_LE(meanAtFinish[skills[i - 1]], meanAtFinish[skills[i]])
            << "skill " << skills[i - 1] << " brings more than skill " << skills[i];
    EXPECT_LT(meanAtFinish[skills.front()], meanAtFinish[skills.back()])
        << "the skill makes a difference at all";
}
