// Where a run stands: no run yet, in progress, over.
#pragma once

enum class PlayState : int { None = 0, Play = 1, End = 2 };
