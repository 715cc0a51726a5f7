#pragma once

#include <string>
#include <vector>

#include "enemies/Companions.h"
#include "platform/anim/AnimationController.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Describe.h"
#include "platform/engine/ObjectRef.h"
#include "platform/nav/NavAgent.h"

namespace game {

// Walks an enemy between waypoints with its navigation agent and now and then holds it in place.
// Each decision is drawn at random and lasts a random time of scaled game time, so a stopped game
// (time scale 0) keeps the current one. The seekers switch the patrol off while they attack; a
// disabled patrol keeps its decision and its countdown.
class Patrol : public engine::Behaviour {
 public:
  static constexpr int kWalk = 0;
  static constexpr int kStand = 1;
  static constexpr float kArrivedDistance = 0.5f;  // units left on the path that count as there

  engine::Ref<anim::AnimationController> anim;  // first frame: on the object or its first child
  float AiDelayMax = 10.0f;                     // s, longest a decision lasts
  float AiDelayMin = 1.0f;                      // s, shortest a decision lasts
  std::string WalkPose = "Walk";                // state played while walking
  std::string IdlePose = "Idle";                // state played while standing
  int state = kWalk;                            // the current decision
  float timethink = 0.0f;                       // s left before the next decision
  std::vector<engine::ObjectRef> points;        // the waypoints
  int destPoint = 0;                            // index into points of the next move's waypoint
  engine::Ref<nav::NavAgent> agent;             // first frame: on the object

  void OnFirstFrame() override;
  void OnFrame() override;

  ENGINE_DESCRIBE(Patrol) {
    ENGINE_FIELD(anim);
    ENGINE_FIELD(AiDelayMax).Positive();
    ENGINE_FIELD(AiDelayMin).Positive();
    ENGINE_FIELD(WalkPose);
    ENGINE_FIELD(IdlePose);
    ENGINE_FIELD(state);
    ENGINE_FIELD(timethink);
    ENGINE_FIELD(points);
    ENGINE_FIELD(destPoint);
    ENGINE_FIELD(agent);
  }

 protected:
  // How many decisions are drawn from: 0 to Decisions() - 1; walk and stand.
  virtual int Decisions() const { return 2; }
  // The state played for a decision; null for a decision that does nothing.
  virtual const std::string* PoseOf(int decision) const;

 private:
  // Names the companions the patrol cannot do without that its object lacks; empty when none.
  std::string MissingCompanions() const;
  void GotoNextPoint();
  void Decide();
  void Act();
  // Plays `pose` unless it already plays, so a held pose runs on instead of restarting.
  void Request(const std::string& pose);

  CompanionCheck companions_;
};

// The patrol of ordinary enemies: walk or stand.
class EnemyPatrolling : public Patrol {};

// The boss's patrol: walk, stand or jump; a jump holds the boss in place like standing.
class BossPatrolling : public Patrol {
 public:
  static constexpr int kJump = 2;

  std::string JumpPose = "Jump";  // state played while jumping

  ENGINE_DESCRIBE(BossPatrolling) {
    ENGINE_BASE(Patrol);
    ENGINE_FIELD(JumpPose);
  }

 protected:
  int Decisions() const override { return 3; }
  const std::string* PoseOf(int decision) const override;
};

}  // namespace game
