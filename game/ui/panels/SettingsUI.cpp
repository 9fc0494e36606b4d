/*
 * Connects two saved switches to their icons and to the audio and haptics services, and fades the
 * switch row in and out. A click changes the stored value first, then applies it and raises a cue.
 * Opening and closing share one routine, and settingsOpened records the state last asked for, not
 * whether the fade has finished.
 */
#include "game/ui/panels/SettingsUI.h"

#include "game/save/SaveLoadSystem.h"
#include "game/support/SoundCues.h"
#include "host/audio/Audio.h"
#include "host/audio/SoundEffect.h"
#include "host/content/Registry.h"
#include "host/scene/Time.h"
#include "host/services/Haptics.h"

namespace Velmar::UI {

void SettingsUI::OnCreate() {
    // Before any behaviour's first frame: no sound may start while the switch is off.
    if (SaveLoadSystem::Exists())
        host::Audio::SetMasterVolume(SLS::Data().Settings.SoundEnabled.Value() ? 1.0f : 0.0f);
}

// Only reads the stored values, so starting the panel changes no setting and raises no cue.
void SettingsUI::Init() {
    ApplySound(SLS::Data().Settings.SoundEnabled.Value());
    ApplyVibration(SLS::Data().Settings.VibrationEnabled.Value());
}

void SettingsUI::OnSoundClick() {
    StoredValue<bool>& enabled = SLS::Data().Settings.SoundEnabled;
    enabled.SetValue(!enabled.Value());
    // The volume is raised before the cue, otherwise the switch-on sound would start at volume
    // zero.
    ApplySound(enabled.Value());
    // Switching on is heard at once; switching off fades what was playing.
    RaiseSwitchCue(*soundButton, enabled.Value());
}

void SettingsUI::OnVibrationClick() {
    StoredValue<bool>& enabled = SLS::Data().Settings.VibrationEnabled;
    enabled.SetValue(!enabled.Value());
    ApplyVibration(enabled.Value());
    RaiseSwitchCue(*vibrationButton, enabled.Value());
}

void SettingsUI::RaiseSwitchCue(const host::Button& button, bool on) {
    host::SoundEffect::Raise(button.GetNode(), on ? SoundCues::SwitchOn : SoundCues::SwitchOff);
}

// Sets the icon and the volume together so they cannot disagree; storing the value is left to the
// caller.
void SettingsUI::ApplySound(bool enabled) {
    sound->picture = enabled ? soundOn : soundOff;
    host::Audio::SetMasterVolume(enabled ? 1.0f : 0.0f);
}

void SettingsUI::ApplyVibration(bool enabled) {
    vibration->picture = enabled ? vibrationOn : vibrationOff;
    host::Haptics::SetEnabled(enabled);
}

void SettingsUI::OnClickOnSettings() {
    settingsOpened = !settingsOpened;
    // A quick second click would otherwise leave two fades writing opposite alphas to the same
    // graphics.
    StopAllRoutines();
    StartRoutine(OpenClose(settingsOpened));
}

void SettingsUI::HideSettingsButton() {
    settings->GetNode().SetActive(false);
    // Cleared here as well, so that the first click after the button returns opens the panel
    // instead of closing it.
    settingsOpened = false;
    StopAllRoutines();
    StartRoutine(OpenClose(false));
}

void SettingsUI::ShowSettingsButton() {
    settings->GetNode().SetActive(true);
}

host::Routine SettingsUI::OpenClose(bool open) {
    // Activated before the fade in, and deactivated only after the fade out, so the button is
    // present for the whole of both.
    if (open) vibrationButton->GetNode().SetActive(true);
    for (float t = 0.0f; t < FadeSeconds;) {
        // Time advances before the alpha is set, so the last step can overshoot: with frames of
        // 0.08 seconds an opening passes 0.4, 0.8 and 1.2. The call after the loop settles it at
        // exactly 1 or 0.
        t += host::Time::DeltaTime();
        SetSwitchesAlpha(open ? t / FadeSeconds : 1.0f - t / FadeSeconds);
        co_await host::WaitFrame{};
    }
    SetSwitchesAlpha(open ? 1.0f : 0.0f);
    if (!open) vibrationButton->GetNode().SetActive(false);
}

void SettingsUI::SetSwitchesAlpha(float alpha) {
    // Gathers everything that fades as one group. GetComponent can find no Image on a button,
    // hence the check in the loop.
    host::Graphic* graphics[] = {&*sound, &*vibration, soundButton->GetComponent<host::Image>(),
                                 vibrationButton->GetComponent<host::Image>(), &*underlayImage};
    for (host::Graphic* graphic : graphics)
        if (graphic) graphic->SetAlpha(alpha);
    for (const host::Ref<host::Label>& caption : captions)
        if (caption) caption->SetAlpha(alpha);
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::SettingsUI, "SettingsUI")
HOST_UI_ACTION(Velmar::UI::SettingsUI, "SettingsUI", OnClickOnSettings)
HOST_UI_ACTION(Velmar::UI::SettingsUI, "SettingsUI", OnSoundClick)
HOST_UI_ACTION(Velmar::UI::SettingsUI, "SettingsUI", OnVibrationClick)
HOST_UI_ACTION(Velmar::UI::SettingsUI, "SettingsUI", ShowSettingsButton)
HOST_UI_ACTION(Velmar::UI::SettingsUI, "SettingsUI", HideSettingsButton)
