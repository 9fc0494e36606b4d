#pragma once
// A pour that waits for the runner: its node (the cement's liquid) hangs clear of the cement's
// trigger until the runner comes within `_reach` along the track, then moves down by `_drop`
// (local units) over `_time` seconds, into the trigger, so that the cement shows up in play
// where the player sees it rather than during the level's load.
#include "host/math/Math.h"
#include "host/scene/Behaviour.h"
#include "host/scene/Object.h"

class Pour : public host::Behaviour {
public:
    void OnStart() override;
    void OnUpdate() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("_reach", &Pour::_reach);
        t.Field("_drop", &Pour::_drop);
        t.Field("_time", &Pour::_time);
    }

private:
    float _reach = 15.0f;  ///< track distance (z, world units) at which the pour begins
    float _drop = 0.5f;    ///< local units the node moves down
    float _time = 0.4f;    ///< seconds of the move
    host::Ref<host::Node> _runner;
    bool _poured = false;
};
