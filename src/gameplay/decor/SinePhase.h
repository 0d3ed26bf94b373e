// The phase of a sine motion, with its sine kept up by a few multiply-adds a frame.
#pragma once

// An angle that moves on by a step each frame and wraps after a whole turn, as SinMove and
// SinScale drive it. Its sine is kept by turning (sine, cosine) through the step, whose own sine
// and cosine are taken once while the step stays (every frame of a headless run, most frames of
// a windowed one). At each wrap the pair is taken afresh from the angle, so the rounding of the
// turns never builds up past one turn: the sine stays within a few millionths of sin(angle).
class SinePhase {
 public:
  float angle() const { return angle_; }
  // sin(angle()). Inline, with Advance: every bob calls both every frame.
  float Sine() {
    if (!kept_) Take();
    return sin_;
  }
  // The angle moves on by `step`, less a whole turn once it passes one.
  void Advance(float step) {
    angle_ += step;
    if (angle_ > kRound) {
      angle_ -= kRound;
      kept_ = false;  // taken afresh at the next read
      return;
    }
    if (!kept_) return;
    if (step != step_) TakeStep(step);
    const float s = sin_ * stepCos_ + cos_ * stepSin_;
    cos_ = cos_ * stepCos_ - sin_ * stepSin_;
    sin_ = s;
  }

 private:
  void Take();                // sine and cosine of the angle
  void TakeStep(float step);  // of a new step
  static constexpr float kRound = 6.2831855f;

  float angle_ = 0.0f;
  bool kept_ = true;  // sin_ and cos_ follow angle_ (exactly at 0)
  float sin_ = 0.0f;
  float cos_ = 1.0f;
  float step_ = 0.0f;  // the last step turned through, with its sine and cosine
  float stepSin_ = 0.0f;
  float stepCos_ = 1.0f;
};
