// The three skies: gradient domes with a sun, a low evening sun, or a moon and stars, each
// telling the scene its horizon colour, light and fog.
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "content/play/PlayModels.h"
#include "content/play/models/MeshBuilder.h"
#include "content/play/models/Parts.h"
#include "content/play/models/SkyAmbience.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

constexpr float kRadius = 460.0f;
// The dome's rim, well below the horizon the camera sees; under it shows the camera's clear
// colour, which the sky's ambience sets to the horizon's.
constexpr float kBaseY = -140.0f;

struct SkyShape {
  glm::vec3 zenith, middle, horizon;
  glm::vec3 sunColor;
  glm::vec3 sunDirection;  // toward the sun or moon
  float sunSize;
  int stars;
  glm::vec3 lightColor;
  float lightIntensity;
  glm::vec3 ambient;
  float fogStart, fogEnd;
};

const SkyShape& Shape(SkyLook look) {
  static const SkyShape day{{0.20f, 0.44f, 0.88f},
                            {0.47f, 0.68f, 0.95f},
                            {0.84f, 0.91f, 0.98f},
                            {1.0f, 1.0f, 0.90f},
                            {0.22f, 0.22f, 1.0f},
                            12.0f,
                            0,
                            {1.0f, 0.95f, 0.85f},
                            1.0f,
                            {0.46f, 0.48f, 0.54f},
                            30.0f,
                            120.0f};
  static const SkyShape dusk{{0.22f, 0.13f, 0.42f},
                             {0.78f, 0.36f, 0.46f},
                             {1.0f, 0.64f, 0.34f},
                             {1.0f, 0.84f, 0.45f},
                             {-0.2f, 0.07f, 1.0f},
                             30.0f,
                             0,
                             {1.0f, 0.72f, 0.50f},
                             0.95f,
                             {0.50f, 0.40f, 0.46f},
                             25.0f,
                             110.0f};
  static const SkyShape night{{0.01f, 0.02f, 0.08f},
                              {0.04f, 0.07f, 0.19f},
                              {0.15f, 0.22f, 0.38f},
                              {0.92f, 0.94f, 1.0f},
                              {-0.25f, 0.25f, 1.0f},
                              11.0f,
                              90,
                              {0.62f, 0.70f, 0.95f},
                              0.7f,
                              {0.30f, 0.32f, 0.44f},
                              20.0f,
                              100.0f};
  return look == SkyLook::Dusk ? dusk : look == SkyLook::Night ? night : day;
}

// Colour by height above the camera's eye line: horizon up to a few degrees, then the middle
// colour, then the zenith.
glm::vec4 SkyColour(const SkyShape& s, float y) {
  const float e = std::asin(glm::clamp(y / kRadius, -1.0f, 1.0f));  // elevation in radians, roughly
  const float t1 = glm::clamp((e - 0.02f) / 0.25f, 0.0f, 1.0f);
  const float t2 = glm::clamp((e - 0.27f) / 0.9f, 0.0f, 1.0f);
  glm::vec3 c = glm::mix(s.horizon, s.middle, t1 * t1 * (3.0f - 2.0f * t1));
  c = glm::mix(c, s.zenith, t2);
  return glm::vec4(c, 1.0f);
}

// Whether the sun's or moon's halo, seen from the road, lies within these longitudes of the
// dome (with room for the camera's few metres off the centre).
bool BehindHalo(const SkyShape& s, float lon0, float lon1) {
  const glm::vec3 toward = glm::normalize(s.sunDirection);
  const glm::vec3 halo = toward * (kRadius * 0.8f + s.sunSize * 3.0f);
  const float lon = std::atan2(halo.z, halo.x);
  const float halfWidth = std::asin(glm::min(s.sunSize * 1.5f / glm::length(glm::vec2(halo.x, halo.z)), 1.0f)) + 0.1f;
  const float mid = 0.5f * (lon0 + lon1);
  const float apart = std::abs(std::remainder(mid - lon, glm::two_pi<float>()));
  return apart <= halfWidth + 0.5f * (lon1 - lon0);
}

std::shared_ptr<engine::Mesh> BuildSky(const SkyShape& s) {
  MeshBuilder b;
  constexpr int kSegments = 36;
  constexpr int kRings = 14;
  const glm::vec3 centre(0.0f, kBaseY, 0.0f);
  const glm::vec4 clear(s.horizon, 1.0f);
  // Rings from the rim (elevation 0 of the dome) to the top, finer near the horizon where the
  // colour changes fastest.
  auto point = [&](int ring, int seg) {
    const float t = static_cast<float>(ring) / static_cast<float>(kRings);
    const float lat = glm::half_pi<float>() * t * t;
    const float lon = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(kSegments);
    return centre + kRadius * glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
  };
  for (int r = 0; r < kRings; ++r) {
    for (int i = 0; i < kSegments; ++i) {
      const glm::vec3 a = point(r, i), bb = point(r, i + 1), c = point(r + 1, i + 1), d = point(r + 1, i);
      const glm::vec3 in = centre - (a + c) * 0.5f;  // seen from inside
      const glm::vec4 ca = SkyColour(s, a.y), cb = SkyColour(s, bb.y), cc = SkyColour(s, c.y), cd = SkyColour(s, d.y);
      // Low on the dome it is the clear colour throughout, and mostly under the ground: a
      // triangle all of that colour is left out, as what shows there instead is the same colour,
      // except where it hides part of a low sun's halo.
      const float lon0 = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(kSegments);
      const bool keep = BehindHalo(s, lon0, lon0 + glm::two_pi<float>() / static_cast<float>(kSegments));
      if (keep || ca != clear || cb != clear || cc != clear) b.Triangle(a, bb, c, ca, cb, cc, in);
      if (keep || ca != clear || cc != clear || cd != clear) b.Triangle(a, c, d, ca, cc, cd, in);
    }
  }
  // The sun or moon, with a soft ring of its light around it.
  const glm::vec3 toward = glm::normalize(s.sunDirection);
  const glm::vec3 sun = toward * (kRadius * 0.8f);
  b.Ball(sun, glm::vec3(s.sunSize), 16, glm::vec4(s.sunColor, 1.0f));
  // The ring stands behind the disc, far enough that the disc is whole in front of it.
  const glm::vec4 halo(glm::mix(s.sunColor, s.middle, 0.55f), 1.0f);
  b.Ball(sun + toward * (s.sunSize * 3.0f), glm::vec3(s.sunSize * 1.5f), 16, halo);
  // Stars, scattered by a fixed sequence so every night looks the same.
  uint32_t seed = 12345u;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < s.stars; ++i) {
    // Most of them where the camera looks: ahead and low.
    const float lon = glm::half_pi<float>() + 2.2f * (next() - 0.5f);
    const float lat = 0.06f + 0.5f * next();
    const glm::vec3 dir(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    const float size = 0.9f + 1.4f * next();
    b.Ball(dir * (kRadius * 0.85f), glm::vec3(size), 4, {0.95f, 0.95f, 1.0f, 1.0f});
  }
  return b.Build();
}

}  // namespace

void AddSkyModel(engine::SceneObject& parent, SkyLook look) {
  const SkyShape& s = Shape(look);
  static std::shared_ptr<engine::Mesh> meshes[3];
  std::shared_ptr<engine::Mesh>& mesh = meshes[static_cast<int>(look)];
  if (!mesh) mesh = BuildSky(s);
  auto* dome = AddPart(parent, "Dome", mesh, engine::Material::Shading::Unlit);
  // The sky is what the fog fades into; fogging it too would flatten it to one colour.
  dome->material().SetFogged(false);
  // Behind everything: drawn last of what is opaque, it shades only the sky left showing.
  dome->material().SetBackground(true);
  auto* ambience = parent.AddComponent<SkyAmbience>();
  ambience->horizon = s.horizon;
  ambience->fogStart = s.fogStart;
  ambience->fogEnd = s.fogEnd;
  ambience->lightColor = s.lightColor;
  ambience->lightIntensity = s.lightIntensity;
  ambience->ambient = s.ambient;
  ambience->night = look == SkyLook::Night;
}

}  // namespace content
