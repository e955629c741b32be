#pragma once

#include "platform/TPopupMenu.h"

#include <optional>

class QAction;
class QMenu;

// The elements' context-menu interface over a QMenu: every entry becomes an action that
// carries its command id.
class QtPopupMenu final : public TPopupMenu {
public:
    explicit QtPopupMenu(QMenu& menu) : qmenu(menu) {}

    void AppendMenu(uint16_t commandId, std::string_view text) override;

    // The command id of an action made here; none for a null action (the menu was closed
    // without a choice) or one made elsewhere.
    static std::optional<uint16_t> commandOf(const QAction* action);

private:
    QMenu& qmenu;
};
