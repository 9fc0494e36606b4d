#include "game/ui/panels/WinUI.h"

#include "game/flow/GameC.h"
#include "game/support/SoundCues.h"
#include "host/audio/MusicSource.h"
#include "host/audio/SoundEffect.h"
#include "host/content/Registry.h"

namespace Velmar::UI {

void WinUI::OnStart() {
    if (GameC* game = GameC::Instance()) game->OnInitComplite.Add(this, &WinUI::Init);
}

void WinUI::OnDestroy() {
    if (GameC::Exists()) GameC::Instance()->OnInitComplite.Remove(this, &WinUI::Init);
}

void WinUI::Init() {
    continueButton->onClick.Add(this, &WinUI::Hide);
}

void WinUI::Show() {
    CanvasGroupUI::Show();
    continueButton->SetInteractable(true);
    PlayEffects();
    host::SoundEffect::Raise(GetNode(), SoundCues::Win);
    host::MusicSource::Duck(true);
}

void WinUI::PlayEffects() {
    for (const host::Ref<host::ParticleSystem>& effect : effects) effect->Play();
}

void WinUI::Hide() {
    CanvasGroupUI::Hide();
    continueButton->SetInteractable(false);
    host::MusicSource::Duck(false);
    if (GameC* game = GameC::Instance()) game->NextLevel();
}

}  // namespace Velmar::UI

HOST_COMPONENT(Velmar::UI::WinUI, "WinUI")
