#pragma once

#include "platform/TPopupMenu.h"

#include <string>
#include <utility>
#include <vector>

// A context menu that keeps its entries in order.
class RecordingMenu : public TPopupMenu {
public:
    using Entry = std::pair<uint16_t, std::string>;
    void AppendMenu(uint16_t commandId, std::string_view text) override {
        entries.emplace_back(commandId, std::string(text));
    }
    std::vector<Entry> entries;
};
