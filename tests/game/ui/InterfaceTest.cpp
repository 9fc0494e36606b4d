// The interface of the main scene, pressed through the pointer path.
#include "game/flow/QAConsole.h"
#include "game/save/SaveLoadSystem.h"
#include "game/services/VibratorWrapper.h"
#include "game/ui/hud/LevelUI.h"
#include "game/ui/panels/LoseUI.h"
#include "game/ui/panels/SceneFaderUI.h"
#include "game/ui/panels/SettingsUI.h"
#include "game/ui/panels/WinUI.h"
#include "game/ui/tutorial/TutorialController.h"
#include "tests/game/ui/InterfaceFixture.h"

using namespace Velmar::UI;

// StartRun leaves the world with a first level in and its label written. The first press has to
// start exactly one load and switch the button off, and only the next level-loaded event may
// switch it on again.
TEST_F(InterfaceFixture, RestartButtonTakesPressesOnlyWhileALevelIsIn) {
    StartRun();
    LevelUI& level = Find<LevelUI>();
    EXPECT_EQ(level.levelText->text, "Level 1");
    ASSERT_TRUE(level.restartButton->IsInteractable());

    int loadsStarted = 0;
    // Added after the first level is in, so the count leaves out the load that StartRun waited
    // for.
    GameC::Instance()->OnLevelStartLoading.Add([&](int) { ++loadsStarted; });
    Tap(*level.restartButton);
    EXPECT_EQ(loadsStarted, 1);
    EXPECT_FALSE(level.restartButton->IsInteractable())
        << "disabled until the reloaded level is in";
    // The load has to outlast the two frames of this tap: WaitForLevel below subscribes only
    // afterwards, so an event already raised would make it time out.
    Tap(*level.restartButton);
    EXPECT_EQ(loadsStarted, 1) << "a press during the load does nothing";

    WaitForLevel();
    EXPECT_TRUE(level.restartButton->IsInteractable());
    EXPECT_EQ(level.levelText->text, "Level 1") << "a restart keeps the level";
    // The saved counter starts at zero while the label counts from one, so 0 goes with "Level 1".
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
}

// StartGame is used instead of StartRun because the cover has to be seen in the first frame,
// before a level is in.
TEST_F(InterfaceFixture, FaderCoversTheScreenUntilEachLevelIsIn) {
    StartGame();
    game->RunFrame();
    host::Image& fader = *Find<SceneFaderUI>().fadeImage;
    EXPECT_FLOAT_EQ(fader.color.a, 1.0f) << "covered from the first frame";
    WaitForLevel();
    EXPECT_FLOAT_EQ(fader.color.a, 1.0f) << "still covered in the frame the level comes in";
    // Six frames at 60 a second land in the middle of the fade, and the loose bounds allow for the
    // exact curve. Nine more bring the total to 15 frames, by which time the cover must be fully
    // gone.
    Seconds(0.1f);
    EXPECT_GT(fader.color.a, 0.2f);
    EXPECT_LT(fader.color.a, 0.8f);
    Seconds(0.15f);
    EXPECT_FLOAT_EQ(fader.color.a, 0.0f);

    // No frame runs between this call and the check, so the fader has to turn opaque inside the
    // call that starts the load, not in its next update.
    GameC::Instance()->RestartLevel();
    EXPECT_FLOAT_EQ(fader.color.a, 1.0f) << "covered at once when a load starts";
    WaitForLevel();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(fader.color.a, 0.0f);
}

// Follows a win from the end of the level to the next one: the content is switched on inside
// LevelEnd, the group fades in over frames, the button takes one press, and the content goes off
// only after the fade-out.
TEST_F(InterfaceFixture, WinPanelFadesInAndItsButtonGoesOnExactlyOneLevel) {
    StartRun();
    WinUI& win = Find<WinUI>();
    LoseUI& lose = Find<LoseUI>();
    EXPECT_FALSE(win.content->ActiveSelf());
    GameC::Instance()->LevelEnd(true);
    EXPECT_TRUE(win.content->ActiveSelf());
    EXPECT_FALSE(lose.content->ActiveSelf()) << "a win shows only the win panel";
    ASSERT_EQ(win.effects.size(), 4u);
    for (const auto& effect : win.effects) EXPECT_TRUE(effect->IsEmitting());
    // Six frames here and seven below make 13, about 0.217 s. The panel must still be partly
    // transparent after the first part and opaque after both.
    Seconds(0.1f);
    EXPECT_LT(win.canvasGroup->alpha, 1.0f) << "not visible before fadeTime";
    Seconds(0.12f);
    EXPECT_FLOAT_EQ(win.canvasGroup->alpha, 1.0f);
    ASSERT_TRUE(win.continueButton->IsInteractable());

    Tap(*win.continueButton);
    Tap(*win.continueButton);  // the second press falls on a button that is off
    // The first press moves the counter from 0 to 1. If the button stayed on during the fade-out,
    // the second press would make it 2 and skip a level.
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << "one level per press";
    EXPECT_FALSE(win.continueButton->IsInteractable());
    EXPECT_TRUE(win.content->ActiveSelf()) << "the content stays until the fade-out ends";
    WaitForLevel();
    // The fade-out runs on frames of its own, so the level coming in does not yet mean that the
    // content is off.
    Seconds(0.25f);
    EXPECT_FALSE(win.content->ActiveSelf());
    EXPECT_EQ(Find<LevelUI>().levelText->text, "Level 2");
}

// The counterpart of the win: the same fade-in, but the button loads the level again and leaves
// the saved counter alone.
TEST_F(InterfaceFixture, LosePanelRestartsTheLevel) {
    StartRun();
    LoseUI& lose = Find<LoseUI>();
    GameC::Instance()->LevelEnd(false);
    EXPECT_FALSE(Find<WinUI>().content->ActiveSelf());
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(lose.canvasGroup->alpha, 1.0f);
    int restarts = 0;
    // The comparison adds 1 only when the load is for level index 0, so a load of another level
    // would leave the count at zero and fail the check.
    GameC::Instance()->OnLevelStartLoading.Add([&](int level) { restarts += level == 0; });
    Tap(*lose.restartButton);
    EXPECT_EQ(restarts, 1);
    WaitForLevel();
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);
}

// No frame runs between setting the coins and reading the label, so the label has to be written by
// the value's own change notification. Polling in an update would show the old "0" here.
TEST_F(InterfaceFixture, CoinLabelFollowsTheSavedCoinsInTheSameFrame) {
    StartRun();
    host::Node* coins = World().FindWithTag("CoinsUI");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetComponent<host::Label>()->text, "0");
    SLS::Data().Game.Coins.SetValue(5);
    EXPECT_EQ(coins->GetComponent<host::Label>()->text, "5");
}

// The console's availability is a static switch that outlives a run. It is set before the test
// body starts the game and put back afterwards, so the tests that expect a hidden console do not
// depend on the order in which tests run.
class QAConsoleTest : public InterfaceFixture {
protected:
    QAConsoleTest() { QAConsole::SetAvailable(true); }
    // Runs before the base destructor, so the switch is already off when the fixture destroys the
    // game.
    ~QAConsoleTest() override { QAConsole::SetAvailable(false); }

    // Queues every key press, without releases, ahead of a single frame, so the field has to take
    // several characters in one frame and keep their order.
    void Type(const std::string& keys) {
        for (char key : keys) World().PushKey(key, true);
        Frames(1);
    }
};

// Players count levels from one and the save from zero, so typing 12 must store 11 and the label
// must read "Level 12" again.
TEST_F(QAConsoleTest, TypedLevelNumberSetsTheCounterAndReloads) {
    StartRun();
    QAConsole& console = Find<QAConsole>();
    Tap(*console.showQAConsoleButton);
    ASSERT_TRUE(console.qaPanel->ActiveSelf());

    // The tap gives the field the keyboard; Type sends its keys to the world, not to a particular
    // field.
    Tap(*console.levelInputField);
    Type("12");
    Tap(*console.loadLevelButton);
    EXPECT_FALSE(console.isOpen);
    EXPECT_FALSE(console.qaPanel->ActiveSelf());
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 11);
    WaitForLevel();
    EXPECT_EQ(Find<LevelUI>().levelText->text, "Level 12");
    // The counter is 11 but the scene's build index is 1, so the level number must not be used as
    // a scene index.
    EXPECT_EQ(World().LoadedScene(1)->buildIndex, 1)
        << "the saved house state still picks the scene";
}

TEST_F(QAConsoleTest, TextThatIsNoNumberChangesNothingAndTwoTogglesClose) {
    StartRun();
    QAConsole& console = Find<QAConsole>();
    Tap(*console.showQAConsoleButton);
    // Each text is a different way to fail: no digits, nothing at all, a number followed by
    // something else, and a number above 2147483647, the largest 32-bit int. A rejected text
    // leaves the panel open, which lets the loop press the button again.
    for (const char* text : {"abc", "", "1 2", "99999999999"}) {
        console.levelInputField->SetText(text);
        Tap(*console.loadLevelButton);
        EXPECT_TRUE(console.qaPanel->ActiveSelf()) << text;
    }
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0);

    // The rejected texts left the console open, so this tap closes it. The next two open and close
    // it once more, the second coming while the first may still be taking effect.
    Tap(*console.showQAConsoleButton);
    EXPECT_FALSE(console.qaPanel->ActiveSelf());
    Tap(*console.showQAConsoleButton);
    Tap(*console.showQAConsoleButton);
    EXPECT_FALSE(console.isOpen);
    EXPECT_FALSE(console.qaPanel->ActiveSelf());
}

// The text "7" stays in the field throughout. The press that is ignored during the load works
// unchanged afterwards and stores 6, so the load alone was what held it back.
TEST_F(QAConsoleTest, TheLoadButtonTakesNoPressesWhileALevelLoads) {
    StartRun();
    QAConsole& console = Find<QAConsole>();
    Tap(*console.showQAConsoleButton);
    console.levelInputField->SetText("7");
    ASSERT_TRUE(console.loadLevelButton->IsInteractable());
    GameC::Instance()->RestartLevel();
    EXPECT_FALSE(console.loadLevelButton->IsInteractable());
    Tap(*console.loadLevelButton);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 0) << "a press during the load does nothing";
    EXPECT_TRUE(console.qaPanel->ActiveSelf());

    WaitForLevel();
    EXPECT_TRUE(console.loadLevelButton->IsInteractable());
    Tap(*console.loadLevelButton);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 6);
}

// ActiveInHierarchy also counts switched-off parents, so the check holds whether the button itself
// or a node above it is off.
TEST_F(InterfaceFixture, QAConsoleIsHiddenUnlessTheRunAllowsIt) {
    StartRun();
    EXPECT_FALSE(Find<QAConsole>().showQAConsoleButton->GetNode().ActiveInHierarchy());
}

TEST_F(InterfaceFixture, SettingsAreStoredAndObeyedInTheNextRun) {
    StartRun();
    SettingsUI& settings = Find<SettingsUI>();
    // Compared with the component's own "on" picture, so the test does not depend on which image
    // the content assigns.
    EXPECT_EQ(settings.sound->picture, settings.soundOn);
    EXPECT_EQ(settings.vibration->picture, settings.vibrationOn);
    VibratorWrapper::Vibrate(10);
    EXPECT_EQ(host::Haptics::Requests().size(), 1u) << "vibration works on a first run";

    Tap(*settings.settings);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(settings.underlayImage->color.a, 1.0f);
    Tap(*settings.vibrationButton);
    Tap(*settings.soundButton);
    EXPECT_EQ(settings.vibration->picture, settings.vibrationOff) << "the icon swaps at once";
    EXPECT_EQ(settings.sound->picture, settings.soundOff);
    EXPECT_FLOAT_EQ(host::Audio::MasterVolume(), 0.0f);
    Seconds(1.0f);  // past the save cooldown

    // Haptics and audio keep their state outside the run. Turning both back on and dropping the
    // earlier request means that the next run passes only if it reads the stored settings and
    // applies them itself.
    host::Haptics::SetEnabled(true);
    host::Haptics::ClearRequests();
    host::Audio::SetMasterVolume(1.0f);
    StartGame();
    game->RunFrame();
    VibratorWrapper::Vibrate(50);
    EXPECT_TRUE(host::Haptics::Requests().empty()) << "off from the first frame";
    EXPECT_FLOAT_EQ(host::Audio::MasterVolume(), 0.0f);
    // StartGame destroyed the first run, and the component behind `settings` with it, so the new
    // run's component has to be looked up.
    SettingsUI& again = Find<SettingsUI>();
    EXPECT_EQ(again.vibration->picture, again.vibrationOff);
    EXPECT_FALSE(SLS::Data().Settings.VibrationEnabled.Value());
}

// The node of the vibration button shows whether the panel's content is on. It must go off when a
// close overtakes an opening fade, and when the settings button is hidden.
TEST_F(InterfaceFixture, SettingsPanelOpensAndClosesWithAFade) {
    StartRun();
    SettingsUI& settings = Find<SettingsUI>();
    host::Node& switches = settings.vibrationButton->GetNode();
    EXPECT_FALSE(switches.ActiveSelf()) << "the panel starts closed";

    Tap(*settings.settings);
    // The second tap comes two frames after the first, while the panel is still fading in, so the
    // close has to win over the running fade.
    Tap(*settings.settings);  // two quick clicks
    Seconds(0.3f);
    EXPECT_FALSE(settings.settingsOpened);
    EXPECT_FALSE(switches.ActiveSelf());
    // The element type is spelled out because labels, icons and button images reach the list as
    // different pointer types, from which no common type could be deduced.
    for (host::Graphic* graphic : std::initializer_list<host::Graphic*>{
             settings.sound.Get(), settings.vibration.Get(), settings.underlayImage.Get(),
             settings.soundButton->GetComponent<host::Image>(),
             settings.vibrationButton->GetComponent<host::Image>()})
        EXPECT_FLOAT_EQ(graphic->color.a, 0.0f) << graphic->GetNode().name;

    Tap(*settings.settings);
    Seconds(0.3f);
    ASSERT_TRUE(switches.ActiveSelf());
    settings.HideSettingsButton();
    Seconds(0.3f);
    EXPECT_FALSE(switches.ActiveSelf()) << "hiding the button closes the panel";
    // Hiding must also have reset the open flag: had it stayed true, the tap below would close the
    // panel instead of opening it.
    settings.ShowSettingsButton();
    Tap(*settings.settings);
    Seconds(0.3f);
    EXPECT_TRUE(settings.settingsOpened);
    EXPECT_FLOAT_EQ(settings.sound->color.a, 1.0f);
}

TEST_F(InterfaceFixture, FirstTouchOnTheTrackDismissesTheHintAndStartsTheRun) {
    std::vector<bool> starts;
    // The event is static and not tied to a run, so it can be subscribed to before the game
    // starts. It has to be removed at the end because the listener refers to the local vector.
    int id =
        TutorialController::StartPlayingEvent.Add([&](bool value) { starts.push_back(value); });
    StartRun();
    Frames(2);
    TutorialController& tutorial = Find<TutorialController>();
    ASSERT_FALSE(tutorial.tutorialItems.empty());
    host::Node& hint = tutorial.tutorialItems[0]->GetNode();
    EXPECT_TRUE(hint.ActiveSelf()) << "shown once the camera director lets the player control";

    // All three events are queued before one frame runs, so even a touch that begins and ends
    // within a frame has to count as the first touch.
    World().PushPointer({host::PointerAction::Down, {360, 500}});  // on the track, below the HUD
    World().PushPointer({host::PointerAction::Move, {400, 500}});
    World().PushPointer({host::PointerAction::Up, {400, 500}});
    Frames(1);
    Tap(*Find<LevelUI>().levelText);  // a second touch, on a label that lets the pointer through
    // One entry after two touches: the later tap reaches the track but must not announce the start
    // again.
    EXPECT_EQ(starts, std::vector<bool>{true});
    EXPECT_FALSE(hint.ActiveSelf());
    TutorialController::StartPlayingEvent.Remove(id);
}

// A level label format that names an argument it does not have: the label shows the plain
// number, the fault is reported once with the node and the field, and the game goes on.
TEST_F(InterfaceFixture, AMalformedLevelFormatShowsThePlainNumberAndIsReportedOnce) {
    StartGame();
    game->RunFrame();
    LevelUI& level = Find<LevelUI>();
    // The index is above 18446744073709551615, the largest 64-bit unsigned value, so it cannot be
    // converted to a number at all. It is set before the first level comes in, so the very first
    // label already meets it.
    level.levelFormat = "Level {99999999999999999999}";
    host::LogCapture log;
    WaitForLevel();
    EXPECT_EQ(level.levelText->text, "1");
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Find<SceneFaderUI>().fadeImage->color.a, 0.0f)
        << "the fader uncovers the level";
    // A second load formats the label again, which is what shows that the warning is not repeated
    // for each level.
    GameC::Instance()->RestartLevel();
    WaitForLevel();
    EXPECT_EQ(level.levelText->text, "1");
    ASSERT_EQ(log.Count(host::LogLevel::Warning, "LevelUI.levelFormat"), 1);
    for (const host::LogEntry& entry : log.Entries())
        if (entry.message.find("levelFormat") != std::string::npos) {
            EXPECT_NE(entry.message.find("{99999999999999999999}"), std::string::npos);
            EXPECT_FALSE(entry.context.empty()) << "names the label's node";
        }
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0);
}

// A listener of the level-loaded event that throws: the listeners after it and the fader
// still hear the event.
TEST_F(InterfaceFixture, AFailingLevelLoadedListenerStopsNeitherTheOthersNorTheFader) {
    StartGame();
    game->RunFrame();
    host::LogCapture log;
    GameC::Instance()->OnLevelLoaded.Add([](int) { throw std::out_of_range("stoul"); });
    // WaitForLevel adds its own listener after the throwing one, so its return already shows that
    // later listeners are called.
    WaitForLevel();
    // The exception's text has to reach the log, so the failure is contained but not swallowed.
    EXPECT_EQ(log.Count(host::LogLevel::Error, "stoul"), 1);
    EXPECT_EQ(Find<LevelUI>().levelText->text, "Level 1") << "the label's listener came later";
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(Find<SceneFaderUI>().fadeImage->color.a, 0.0f);
}
