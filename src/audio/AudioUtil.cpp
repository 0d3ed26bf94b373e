#include "audio/AudioUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Paths.h"

namespace {
constexpr float kMinVolume = 0.0001f;
constexpr float kMinDb = -80.0f;

// NaN clamps to the low end: a volume that is not a number is treated as silence.
float Clamp(float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); }
}  // namespace

std::string AudioUtil::GetStreamingPath(const std::string& name) { return engine::Paths::AssetUrl(name); }

std::string AudioUtil::GetPersistentPath(const std::string& name) { return engine::Paths::PersistentUrl(name); }

float AudioUtil::VolumeToDb(float volume) { return 20.0f * std::log10(Clamp(volume, kMinVolume, 1.0f)); }

float AudioUtil::DbToVolume(float db) { return std::pow(10.0f, db / 20.0f); }

float AudioUtil::DuckToDb(float duckValue) { return kMinDb * (1.0f - Clamp(duckValue, 0.0f, 1.0f)); }
