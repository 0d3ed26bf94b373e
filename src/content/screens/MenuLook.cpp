/*
 * Composes the menu's labels, buttons and icons from plain images and texts, with no artwork of
 * their own. Dimensions are fractions of the font size, button height or icon size passed in, so a
 * shape keeps its proportions when scaled. Layers rely on creation order, later siblings covering
 * earlier ones, and the decorative images are taken out of raycasts so they don't catch presses.
 */
#include "content/screens/MenuLook.h"

#include "content/UiBuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/elements/CustomButton.h"

namespace content::menu {

engine::Text* AddShadowText(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size, const std::string& text, float fontSize, const glm::vec4& color) {
  // The drop follows the font: 150 gives 9 pixels, 46 about 2.8. Neither copy wraps, so the two
  // can't break into different lines.
  const glm::vec2 drop{0.0f, -fontSize * 0.06f};
  AddText(name + "Shadow", parent, anchor, position + drop, size, text, fontSize, colors::kShadow)->SetWrap(false);
  engine::Text* label = AddText(name, parent, anchor, position, size, text, fontSize, color);
  label->SetWrap(false);
  return label;
}

engine::Image* AddDisc(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                       float diameter, const glm::vec4& color) {
  return AddImage(name, parent, anchor, position, {diameter, diameter}, color, diameter * 0.5f);
}

CustomButton* AddRoundButton(const std::string& name, engine::SceneObject& parent, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, const std::string& label, float labelSize, const glm::vec4& color,
                             const glm::vec4& rim, std::function<void()> onClick) {
  const float depth = size.y * 0.06f;
  // The button's own rectangle is the rim: it takes the touches and scales as one piece.
  engine::Image* base = AddImage(name, parent, anchor, position, size, rim, size.y * 0.5f);
  engine::SceneObject& o = base->sceneObject();
  // Being shorter than the base and hung from its top, the face leaves `depth` of rim showing
  // below: a height of 190 gives 11.4. It must stay the first child, as callers are promised.
  // Shine and label hang from the face, not the base, so they follow it if it moves.
  engine::Image* face = AddImage("Face", o, kTop, {0, 0}, {size.x, size.y - depth}, color, size.y * 0.5f);
  face->SetRaycastTarget(false);
  // A soft highlight across the upper part of the face.
  engine::Image* shine = AddImage("Shine", face->sceneObject(), kTop, {0, -size.y * 0.08f},
                                  {size.x * 0.72f, size.y * 0.22f}, {1, 1, 1, 0.18f}, size.y * 0.11f);
  shine->SetRaycastTarget(false);
  if (!label.empty()) {
    AddShadowText("Label", face->sceneObject(), kCentre, {0, 0}, size, label, labelSize, colors::kWhite);
  }
  auto* button = o.AddComponent<CustomButton>();
  button->onClick.AddListener(std::move(onClick));
  return button;
}

namespace {

// A bar of `length` × `thickness` turned by `degrees` about its centre at `position`.
void AddBar(engine::SceneObject& parent, glm::vec2 position, float length, float thickness, float degrees,
            const glm::vec4& color) {
  engine::Image* bar = AddImage("Bar", parent, kCentre, position, {length, thickness}, color, thickness * 0.5f);
  bar->SetRaycastTarget(false);
  bar->transform().SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

void AddChevron(engine::SceneObject& parent, bool pointsRight, float size, float thickness, const glm::vec4& color) {
  // Two bars meeting at the tip; each is half the height long, at 45 degrees.
  const float arm = size * 0.5f * 1.4142f;
  const float dx = pointsRight ? -size * 0.12f : size * 0.12f;
  const float s = pointsRight ? 1.0f : -1.0f;
  // For size 100 each arm is 70.7 long, which at 45 degrees covers 50 of the height. Pointing
  // right, the upper bar falls towards the tip and the lower one rises to it; `s` mirrors both
  // angles. The shift of 0.15 thickness pulls the rounded ends together so they overlap at the
  // tip.
  AddBar(parent, {dx, size * 0.25f - thickness * 0.15f}, arm, thickness, -45.0f * s, color);
  AddBar(parent, {dx, -size * 0.25f + thickness * 0.15f}, arm, thickness, 45.0f * s, color);
}

void AddCheck(engine::SceneObject& parent, glm::vec2 position, float size, float thickness, const glm::vec4& color) {
  // The short stroke falls to the elbow and the long one rises from it. At size 100 their lower
  // ends lie near (-4, -26) and (-14, -27), close enough to overlap.
  AddBar(parent, position + glm::vec2(-size * 0.22f, -size * 0.08f), size * 0.5f, thickness, -45.0f, color);
  AddBar(parent, position + glm::vec2(size * 0.12f, size * 0.06f), size * 0.85f, thickness, 52.0f, color);
}

void AddLock(engine::SceneObject& parent, glm::vec2 position, float size, const glm::vec4& color,
             const glm::vec4& background) {
  // The shackle is a ring: a disc with a disc of the background inside, half hidden by the body.
  const float ring = size * 0.62f;
  AddDisc("Shackle", parent, kCentre, position + glm::vec2(0, size * 0.16f), ring, color)->SetRaycastTarget(false);
  // The hole is painted, not cut, so `background` must match the colour behind the lock. The body
  // has to follow both discs: at size 100 it reaches up to 9, hiding the ring's lower part, which
  // starts at -15.
  AddDisc("ShackleHole", parent, kCentre, position + glm::vec2(0, size * 0.16f), ring * 0.56f, background)
      ->SetRaycastTarget(false);
  AddImage("Body", parent, kCentre, position + glm::vec2(0, -size * 0.2f), {size * 0.8f, size * 0.58f}, color,
           size * 0.12f)
      ->SetRaycastTarget(false);
  AddDisc("Keyhole", parent, kCentre, position + glm::vec2(0, -size * 0.2f), size * 0.16f, background)
      ->SetRaycastTarget(false);
}

}  // namespace content::menu
