// The game's four sound effects, synthesised as mono samples at kRate.
#pragma once

#include <vector>

namespace soundgen {

std::vector<double> Click();   // a short crisp tick for buttons
std::vector<double> Coin();    // a bright two-note chime
std::vector<double> Crash();   // a car hitting a car
std::vector<double> Whoosh();  // a rocket leaving its launcher

}  // namespace soundgen
