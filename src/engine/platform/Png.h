// PNG files to and from 8-bit RGBA pictures.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

// Pictures come bottom row first, as read back from the GPU; PNG stores the top row first.
// Safe on any thread.
class Png {
 public:
  static std::vector<uint8_t> Encode(int width, int height, const glm::u8vec4* pixels);
  // Any PNG as 8-bit RGBA, bottom row first (the inverse of Encode); false when it is not one.
  static bool Decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<glm::u8vec4>& pixels);
  static bool Read(const std::string& path, int& width, int& height, std::vector<glm::u8vec4>& pixels);
  // Writes through a ReplacingFile, so a reader never sees half a picture and a target that is
  // not a regular file (a link, a device, a pipe) is refused. False (logged) on failure.
  static bool Write(const std::string& path, int width, int height, const glm::u8vec4* pixels);
};

}  // namespace engine
