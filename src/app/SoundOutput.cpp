/*
 * Plays the world's sounds by mixing them into a buffer and queueing it on an SDL device. If the
 * constructor gets no device it leaves a note, and Play then does nothing.
 */
#include "app/SoundOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "app/ToneSynth.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"

namespace app {

SoundOutput::SoundOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    note_ = std::string("no sound: ") + SDL_GetError() + "; the game plays silently";
    return;
  }
  // With no callback set, SDL takes its samples from SDL_QueueAudio.
  SDL_AudioSpec wanted{};
  wanted.freq = kRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (!device_) {
    note_ = std::string("no sound device: ") + SDL_GetError() + "; the game plays silently";
    return;
  }
  // SDL opens a device paused, so nothing would be heard without this.
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Play(engine::World& world, double seconds) {
  if (!device_) return;
  // Bytes to seconds: one second of mono floats is 4 * kRate bytes.
  const double queued =
      static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * kRate);
  // Dropping this stretch keeps the sound from lagging ever further behind the game.
  if (queued > kMostQueued) return;
  // Zeroed because Mix adds to the buffer; while paused, the silence is queued as it is.
  samples_.assign(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
  const audio::Audio* sound = world.Service<audio::Audio>();
  if (sound && !sound->Paused()) {
    std::vector<Voice> voices;
    for (const audio::AudioSource* source : sound->Playing()) {
      voices.push_back({source->clip, source->volume, source->PlayTime(),
                        sound->ClipLength(source->clip), source->loop});
    }
    ToneSynth::Mix(voices, kRate, samples_);
  }
  SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(float)));
}

}  // namespace app
