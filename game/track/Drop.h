#pragma once
// A drop: once, before its first frame, its blend shape runs from the start weight to the end
// weight, 0.05 of the way per physics step, so a drop placed in a level visibly falls.
#include "host/graphics/SkinnedMesh.h"
#include "host/routine/Routine.h"

class Drop : public host::Behaviour {
public:
    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_startCountShape", &Drop::_startCountShape);
        t.Field("_endCountShape", &Drop::_endCountShape);
    }

private:
    host::Routine Fall();

    float _startCountShape = 0.0f;
    float _endCountShape = 100.0f;
    host::Ref<host::SkinnedMeshRenderer> _drop;
    static constexpr int _indexBlendShape = 0;
};
