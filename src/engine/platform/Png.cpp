/*
 * Converts between PNG bytes and RGBA pixels with the stb libraries, compiled here as static
 * functions so that their symbols cannot clash with another copy. Encode and Decode work in memory
 * and each reverses the row order; Read and Write add the file access around them.
 */
#include "engine/platform/Png.h"

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <cstring>
#include <fstream>
#include <string_view>

// The library's own code, as written: some compilers warn about its initialisers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/Log.h"
#include "engine/platform/ReplacingFile.h"

namespace engine {
namespace {

// Called back by stb with encoded bytes; `context` is Encode's output vector. Appending keeps the
// result right however many pieces arrive.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> Png::Encode(int width, int height, const glm::u8vec4* pixels) {
  std::vector<uint8_t> out;
  if (width <= 0 || height <= 0 || !pixels) return out;
  const int stride = width * 4;
  // Start at the last row and step backwards: the top of the picture comes first.
  const auto* last = reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(height - 1) * stride;
  // For a 2 by 3 picture the stride is 8, so stb starts at byte 16 and steps to 8, then 0.
  stbi_write_png_to_func(Append, &out, width, height, 4, last, -stride);
  return out;
}

bool Png::Decode(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<glm::u8vec4>& pixels) {
  // stb takes the length as an int, so a larger buffer is refused before the cast.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  // The final 4 asks for four channels whatever the file holds; `channels` only receives the
  // file's own count.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!data) return false;
  pixels.resize(static_cast<size_t>(w) * h);
  // The file's top row goes last.
  for (int y = 0; y < h; ++y) {
    // With h = 3, file row 0 lands in row 2. The target index counts pixels, the source offset
    // bytes.
    std::memcpy(&pixels[static_cast<size_t>(h - 1 - y) * w], data + static_cast<size_t>(y) * w * 4,
                static_cast<size_t>(w) * 4);
  }
  stbi_image_free(data);
  width = w;
  height = h;
  return true;
}

bool Png::Read(const std::string& path, int& width, int& height, std::vector<glm::u8vec4>& pixels) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Decode(bytes, width, height, pixels);
}

bool Png::Write(const std::string& path, int width, int height, const glm::u8vec4* pixels) {
  std::vector<uint8_t> bytes = Encode(width, height, pixels);
  // Empty after bad dimensions, null pixels or a failed encode; the target file has not been
  // touched yet.
  if (bytes.empty()) {
    Log::Error("Png: nothing to write to " + path);
    return false;
  }
  std::string error;
  if (!ReplacingFile::WriteWhole(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                 error)) {
    Log::Error("Png: cannot write " + error);
    return false;
  }
  return true;
}

}  // namespace engine
