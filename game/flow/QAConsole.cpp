/*
 * Turns typed text into the saved level counter and asks GameC for a load. The level events switch
 * the load button off and on, and LoadLevel asks GameC once more before it changes anything.
 * Rejected text or a refused request leaves the panel and the counter as they were.
 */
#include "game/flow/QAConsole.h"

#include <charconv>
#include <climits>
#include <optional>
#include <string>

#include "game/flow/GameC.h"
#include "game/save/SaveLoadSystem.h"
#include "host/content/Registry.h"

HOST_COMPONENT(QAConsole, "QAConsole")

namespace {

/// A whole decimal number with an optional sign and surrounding blanks; the level counter is
/// one less than it, so it must leave room for that.
std::optional<int> ParseLevelNumber(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    // Blank text leaves here, before npos could be used as an offset.
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    // from_chars accepts a minus but no plus, so a leading plus is skipped. In "+-5" it is kept so
    // that parsing fails, and a lone "+" fails too.
    if (*first == '+' && last - first > 1 && first[1] != '-') ++first;
    int value = 0;
    auto [stop, error] = std::from_chars(first, last, value);
    // The stop check rejects trailing text such as "12a", and a number too large for int reports
    // an error.
    if (error != std::errc() || stop != last || value == INT_MIN) return std::nullopt;
    return value;
}

}  // namespace

void QAConsole::OnStart() {
    loadLevelButton->onClick.Add(this, &QAConsole::LoadLevel);
    showQAConsoleButton->onClick.Add(this, &QAConsole::OpenConsole);
    // The flag is read once, so SetAvailable must run before this to affect the button.
    if (!_available) showQAConsoleButton->GetNode().SetActive(false);
    if (GameC* game = GameC::Instance()) {
        game->OnLevelStartLoading.Add(this, &QAConsole::OnLevelStartLoading);
        game->OnLevelLoaded.Add(this, &QAConsole::OnLevelLoaded);
    }
}

void QAConsole::OnDestroy() {
    if (!GameC::Exists()) return;
    GameC::Instance()->OnLevelStartLoading.Remove(this, &QAConsole::OnLevelStartLoading);
    GameC::Instance()->OnLevelLoaded.Remove(this, &QAConsole::OnLevelLoaded);
}

void QAConsole::OnLevelStartLoading(int) {
    loadLevelButton->SetInteractable(false);
}

void QAConsole::OnLevelLoaded(int) {
    loadLevelButton->SetInteractable(true);
}

void QAConsole::OpenConsole() {
    isOpen = !isOpen;
    qaPanel->SetActive(isOpen);
}

void QAConsole::LoadLevel() {
    std::optional<int> level = ParseLevelNumber(levelInputField->text);
    if (!level) return;
    GameC* game = GameC::Instance();
    if (game && !game->AcceptsLevelRequest()) return;
    isOpen = false;
    qaPanel->SetActive(false);
    // Typing 7 stores 6. Without a GameC the counter is still set, but no load follows.
    SLS::Data().Game.Level.SetValue(*level - 1);
    if (game) game->LoadLevel();
}
