#pragma once
// A patch of cement that shows up and settles when a liquid reaches its trigger: its mesh
// appears with a feedback and a short vibration, and its blend shape falls from 100 to 10
// over ten physics steps.
#include "host/feedback/Feedback.h"
#include "host/graphics/SkinnedMesh.h"
#include "host/routine/Routine.h"

class Cement : public host::Behaviour {
public:
    void OnStart() override;
    void OnTriggerEnter(host::Collider& other) override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_meshRenderer", &Cement::_meshRenderer);
    }

private:
    host::Routine Grow();

    host::Ref<host::SkinnedMeshRenderer> _meshRenderer;
    host::Ref<host::FeedbackPlayer> _feedbacks;
    static constexpr int _indexBlendShape = 0;
};
