// The per-frame component hooks: one table gives each its bit in a component's hook mask and
// the name the log gives it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// In the order a frame runs them (see Engine.h).
enum class FrameHook : uint8_t { FixedStep, Frame, AfterFrame };

struct FrameHookInfo {
  FrameHook hook;
  uint8_t bit;       // set in Component::hooks_ until the component is found without the hook
  const char* name;  // the method, as failure logs name it
};

// Indexed by FrameHook.
inline constexpr std::array<FrameHookInfo, 3> kFrameHooks{{
    {FrameHook::FixedStep, 1u << 0, "OnFixedStep"},
    {FrameHook::Frame, 1u << 1, "OnFrame"},
    {FrameHook::AfterFrame, 1u << 2, "OnAfterFrame"},
}};
inline constexpr size_t kFrameHookCount = kFrameHooks.size();

constexpr const FrameHookInfo& HookInfo(FrameHook hook) { return kFrameHooks[static_cast<size_t>(hook)]; }
constexpr uint8_t HookBit(FrameHook hook) { return HookInfo(hook).bit; }
constexpr const char* HookName(FrameHook hook) { return HookInfo(hook).name; }

// Every hook's bit: a new component may have each until its base body runs.
constexpr uint8_t AllFrameHookBits() {
  uint8_t all = 0;
  for (const FrameHookInfo& h : kFrameHooks) all |= h.bit;
  return all;
}

namespace detail {
constexpr bool FrameHookTableIsSound() {
  uint8_t seen = 0;
  for (size_t i = 0; i < kFrameHookCount; ++i) {
    const FrameHookInfo& h = kFrameHooks[i];
    const bool oneBit = h.bit != 0 && (h.bit & (h.bit - 1)) == 0;
    if (static_cast<size_t>(h.hook) != i || !oneBit || (seen & h.bit) || !h.name) return false;
    seen |= h.bit;
  }
  return true;
}
}  // namespace detail
static_assert(detail::FrameHookTableIsSound(),
              "kFrameHooks: one entry per hook, at its index, each with a bit of its own");

}  // namespace engine
