#pragma once
// A row of stage markers, each inactive, in progress or done.
#include <vector>

#include "host/scene/Behaviour.h"
#include "host/ui/Image.h"

namespace Velmar::UI {

class StageProgress : public host::Behaviour {
public:
    struct Stage {
        host::Ref<host::Image> image;
        host::PictureRef inactiveSprite;
        host::PictureRef inProgressSprite;
        host::PictureRef doneSprite;

        void Inactive() { image->picture = inactiveSprite; }
        void InProgress() { image->picture = inProgressSprite; }
        void Done() { image->picture = doneSprite; }

        template <class B>
        static void Reflect(B& t) {
            t.Field("image", &Stage::image);
            t.Field("inactiveSprite", &Stage::inactiveSprite);
            t.Field("inProgressSprite", &Stage::inProgressSprite);
            t.Field("doneSprite", &Stage::doneSprite);
        }
    };

    std::vector<Stage> stages;

    /// Every stage inactive, then the first in progress.
    void ResetStages();
    /// Marks the 1-based stage `stage` done and puts the next one in progress, if there is one.
    void EndStage(int stage);

    template <class B>
    static void Reflect(B& t) {
        t.Field("stages", &StageProgress::stages);
    }
};

}  // namespace Velmar::UI
