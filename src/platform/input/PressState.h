#pragma once

namespace input {

// One key or button as the frame sees it. The front end feeds presses and releases at any time;
// Latch(), at the start of a frame, turns what was fed since the previous frame into this frame's
// state, so every reader in a frame sees the same thing and an edge lasts exactly one frame.
// A press and a release fed between two frames still make a went-down (and a went-up) frame.
class PressState {
 public:
  void Feed(bool down) {
    if (down == fedDown_) return;
    fedDown_ = down;
    (down ? pressedSinceLatch_ : releasedSinceLatch_) = true;
  }

  void Latch() {
    held_ = fedDown_;
    wentDown_ = pressedSinceLatch_;
    wentUp_ = releasedSinceLatch_;
    pressedSinceLatch_ = false;
    releasedSinceLatch_ = false;
  }

  bool Held() const { return held_; }
  bool WentDown() const { return wentDown_; }
  bool WentUp() const { return wentUp_; }

 private:
  bool fedDown_ = false;
  bool pressedSinceLatch_ = false;
  bool releasedSinceLatch_ = false;
  bool held_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
};

}  // namespace input
