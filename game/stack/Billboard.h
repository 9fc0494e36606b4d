#pragma once
// Keeps a floating label facing the screen and animates it: fade in, fade out, scale pulse.
// The label is the text on the node's first child.
#include "host/routine/Routine.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"
#include "host/text/TextLabel.h"

class Billboard : public host::Behaviour {
public:
    host::Node* thisTransform = nullptr;

    /// Raises the label's alpha by 0.05 per frame until it is 1.
    host::Routine EmergenceText();
    /// Lowers the label's alpha by 0.05 per frame until it is 0.
    host::Routine DisappearanceText();
    /// Scales the label to 0.75 over 0.2 s, then starts it back to 0.5 over 0.2 s.
    host::Routine ScaleText();

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    host::Routine LookAtPlayer();
    host::Routine FadeText(float step);

    host::Ref<host::Node> _camera;
    host::Routine _lookAtCoroutine;
    host::Ref<host::TextLabel> _text;
};
