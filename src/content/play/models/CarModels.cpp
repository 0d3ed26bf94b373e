// The four cars: a shared build of body, cabin, glass, wheels and lights, varied by a table of
// proportions and paint so each reads at a glance.
#include <array>
#include <memory>

#include "content/play/PlayModels.h"
#include "content/play/models/MeshBuilder.h"
#include "content/play/models/NightGlow.h"
#include "content/play/models/Parts.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using palette::kTrim;

struct CarShape {
  glm::vec4 paint;
  glm::vec4 accent;   // stripes, bands, spoiler
  float bodyBottom;   // lowest y of the body shell
  float bodyTop;      // bonnet and boot height
  float cabinLength;  // at the beltline
  float roofLength;
  float cabinZ;     // centre of the cabin at the beltline
  float roofShift;  // roof centre relative to cabinZ (negative leans the cabin back)
  float roofInset;  // roof narrower than the beltline by this much
  float wheelRadius;
  float wheelWidth;
  float axleInset;  // axles this far in from the car's ends
  bool stripes;     // twin stripes over bonnet, roof and boot
  bool spoiler;
  bool cargoBox;  // a tall box behind a short cab (van)
};

const CarShape& Shape(CarLook look) {
  static const std::array<CarShape, 4> shapes = {{
      // Player: a hot hatch in the signature orange-red with white twin stripes.
      {{0.95f, 0.26f, 0.10f, 1},
       palette::kWhite,
       0.26f,
       0.78f,
       2.3f,
       1.55f,
       -0.35f,
       -0.12f,
       0.42f,
       0.36f,
       0.3f,
       0.78f,
       true,
       true,
       false},
      // Saloon: three boxes, long bonnet and boot, a calm blue.
      {{0.16f, 0.42f, 0.92f, 1},
       kTrim,
       0.28f,
       0.80f,
       2.0f,
       1.3f,
       -0.15f,
       -0.05f,
       0.36f,
       0.36f,
       0.28f,
       0.8f,
       false,
       false,
       false},
      // Van: a tall yellow box behind a short cab.
      {{0.99f, 0.78f, 0.12f, 1},
       {0.12f, 0.24f, 0.55f, 1},
       0.34f,
       1.05f,
       1.0f,
       0.7f,
       1.55f,
       -0.2f,
       0.2f,
       0.42f,
       0.32f,
       0.85f,
       false,
       false,
       true},
      // Sports: a low purple wedge with the cabin set back and a wing.
      {{0.62f, 0.18f, 0.86f, 1},
       kTrim,
       0.2f,
       0.62f,
       1.9f,
       1.0f,
       -0.45f,
       -0.25f,
       0.5f,
       0.33f,
       0.32f,
       0.75f,
       false,
       true,
       false},
  }};
  return shapes[static_cast<size_t>(look)];
}

// One mesh per material: the solid car (shell, cabin, glass and the four wheels, which never
// turn on their own), its lamps, their night beams and its shadow.
struct CarMeshes {
  std::shared_ptr<engine::Mesh> body, lights, beams, shadow;
};

// Between two rectangles of a frustum: the rectangle at fraction t of the way up.
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * t; }

CarMeshes Build(CarLook look) {
  const CarShape& s = Shape(look);
  const glm::vec3 size = CarSize(look);
  const float w = size.x, h = size.y, l = size.z;
  CarMeshes m;

  MeshBuilder body;
  // The shell narrows a little toward its top and its nose dips, so it is not a brick.
  body.Frustum({0, 0}, {w, l}, s.bodyBottom, {0, -0.05f}, {w - 0.1f, l - 0.3f}, s.bodyTop, s.paint);
  // Bumpers and sills in dark trim.
  body.Box({0, s.bodyBottom + 0.1f, l * 0.5f - 0.02f}, {w + 0.04f, 0.2f, 0.16f}, kTrim);
  body.Box({0, s.bodyBottom + 0.1f, -l * 0.5f + 0.02f}, {w + 0.04f, 0.2f, 0.16f}, kTrim);
  body.Box({0, s.bodyBottom + 0.05f, 0}, {w + 0.02f, 0.1f, l - 1.2f}, kTrim);
  // A dark grille between the headlights.
  body.Box({0, s.bodyTop - 0.2f, l * 0.5f + 0.005f}, {w * 0.38f, 0.14f, 0.04f}, kTrim);
  if (s.stripes) {
    const float stripeTop = s.bodyTop + 0.012f;
    for (float x : {-0.22f, 0.22f}) {
      const float frontOfCabin = s.cabinZ + s.cabinLength * 0.5f;
      const float backOfCabin = s.cabinZ - s.cabinLength * 0.5f;
      const float nose = l * 0.5f - 0.15f;
      const float tail = -l * 0.5f + 0.15f;
      body.Box({x, stripeTop, (frontOfCabin + nose) * 0.5f}, {0.2f, 0.02f, nose - frontOfCabin}, s.accent);
      body.Box({x, stripeTop, (backOfCabin + tail) * 0.5f}, {0.2f, 0.02f, backOfCabin - tail}, s.accent);
      body.Box({x, h + 0.012f, s.cabinZ + s.roofShift}, {0.2f, 0.02f, s.roofLength - 0.1f}, s.accent);
    }
  }
  if (s.spoiler) {
    const float z = -l * 0.5f + 0.28f;
    const float wingY = s.bodyTop + 0.3f;
    for (float x : {-w * 0.3f, w * 0.3f})
      body.Box({x, (s.bodyTop + wingY) * 0.5f, z}, {0.08f, wingY - s.bodyTop, 0.12f}, kTrim);
    body.Box({0, wingY, z - 0.04f}, {w - 0.1f, 0.06f, 0.36f}, look == CarLook::Player ? s.paint : s.accent);
  }

  MeshBuilder cabin;
  const glm::vec2 beltCentre(0, s.cabinZ), roofCentre(0, s.cabinZ + s.roofShift);
  const glm::vec2 beltSize(w - 0.16f, s.cabinLength), roofSize(w - s.roofInset, s.roofLength);
  float roofY = h;
  if (s.cargoBox) {
    // The cargo box stands behind the cab and is as tall as the van.
    const float front = l * 0.5f - 1.45f, back = -l * 0.5f + 0.05f;
    cabin.Box({0, (s.bodyTop + h) * 0.5f, (front + back) * 0.5f}, {w - 0.04f, h - s.bodyTop, front - back},
              glm::vec4(glm::vec3(s.paint) * 1.04f, 1.0f));
    for (float x : {-1.0f, 1.0f}) {
      cabin.Box({x * (w * 0.5f - 0.01f), s.bodyTop + 0.55f, (front + back) * 0.5f}, {0.02f, 0.22f, front - back - 0.3f},
                s.accent);
    }
    roofY = h - 0.35f;
  }
  cabin.Frustum(beltCentre, beltSize, s.bodyTop, roofCentre, roofSize, roofY, s.paint);

  // The glass: a band a touch proud of the cabin between the beltline and the roof edge.
  MeshBuilder glass;
  const float t0 = 0.1f, t1 = 0.86f;
  const float y0 = s.bodyTop + (roofY - s.bodyTop) * t0, y1 = s.bodyTop + (roofY - s.bodyTop) * t1;
  const glm::vec2 proud(0.05f, 0.05f);
  glass.Frustum(Lerp(beltCentre, roofCentre, t0), Lerp(beltSize, roofSize, t0) + proud, y0,
                Lerp(beltCentre, roofCentre, t1), Lerp(beltSize, roofSize, t1) + proud, y1, palette::kGlass);

  MeshBuilder wheel;
  const float half = s.wheelWidth * 0.5f;
  wheel.Cylinder({-half, 0, 0}, {half, 0, 0}, s.wheelRadius, 12, palette::kTyre);
  wheel.Cylinder({-half - 0.02f, 0, 0}, {half + 0.02f, 0, 0}, s.wheelRadius * 0.52f, 8, palette::kHub);

  // In the order the parts were once drawn one by one: front left, front right, rear left, rear right.
  MeshBuilder solid;
  solid.Append(body);
  solid.Append(cabin);
  solid.Append(glass);
  const float wheelX = w * 0.5f - s.wheelWidth * 0.5f + 0.07f;  // the tyres stand a little proud
  const float wheelZ = l * 0.5f - s.axleInset;
  for (const glm::vec3& at : {glm::vec3(-wheelX, s.wheelRadius, wheelZ), glm::vec3(wheelX, s.wheelRadius, wheelZ),
                              glm::vec3(-wheelX, s.wheelRadius, -wheelZ), glm::vec3(wheelX, s.wheelRadius, -wheelZ)}) {
    solid.Append(wheel, at);
  }
  m.body = solid.Build();

  MeshBuilder lights;
  const float lampY = s.bodyTop - 0.16f;
  const glm::vec3 lamp(look == CarLook::Van ? 0.34f : 0.4f, 0.14f, 0.06f);
  for (float x : {-1.0f, 1.0f}) {
    const float lx = x * (w * 0.5f - 0.32f);
    lights.Box({lx, lampY, l * 0.5f - 0.02f}, lamp, palette::kHeadlight);
    lights.Box({lx, lampY, -l * 0.5f + 0.02f}, lamp, palette::kTailLight);
  }
  m.lights = lights.Build();

  // At night: a glow round each headlight and its beam spread on the road ahead.
  MeshBuilder beams;
  const glm::vec4 warm{1.0f, 0.95f, 0.7f, 1.0f};
  for (float x : {-1.0f, 1.0f}) {
    const glm::vec3 lamp(x * (w * 0.5f - 0.32f), lampY, l * 0.5f + 0.02f);
    for (float r : {0.16f, 0.3f}) beams.Ball(lamp, glm::vec3(r), 8, warm);
    const float z0 = l * 0.5f + 0.1f, z1 = z0 + 7.0f, y = 0.035f;
    const glm::vec3 a(lamp.x - 0.3f, y, z0), b(lamp.x + 0.3f, y, z0), c(lamp.x + x * 0.4f + 1.1f, y, z1),
        d(lamp.x + x * 0.4f - 1.1f, y, z1);
    beams.Triangle(a, b, c, warm, warm, glm::vec4(warm.r, warm.g, warm.b, 0.0f), {0, 1, 0});
    beams.Triangle(a, c, d, warm, glm::vec4(warm.r, warm.g, warm.b, 0.0f), glm::vec4(warm.r, warm.g, warm.b, 0.0f),
                   {0, 1, 0});
  }
  m.beams = beams.Build();

  MeshBuilder shadow;
  shadow.Strip(-w * 0.5f - 0.15f, w * 0.5f + 0.15f, -l * 0.5f - 0.2f, l * 0.5f + 0.2f, 0.03f, {0, 0, 0, 1});
  m.shadow = shadow.Build();
  return m;
}

const CarMeshes& Meshes(CarLook look) {
  // Built once per look: every pooled copy of a car shares its meshes.
  static std::array<CarMeshes, 4> cache;
  CarMeshes& m = cache[static_cast<size_t>(look)];
  if (!m.body) m = Build(look);
  return m;
}

}  // namespace

glm::vec3 CarSize(CarLook look) {
  switch (look) {
    case CarLook::Van: return {1.9f, 2.2f, 4.6f};
    case CarLook::Sports: return {1.8f, 1.1f, 4.0f};
    case CarLook::Saloon:
    case CarLook::Player: return {1.8f, 1.4f, 4.0f};
  }
  return {1.8f, 1.4f, 4.0f};
}

void AddCarModel(engine::SceneObject& parent, CarLook look) {
  const CarMeshes& m = Meshes(look);
  AddPart(parent, "Body", m.body);
  AddPart(parent, "Lights", m.lights, engine::Material::Shading::Unlit);
  auto* beams = AddPart(parent, "Beams", m.beams, engine::Material::Shading::Unlit);
  beams->material().SetColor({1.0f, 1.0f, 1.0f, 0.38f});
  beams->sceneObject().AddComponent<NightGlow>();
  auto* shadow = AddPart(parent, "Shadow", m.shadow, engine::Material::Shading::Unlit);
  shadow->material().SetColor(glm::vec4(1.0f, 1.0f, 1.0f, palette::kShadow.a));
}

}  // namespace content
