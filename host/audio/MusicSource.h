#pragma once
// The music of a scene: loops its sound while enabled, fading in, and fades out when disabled
// or destroyed.  It first starts before its first frame, once every behaviour of its scene has
// been created, so a stored sound switch is applied before it.  Duck lowers the live music
// under a result panel and brings it back.
#include <string>

#include "host/scene/Behaviour.h"

namespace host {

class MusicSource : public Behaviour {
public:
    std::string sound;          ///< name of a music track in the sound description
    float volume = 0.5f;        ///< 0 .. 1
    float fadeIn = 1.0f;        ///< seconds
    float fadeOut = 0.5f;       ///< seconds
    float duckedVolume = 0.3f;  ///< fraction of the volume kept while ducked
    float duckSeconds = 0.3f;   ///< fade into and out of the duck

    /// Ducks (or restores) the music of the enabled MusicSource, if any.
    static void Duck(bool ducked);

    ~MusicSource() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    template <class B>
    static void Reflect(B& t) {
        t.Field("sound", &MusicSource::sound);
        t.Field("volume", &MusicSource::volume);
        t.Field("fadeIn", &MusicSource::fadeIn);
        t.Field("fadeOut", &MusicSource::fadeOut);
        t.Field("duckedVolume", &MusicSource::duckedVolume);
        t.Field("duckSeconds", &MusicSource::duckSeconds);
    }

private:
    void Start();

    static inline MusicSource* _playing = nullptr;
    bool _started = false;
};

}  // namespace host
