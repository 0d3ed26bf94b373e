// Base of the game's screens: exactly one of them is current once the first switch is made.
#pragma once

#include "ui/UiObject.h"

class UiScreen : public UiObject {};
