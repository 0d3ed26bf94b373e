// How a renderer paints its mesh: a colour, an optional texture and named vector properties.
#pragma once

#include <array>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

namespace engine {

class Texture;

// A value type: each renderer holds its own instances, so changing one never touches another.
// Vector properties are kept by interned id in a small fixed table, so setting one every frame
// (the bend vector "_QOffset") never allocates. Every shader reads "_QOffset" and bends the
// vertices by it; an unset property reads as zero. A colour alpha below 1 makes the material
// translucent: it is blended over what is drawn, after everything opaque, and hides nothing
// behind it. Fogged materials (the default) fade into the camera's fog with distance.
class Material {
 public:
  enum class Shading { Lit, Unlit };
  static constexpr int kMaxVectors = 8;
  // The bend: in camera space a vertex at depth d in front of the camera moves by
  // _QOffset.xyz * (d / kBendDistance)^2, so x bends the world sideways and a negative y makes
  // it fall away toward the horizon; at zero nothing moves.
  static constexpr float kBendDistance = 100.0f;

  Material() = default;
  explicit Material(const glm::vec4& color, Shading shading = Shading::Lit) : color_(color), shading_(shading) {}

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& color) { color_ = color; }
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  Shading shading() const { return shading_; }
  void SetShading(Shading shading) { shading_ = shading; }
  bool translucent() const { return color_.a < 1.0f; }
  // Off for what stands beyond the fog itself, such as a sky.
  bool fogged() const { return fogged_; }
  void SetFogged(bool fogged) { fogged_ = fogged; }
  // For what stands behind everything else, such as a sky: drawn after the rest of what is
  // opaque, so only what that leaves uncovered is shaded. It must hide nothing it is drawn with.
  bool background() const { return background_; }
  void SetBackground(bool background) { background_ = background; }

  // The same name always gives the same id, for the life of the process.
  static int PropertyToID(std::string_view name);
  // Throws when a (kMaxVectors + 1)th distinct property is set: a programming error. Inline:
  // the bend vector is set on every bent material every frame, and once it has been set a
  // setting is one store into its own field.
  void SetVector(int id, const glm::vec4& value) {
    if (id == kQOffsetID && hasQOffset_) {
      qoffset_ = value;
      return;
    }
    for (int i = 0; i < count_; ++i) {
      if (ids_[static_cast<size_t>(i)] == id) {
        values_[static_cast<size_t>(i)] = value;
        return;
      }
    }
    AddVector(id, value);
  }
  void SetVector(std::string_view name, const glm::vec4& value) { SetVector(PropertyToID(name), value); }
  glm::vec4 GetVector(int id) const;
  glm::vec4 GetVector(std::string_view name) const { return GetVector(PropertyToID(name)); }
  bool HasProperty(int id) const { return id == kQOffsetID ? hasQOffset_ : Find(id) >= 0; }

  // The id of "_QOffset": the first name given an id, so a constant.
  static constexpr int QOffsetID() { return kQOffsetID; }

 private:
  static constexpr int kQOffsetID = 1;
  int Find(int id) const;
  void AddVector(int id, const glm::vec4& value);

  // The bend first: setting it touches one cache line of the material. It counts as one of the
  // kMaxVectors properties once set; the table holds the others.
  glm::vec4 qoffset_{0.0f};
  bool hasQOffset_ = false;
  int count_ = 0;
  std::array<int, kMaxVectors> ids_{};
  std::array<glm::vec4, kMaxVectors> values_{};
  glm::vec4 color_{1.0f};
  std::shared_ptr<Texture> texture_;
  Shading shading_ = Shading::Lit;
  bool fogged_ = true;
  bool background_ = false;
};

}  // namespace engine
