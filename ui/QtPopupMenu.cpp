/*
 * Keeps each entry's command id in its action's data, to be read back once chosen.
 */
#include "QtPopupMenu.h"

#include "ModelTexts.h"

#include <QAction>
#include <QMenu>

void QtPopupMenu::AppendMenu(uint16_t commandId, std::string_view text) {
    QAction* action = qmenu.addAction(translatedMenuText(text));
    action->setData(QVariant::fromValue(commandId));
}

std::optional<uint16_t> QtPopupMenu::commandOf(const QAction* action) {
    // Without the type check, value() would turn missing data into command 0.
    if (action == nullptr || action->data().metaType() != QMetaType::fromType<uint16_t>()) {
        return std::nullopt;
    }
    return action->data().value<uint16_t>();
}
