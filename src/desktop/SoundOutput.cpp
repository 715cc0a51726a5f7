/*
 * Plays mono float sound by pushing samples into SDL's queue instead of answering a callback. The
 * constructor opens and starts the device; Play asks voices_ what sounds, has synth_ mix it and
 * queues the result. If opening fails, device_ stays 0 and Play does nothing.
 */
#include "desktop/SoundOutput.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "core/PlayerOptions.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/World.h"

namespace app {

SoundOutput::SoundOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    note_ = std::string("no sound: ") + SDL_GetError() + "; the game plays silently";
    return;
  }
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
  SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::Play(engine::World& world, double seconds, const game::PlayerOptions& levels) {
  if (!device_) return;
  const double queued =
      static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (sizeof(float) * kRate);
  // Returning before voices_.Next leaves the one-shots where they were, so a skipped frame delays
  // them rather than cutting a piece out.
  if (queued > kMostQueued) return;
  // A frame of 1/60 s takes 735 samples.
  samples_.assign(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
  synth_.Mix(voices_.Next(world, static_cast<float>(seconds), levels), samples_);
  SDL_QueueAudio(device_, samples_.data(), static_cast<Uint32>(samples_.size() * sizeof(float)));
}

}  // namespace app
