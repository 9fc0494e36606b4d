#pragma once
// The tester's console: a small button toggles a panel where a level number can be typed and
// loaded.  The console's button is shown only in builds run for testing (see SetAvailable).
// Like the restart button, the load button takes no presses while a level is loading.
#include "host/scene/Behaviour.h"
#include "host/ui/Button.h"
#include "host/ui/InputField.h"

class QAConsole : public host::Behaviour {
public:
    host::Ref<host::Button> showQAConsoleButton;
    host::Ref<host::Node> qaPanel;
    host::Ref<host::InputField> levelInputField;
    host::Ref<host::Button> loadLevelButton;
    bool isOpen = false;

    /// Whether testers may reach the console in this run (off unless the program runs with --qa).
    static void SetAvailable(bool available) { _available = available; }
    static bool Available() { return _available; }

    /// Toggles the panel.
    void OpenConsole();
    /// Sets the level counter to the typed 1-based number and reloads; ignores other text.
    void LoadLevel();

    void OnStart() override;
    void OnDestroy() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("showQAConsoleButton", &QAConsole::showQAConsoleButton);
        t.Field("qaPanel", &QAConsole::qaPanel);
        t.Field("levelInputField", &QAConsole::levelInputField);
        t.Field("loadLevelButton", &QAConsole::loadLevelButton);
    }

private:
    void OnLevelStartLoading(int levelNumber);
    void OnLevelLoaded(int levelNumber);

    static inline bool _available = false;
};
