#pragma once

#include <cstdint>

// Numeric ids of the element pictures; the windowing layer maps each to an image.
enum IconId : uint16_t {
    IDI_AND = 1,
    IDI_OR = 2,
    IDI_NOT = 3,
    IDI_HIGH = 4,
    IDI_LOW = 5,
    IDI_CLOCK = 6,
    IDI_SWITCHOFF = 7,
    IDI_SWITCHON = 8,
    IDI_LIGHTOFF = 9,
    IDI_LIGHTON = 10,
};

constexpr int kIconSize = 32;

// An icon chosen by resource id. It is a plain value: drawing surfaces look the picture up.
class TIcon {
public:
    constexpr explicit TIcon(IconId id = IDI_AND) : resourceId(id) {}
    constexpr IconId id() const { return resourceId; }
    friend constexpr bool operator==(TIcon, TIcon) = default;

private:
    IconId resourceId;
};
