#pragma once

#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/graphics/Camera.h"

namespace engine {
class Transform;
}

namespace game {

// The play camera orbiting the hero. Dragging turns it about the hero (yaw) and tilts it (pitch);
// it looks over the hero's shoulder from `camOffset` around the pivot at `pivotOffset`, pulls in
// towards the pivot in 0.5 steps while scenery blocks the line of sight, and eases its offsets and
// field of view towards the targets that other behaviours set. The water hero's view never tilts
// higher than kWaterPitchCap degrees.
class OrbitCamera : public engine::Behaviour {
 public:
  static constexpr float kWaterPitchCap = 4.2f;
  static constexpr float kPullInStep = 0.5f;
  static constexpr float kSightRadius = 0.2f;

  engine::ObjectRef player;                 // the hero followed; it must carry a capsule collider
  glm::vec3 pivotOffset{0.0f, 1.0f, 0.0f};  // from the hero, turned by yaw only
  glm::vec3 camOffset{0.4f, 0.5f, -2.0f};   // from the pivot, turned by yaw and pitch
  float smooth = 10.0f;                     // per second, towards the target offsets
  float horizontalAimingSpeed = 6.0f;
  float verticalAimingSpeed = 6.0f;
  float maxVerticalAngle = 30.0f;   // degrees, upwards positive
  float minVerticalAngle = -60.0f;  // degrees
  std::string XAxis = "Analog X";   // kept for the scenes; the drag axes are fixed
  std::string YAxis = "Analog Y";

  float GetH() const { return angleH; }
  // Turns the view about the vertical, as a sideways drag of `degrees` would.
  void TurnBy(float degrees) { angleH += degrees; }
  void SetTargetOffsets(glm::vec3 newPivotOffset, glm::vec3 newCamOffset);
  void ResetTargetOffsets();
  void SetXCamOffset(float x) { targetCamOffset.x = x; }
  void SetYCamOffset(float y) { targetCamOffset.y = y; }
  void ResetYCamOffset() { targetCamOffset.y = camOffset.y; }
  void SetFOV(float customFOV) { targetFOV = customFOV; }
  void ResetFOV() { targetFOV = defaultFOV; }
  void SetMaxVerticalAngle(float angle) { targetMaxVerticalAngle = angle; }
  void ResetMaxVerticalAngle() { targetMaxVerticalAngle = maxVerticalAngle; }
  float GetCurrentPivotMagnitude(glm::vec3 finalPivotOffset) const;
  // What the setters last asked for.
  glm::vec3 TargetPivotOffset() const { return targetPivotOffset; }
  glm::vec3 TargetCamOffset() const { return targetCamOffset; }
  float TargetFOV() const { return targetFOV; }

  void OnCreate() override;
  // A camera switched on (again) takes up behind its player in its next frame, once the scene
  // has put the player in place: the level's start, or where a character switch left it.
  void OnEnabled() override { behindPlayer_ = true; }
  void OnFrame() override;

  ENGINE_DESCRIBE(OrbitCamera) {
    ENGINE_FIELD(player);
    ENGINE_FIELD(pivotOffset).InWorld();
    ENGINE_FIELD(camOffset).InWorld();
    ENGINE_FIELD(smooth).NotNegative();
    ENGINE_FIELD(horizontalAimingSpeed);
    ENGINE_FIELD(verticalAimingSpeed);
    ENGINE_FIELD(maxVerticalAngle).Within(-90.0, 90.0);
    ENGINE_FIELD(minVerticalAngle).Within(-90.0, 90.0);
    ENGINE_FIELD(XAxis);
    ENGINE_FIELD(YAxis);
    ENGINE_METHOD(ResetTargetOffsets);
    ENGINE_METHOD(ResetYCamOffset);
    ENGINE_METHOD(ResetFOV);
    ENGINE_METHOD(ResetMaxVerticalAngle);
  }

 protected:
  // Runs once the camera has taken its aim rotation for the frame.
  virtual void FollowAim(engine::Transform& /*hero*/) {}

 private:
  void ReadDrag(float dt);
  // The camera offset's z for this frame: the target's, pulled in until the line of sight clears.
  float ClearSightZ(glm::vec3 base, const glm::quat& aim) const;
  // Where the lens goes for the eased offsets: as far out as no scenery stands in the way.
  glm::vec3 SeenFromPivot(glm::vec3 pivot, const glm::quat& aim) const;
  // `to`, or the point short of the first solid collider a sight ball meets on its way there.
  glm::vec3 FirstSolidOnTheWay(glm::vec3 from, glm::vec3 to) const;
  bool DoubleViewingPosCheck(glm::vec3 checkPos, float offset) const;
  bool ViewingPosCheck(glm::vec3 checkPos, float deltaPlayerHeight) const;
  bool ReverseViewingPosCheck(glm::vec3 checkPos, float deltaPlayerHeight, float maxDistance) const;
  // Whether a sphere cast from `origin` to `towards`, at most `maxDistance` long, meets nothing
  // solid except the objects exempted; `unseen` is not looked at at all.
  bool SightClear(glm::vec3 origin, glm::vec3 towards, float maxDistance,
                  const engine::SceneObject* exemptToo, const engine::SceneObject* unseen) const;

  float angleH = 0.0f;
  float angleV = 0.0f;
  engine::Transform* cam = nullptr;
  engine::Ref<graphics::Camera> camera_;
  glm::vec3 relCameraPos{0.0f};
  float relCameraPosMag = 0.0f;
  glm::vec3 smoothPivotOffset{0.0f};
  glm::vec3 smoothCamOffset{0.0f};
  glm::vec3 targetPivotOffset{0.0f};
  glm::vec3 targetCamOffset{0.0f};
  float defaultFOV = 0.0f;
  float targetFOV = 0.0f;
  float targetMaxVerticalAngle = 0.0f;
  bool behindPlayer_ = false;
};

// The orbit camera of the levels whose hero never turns with it.
class ThirdPersonOrbitCamBasicAir final : public OrbitCamera {};

// The orbit camera the hero's locomotion drives; while the air hero flies, the hero turns to face
// where the camera looks.
class OrbitCamLand final : public OrbitCamera {
 protected:
  void FollowAim(engine::Transform& hero) override;
};

}  // namespace game
