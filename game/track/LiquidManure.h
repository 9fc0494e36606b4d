#pragma once
// A flowing liquid: its blend shape cycles from 0 to 99 and back to 0, one step per physics step.
#include "host/graphics/SkinnedMesh.h"
#include "host/routine/Routine.h"

class LiquidManure : public host::Behaviour {
public:
    void OnCreate() override;
    void OnStart() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_meshRenderer", &LiquidManure::_meshRenderer);
    }

private:
    host::Routine Flow();

    host::Ref<host::SkinnedMeshRenderer> _meshRenderer;
    static constexpr int _indexBlendShape = 0;
};
