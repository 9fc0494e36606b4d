#pragma once
// The settings panel: a button that opens and closes two switches, sound and vibration, each
// stored in the saved settings.  Sound sets the master volume, vibration the haptics switch.
// The switches' captions fade with them.
#include <vector>

#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Label.h"

namespace Velmar::UI {

class SettingsUI : public host::Behaviour {
public:
    host::PictureRef soundOn, soundOff;
    host::PictureRef vibrationOn, vibrationOff;
    host::Ref<host::Button> soundButton, vibrationButton;
    host::Ref<host::Image> underlayImage;
    host::Ref<host::Image> settings;               ///< the settings button's image
    host::Ref<host::Image> sound, vibration;       ///< the switches' icons
    std::vector<host::Ref<host::Label>> captions;  ///< the switches' names
    bool settingsOpened = false;

    /// Shows both icons and applies the stored settings.
    void Init();
    void OnClickOnSettings();
    void OnSoundClick();
    void OnVibrationClick();
    void ShowSettingsButton();
    /// Hides the settings button and closes the panel.
    void HideSettingsButton();

    /// Applies the stored sound switch before anything can play.
    void OnCreate() override;
    void OnStart() override { Init(); }

    template <class B>
    static void Reflect(B& t) {
        t.Field("soundOn", &SettingsUI::soundOn);
        t.Field("soundOff", &SettingsUI::soundOff);
        t.Field("vibrationOn", &SettingsUI::vibrationOn);
        t.Field("vibrationOff", &SettingsUI::vibrationOff);
        t.Field("soundButton", &SettingsUI::soundButton);
        t.Field("vibrationButton", &SettingsUI::vibrationButton);
        t.Field("underlayImage", &SettingsUI::underlayImage);
        t.Field("settings", &SettingsUI::settings);
        t.Field("sound", &SettingsUI::sound);
        t.Field("vibration", &SettingsUI::vibration);
        t.Field("captions", &SettingsUI::captions);
    }

private:
    static constexpr float FadeSeconds = 0.2f;

    host::Routine OpenClose(bool open);
    void SetSwitchesAlpha(float alpha);
    void ApplySound(bool enabled);
    void ApplyVibration(bool enabled);
    static void RaiseSwitchCue(const host::Button& button, bool on);
};

}  // namespace Velmar::UI
