/*
 * Adds the celebration to the shared result panel: Show starts the fade, particles, progress bar,
 * buzz and sound and ducks the music, and Hidden undoes the ducking before asking for the next
 * level.
 */
#include "game/ui/panels/WinUI.h"

#include "game/flow/GameC.h"
#include "game/house/Finish.h"
#include "game/services/VibratorWrapper.h"
#include "game/support/SoundCues.h"
#include "host/audio/MusicSource.h"
#include "host/audio/SoundEffect.h"
#include "host/content/Registry.h"
#include "host/scene/World.h"

namespace Velmar::UI {
namespace {

// A short buzz as the confetti bursts.
constexpr long ConfettiVibrationMs = 30;

}  // namespace

void WinUI::Show() {
    ResultPanelUI::Show();
    PlayEffects();
    ShowHouseProgress();
    VibratorWrapper::Vibrate(ConfettiVibrationMs);
    host::SoundEffect::Raise(GetNode(), SoundCues::Win);
    host::MusicSource::Duck(true);
}

void WinUI::ShowHouseProgress() {
    if (!houseProgress) return;
    const Finish* finish = GetWorld().FindObjectOfType<Finish>();
    HouseProgress progress = finish ? finish->EndProgress() : HouseProgress{};
    // A house with no slots hides the bar, so SetProgress never receives a total of zero. The node
    // is switched both ways because the panel may be shown again.
    houseProgress->GetNode().SetActive(progress.total > 0);
    if (progress.total > 0) houseProgress->SetProgress(progress.filled, progress.total);
}

void WinUI::PlayEffects() {
    for (const host::Ref<host::ParticleSystem>& effect : effects) effect->Play();
}

void WinUI::Hidden() {
    // Stands outside the game check, so the music recovers even when there is no game to advance.
    host::MusicSource::Duck(false);
    if (GameC* game = GameC::Instance()) game->NextLevel();
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::WinUI, "WinUI")
