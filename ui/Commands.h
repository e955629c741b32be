#pragma once

#include "resources/CommandIds.h"

#include "model/ElementKinds.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class TVexaClient;

// The popups of the main menu, left to right.
enum class MenuPopupId { File, Edit, Circuit, Add, View, Window, Help };
constexpr std::size_t kMenuPopupCount = 7;

// Which group of the tool bar a command's button is in; a gap parts the groups.
enum class ToolGroup { None, Sheet, Circuit };

// One application command: everything the menu, the tool bar, the status bar hints and
// the enabling need to know of it.
struct Command {
    uint16_t id;
    MenuPopupId popup;
    QString text;                 // '&' marks the mnemonic letter
    QString submenu = {};         // the submenu of the popup it is in; empty for none
    QString hint = {};            // empty for none
    bool separatorBefore = false; // a separator line above the item
    std::function<void(TVexaClient&)> run;
    // Whether the command can act now; null for always.
    bool (*enabled)(const TVexaClient&) = nullptr;
    ToolGroup toolGroup = ToolGroup::None;
    ResourceId glyph = {}; // the tool bar picture, when toolGroup is not None
    QList<QKeySequence> keys = {};
    // Whether the command shows checked now; null for a command that is never checked.
    bool (*checked)(const TVexaClient&) = nullptr;
    // The text while it depends on the active window (Undo and Redo name their edit);
    // null for the fixed text.
    QString (*currentText)(const TVexaClient&) = nullptr;

    // The texts of the menu and its hints translate in one context.
    Q_DECLARE_TR_FUNCTIONS(Command)
};

// Every command in menu order, the Add commands made from the table of element kinds.
const std::vector<Command>& commands();

// The kinds in the order of the Add menu, which the parts palette keeps too.
std::vector<const ElementKind*> kindsInAddOrder();

// The title of a popup of the main menu.
QString popupTitle(MenuPopupId popup);
