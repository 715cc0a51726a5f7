/*
 * Ties the names used in scene data to AudioSource's members, so fields can be set and Play and
 * Stop called by name.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"

namespace audio {

void RegisterAudioTypes(engine::TypeRegistry& registry) {
  registry.Add<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnCreate", &AudioSource::playOnCreate)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop);
}

}  // namespace audio
