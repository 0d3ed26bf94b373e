/*
 * While the car or the chain is missing, the chain keeps the last speed it was given.
 */
#include "gameplay/world/RoadControl.h"

#include "gameplay/car/CarControl.h"

void RoadControl::OnFrame() {
  PatternLoop* loop = patternLoop.get();
  CarControl* car = CarControl::Instance();
  if (loop && car) loop->speed = car->Speed();
}
