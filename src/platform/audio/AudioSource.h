#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace audio {

// A sound player on a scene object. Clips are names that the front end turns into sound. It holds
// what should be heard; the front end reads it when it draws the frame. A play runs for the
// clip's length (see Audio) on real time, held while the global pause is set.
class AudioSource : public engine::Behaviour {
 public:
  std::string clip;           // played by Play; empty plays nothing
  float volume = 1.0f;        // 0 silent .. 1 full
  bool loop = false;          // starts again from the beginning when the clip ends
  bool playOnCreate = false;  // plays when its object is created: a scene's music
  bool ignorePause = false;   // plays on through the global pause: a popup's own sound
  bool spatial = false;       // heard from where it stands: fainter the farther from the camera

  void OnCreate() override;

  // From the beginning of the clip, also when it already plays.
  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }
  // Seconds into the clip.
  float PlayTime() const { return playTime_; }
  // Starts `clip` once on top of whatever plays, where the object stands (see PlayClipFrom).
  void PlayOneShot(const std::string& oneShot);
  // The object the sound comes from, as a path of names: its own, or the one it was played for.
  std::string Origin() const;

  void OnDisabled() override { playing_ = false; }

  ENGINE_DESCRIBE(AudioSource) {
    ENGINE_FIELD(clip);
    ENGINE_FIELD(volume).Within(0.0, 1.0);
    ENGINE_FIELD(loop);
    ENGINE_FIELD(playOnCreate);
    ENGINE_FIELD(ignorePause);
    ENGINE_FIELD(spatial);
    ENGINE_METHOD(Play);
    ENGINE_METHOD(Stop);
  }

 private:
  friend class Audio;
  friend void PlayClipFrom(const engine::SceneObject& from, const std::string& clip);
  void Advance(float seconds, float clipLength);

  bool playing_ = false;
  float playTime_ = 0.0f;
  std::string origin_;  // the object it was played for; empty: its own
};

// Plays `clip` once at `position`: an object "One shot audio" carrying a playing source, there for
// the rest of the frame so the front end can start the sound; with `ignorePause` it is heard
// through the global pause.
void PlayClipAtPoint(engine::World& world, const std::string& clip, glm::vec3 position,
                     bool ignorePause = false);

// Plays `clip` once where `from` stands, as a spatial one-shot at a point, named after `from`
// (a gun's shot, a fighter's hit or death): it rings on when `from` goes.
void PlayClipFrom(const engine::SceneObject& from, const std::string& clip);

}  // namespace audio
