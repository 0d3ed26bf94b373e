// New random globally unique identifiers as text.
#pragma once

#include <string>

class GuidHelper {
 public:
  GuidHelper() = delete;

  // A random (version 4) identifier in the 36-character form: 32 lowercase hexadecimal digits
  // in groups of 8-4-4-4-12 joined by hyphens. Safe from any thread.
  static std::string NewGuid();
};
