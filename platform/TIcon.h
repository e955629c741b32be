#pragma once

#include <cstdint>

// Numeric ids of the element pictures, from 1; 0 is no picture. Each element kind names
// its own (IDI_AND, ...) beside its class, and the windowing layer maps each to an image.
enum IconId : uint16_t {};

constexpr int kIconSize = 32;

// An icon chosen by resource id. It is a plain value: drawing surfaces look the picture up.
class TIcon {
public:
    constexpr explicit TIcon(IconId id = IconId{}) : resourceId(id) {}
    constexpr IconId id() const { return resourceId; }
    friend constexpr bool operator==(TIcon, TIcon) = default;

private:
    IconId resourceId;
};
