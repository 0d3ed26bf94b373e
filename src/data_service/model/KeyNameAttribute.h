// Marks a stored property with the exact key it takes in the dictionary and the JSON text.
#pragma once

#include <string>
#include <utility>

class KeyNameAttribute {
 public:
  explicit KeyNameAttribute(std::string keyName) : keyName(std::move(keyName)) {}
  const std::string& KeyName() const { return keyName; }

 private:
  std::string keyName;
};
