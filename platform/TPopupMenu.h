#pragma once

#include <cstdint>
#include <string_view>

// What an element needs of a context menu: entries appended at the end, each an
// enabled text item that sends its command id when chosen.
class TPopupMenu {
public:
    virtual ~TPopupMenu() = default;
    virtual void AppendMenu(uint16_t commandId, std::string_view text) = 0;
};
