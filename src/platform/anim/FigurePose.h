#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/anim/AnimationController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"

namespace anim {

// What the figure stands on: its own feet, a board, or a saddle.
enum class Stance { Standing, Board, Riding };
ENGINE_ENUM_NAMES(Stance, "Standing", "Board", "Riding");

// A leg of a figure of primitives: thigh and shin capsules (2 units long along their y axis),
// which the scene lays out hanging straight down, the shin's top at the thigh's bottom.
struct FigureLeg {
  engine::ObjectRef thigh;
  engine::ObjectRef shin;

  ENGINE_DESCRIBE(FigureLeg) {
    ENGINE_FIELD(thigh);
    ENGINE_FIELD(shin);
  }
};

// Poses a figure of primitives, which has no skeleton and no clips, from the parameters that
// the game feeds the animation controller beside it: floats "Speed", "H" and "V", booleans
// "Grounded", "Jump" and "Fly". Standing, it idles (breathing), walks and runs by "Speed" (the legs
// swing at the cadence of the figure's own ground speed, so the feet keep pace with it, and the
// lower foot stays on the ground); off the ground it tucks its legs while it rises and spreads them
// as it falls; flying ahead it lies along its heading, hovering it hangs upright. On a board it
// keeps a wide stance, crouching into speed; in a saddle it sits, a foot down while it stands
// still. The trunk parts (torso, head, pack, the shoulders an IkLimb reaches from) lean and drop
// with the pose about `pivot`, the legs hang from the trunk. Every part is a child of this object;
// the poses start from where the scene put them. Posed after the frame, before the IkLimbs of
// the object that reach from the shoulders, so list it before them. Without a controller the
// figure holds its stance at rest; while the controller is disabled the parts stay as they are.
class FigurePose : public engine::Behaviour {
 public:
  Stance stance = Stance::Standing;
  std::vector<engine::ObjectRef> trunk;
  FigureLeg leftLeg;
  FigureLeg rightLeg;
  glm::vec3 pivot{0.0f, 1.0f, 0.0f};  // where the trunk bends, in this object's local space

  void OnCreate() override;
  void OnAfterFrame() override;

  ENGINE_DESCRIBE(FigurePose) {
    ENGINE_FIELD(stance);
    ENGINE_FIELD(trunk);
    ENGINE_FIELD(leftLeg);
    ENGINE_FIELD(rightLeg);
    ENGINE_FIELD(pivot);
  }

  // A leg's joints, in degrees: the thigh swung forward and out to the side, the knee bent.
  struct LegAngles {
    float swing = 0.0f;
    float spread = 0.0f;
    float knee = 0.0f;
  };
  // The trunk leaned forward (degrees) and lowered (local units), and the legs.
  struct Pose {
    float lean = 0.0f;
    float drop = 0.0f;
    LegAngles left;
    LegAngles right;
  };

  // The pose shown in the last frame.
  const Pose& Shown() const { return shown_; }

 private:
  struct Rest {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float halfLength = 0.0f;
  };
  struct LegRest {
    Rest thigh;
    Rest shin;
    glm::vec3 hip{0.0f};
  };
  // What the controller says this frame.
  struct Reading {
    float speed = 0.0f;
    bool grounded = true;
    bool jumping = false;
    bool flying = false;
    bool moving = false;
  };

  Reading Read() const;
  Pose Wanted(const Reading& reading, float dt);
  Pose Gait(float speed, float dt);
  Pose RidingPose(float speed, float dt);
  Pose Airborne(const Reading& reading) const;
  float FootDrop(const Pose& pose) const;
  void Apply(const Pose& pose);
  void PlaceLeg(const FigureLeg& leg, const LegRest& rest, const LegAngles& angles,
                const glm::quat& lean, float drop);
  glm::vec3 FootOf(const LegRest& rest, const LegAngles& angles, const glm::quat& lean) const;

  std::vector<Rest> trunkRest_;
  LegRest leftRest_;
  LegRest rightRest_;
  float restFootLow_ = 0.0f;  // the height of the lower foot as the scene stood the figure
  Pose shown_;
  float phase_ = 0.0f;       // of the stride, in radians
  float breath_ = 0.0f;      // of the idle breath, in radians
  float airShare_ = 0.0f;    // eased towards 1 off the ground
  float flyShare_ = 0.0f;    // eased towards 1 while flying ahead
  float stillShare_ = 1.0f;  // eased towards 1 while the saddle stands still
  glm::vec3 lastPosition_{0.0f};
  bool hasLastPosition_ = false;
  float groundSpeed_ = 0.0f;
  float climb_ = 0.0f;
};

}  // namespace anim
