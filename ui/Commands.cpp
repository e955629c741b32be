#include "Commands.h"

#include "CircuitClipboard.h"
#include "TVexaChild.h"
#include "TVexaClient.h"

#include <QSet>
#include <algorithm>

namespace {

bool haveCircuitWindow(const TVexaClient& client) {
    return !client.circuitWindows().isEmpty();
}

bool canUndo(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return window && window->undoStack().canUndo();
}

bool canRedo(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return window && window->undoStack().canRedo();
}

bool haveSelection(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return window && !window->selection().isEmpty();
}

bool canPaste(const TVexaClient& client) {
    return client.activeChild() && clipboardHasText();
}

bool haveElements(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return window && !window->circuit().empty();
}

// "&Undo Move", or "&Undo" while there is nothing to undo.
QString withEditName(const QString& text, const QString& editName) {
    return editName.isEmpty() ? text : text + QLatin1Char(' ') + editName;
}

QString undoText(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return withEditName(QStringLiteral("&Undo"),
                        window ? window->undoStack().undoText() : QString());
}

QString redoText(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return withEditName(QStringLiteral("&Redo"),
                        window ? window->undoStack().redoText() : QString());
}

template <void (TVexaChild::*operation)()> void onActiveWindow(TVexaClient& client) {
    if (TVexaChild* window = client.activeChild())
        (window->*operation)();
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool activeCircuitRuns(const TVexaClient& client) {
    const TVexaChild* child = client.activeChild();
    return child && !child->isPaused();
}

template <void (TVexaClient::*handler)()> void call(TVexaClient& client) {
    (client.*handler)();
}

Command row(uint16_t id, MenuPopupId popup, const char* text, const char* hint,
            void (*run)(TVexaClient&), bool (*enabled)(const TVexaClient&) = nullptr,
            ToolGroup group = ToolGroup::None, ResourceId glyph = ResourceId{}) {
    return Command{
        id,    popup, QString::fromUtf8(text), QString::fromUtf8(hint), false, run, enabled,
        group, glyph};
}

Command separated(Command command) {
    command.separatorBefore = true;
    return command;
}

Command withKeys(Command command, QList<QKeySequence> keys) {
    command.keys = std::move(keys);
    return command;
}

Command checkedWhile(Command command, bool (*checked)(const TVexaClient&)) {
    command.checked = checked;
    return command;
}

// The platform's keys for the standard action; where it has none, the common ones.
Command withKeys(Command command, QKeySequence::StandardKey key, QKeySequence otherwise = {}) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    if (keys.isEmpty() && !otherwise.isEmpty())
        keys.append(otherwise);
    return withKeys(std::move(command), keys);
}

Command named(Command command, QString (*currentText)(const TVexaClient&)) {
    command.currentText = currentText;
    return command;
}

// A platform's standard keys can overlap another command's: on X11, Delete also answers
// to Ctrl+D, which is Duplicate's. A key goes to the command whose first key it is.
void keepEachKeyOnOneCommand(std::vector<Command>& table) {
    QSet<QKeySequence> firstKeys;
    for (const Command& command : table) {
        if (!command.keys.isEmpty())
            firstKeys.insert(command.keys.first());
    }
    for (Command& command : table) {
        for (qsizetype i = command.keys.size() - 1; i > 0; --i) {
            if (firstKeys.contains(command.keys[i]))
                command.keys.removeAt(i);
        }
    }
}

void appendAddCommands(std::vector<Command>& table) {
    for (const ElementKind* kind : kindsInAddOrder()) {
        const primID id = kind->kind;
        table.push_back({kind->add.id,
                         MenuPopupId::Add,
                         fromView(kind->add.menuText),
                         fromView(kind->add.hint),
                         false,
                         [id](TVexaClient& client) { client.CmAdd(id); },
                         haveCircuitWindow,
                         ToolGroup::None,
                         ResourceId{},
                         {},
                         nullptr});
    }
}

std::vector<Command> makeCommands() {
    using C = TVexaClient;
    using P = MenuPopupId;
    using K = QKeySequence;
    using W = TVexaChild;
    const auto window = haveCircuitWindow;
    std::vector<Command> table{
        withKeys(row(CM_CREATECHILD, P::File, "&New", "Creates new circuit window",
                     call<&C::CmCreateChild>, nullptr, ToolGroup::Sheet, IDB_NEW),
                 K::New),
        withKeys(row(CM_FILEOPEN, P::File, "&Open", "Locate and Open a file", call<&C::CmFileOpen>),
                 K::Open),
        withKeys(row(CM_FILESAVE, P::File, "&Save", "Save the file in the active window",
                     call<&C::CmFileSave>, window),
                 K::Save),
        withKeys(row(CM_FILESAVEAS, P::File, "Save &as",
                     "Save the file in the active window under a new name", call<&C::CmFileSaveAs>,
                     window),
                 K::SaveAs, K(Qt::CTRL | Qt::SHIFT | Qt::Key_S)),
        separated(row(CM_EXPORTPICTURE, P::File, "&Export Picture...",
                      "Write the whole active circuit to a PNG or SVG picture",
                      call<&C::CmExportPicture>, window)),
        row(CM_PRINT, P::File, "&Print...", "Print the active circuit", call<&C::CmPrint>, window),
        separated(withKeys(row(CM_EXIT, P::File, "E&xit", "Quit", call<&C::CmExit>), K::Quit,
                           K(Qt::CTRL | Qt::Key_Q))),
        named(withKeys(row(CM_EDITUNDO, P::Edit, "&Undo", "Undo the last edit",
                           onActiveWindow<&W::undo>, canUndo),
                       K::Undo),
              undoText),
        named(withKeys(row(CM_EDITREDO, P::Edit, "&Redo", "Redo the edit undone last",
                           onActiveWindow<&W::redo>, canRedo),
                       K::Redo),
              redoText),
        separated(
            withKeys(row(CM_EDITCUT, P::Edit, "Cu&t", "Move the selected elements to the clipboard",
                         onActiveWindow<&W::cutSelection>, haveSelection),
                     K::Cut)),
        withKeys(row(CM_EDITCOPY, P::Edit, "&Copy", "Copy the selected elements to the clipboard",
                     onActiveWindow<&W::copySelection>, haveSelection),
                 K::Copy),
        withKeys(row(CM_EDITPASTE, P::Edit, "&Paste", "Add the elements on the clipboard",
                     onActiveWindow<&W::paste>, canPaste),
                 K::Paste),
        withKeys(row(CM_EDITDUPLICATE, P::Edit, "&Duplicate",
                     "Add a copy of the selected elements beside them",
                     onActiveWindow<&W::duplicateSelection>, haveSelection),
                 {K(Qt::CTRL | Qt::Key_D)}),
        withKeys(row(CM_EDITDELETE, P::Edit, "&Delete", "Delete the selected elements",
                     onActiveWindow<&W::deleteSelection>, haveSelection),
                 K::Delete),
        separated(withKeys(row(CM_EDITSELECTALL, P::Edit, "Select &All",
                               "Select every element of the active window",
                               onActiveWindow<&W::selectAll>, haveElements),
                           K::SelectAll)),
        checkedWhile(withKeys(row(CM_RUNSTOP, P::Circuit, "&Run/Stop", "Toggle running of circuit",
                                  call<&C::CmRunStop>, window, ToolGroup::Circuit, IDB_RUNSTOP),
                              {K(Qt::Key_F5)}),
                     activeCircuitRuns),
        withKeys(row(CM_STEP, P::Circuit, "&Step", "Step System Clock", call<&C::CmCircuitStep>,
                     window, ToolGroup::Circuit, IDB_STEP),
                 {K(Qt::Key_F6), K(Qt::Key_Space)}),
        row(CM_RESET, P::Circuit, "Rese&t", "Reset All Elements in Active Window",
            call<&C::CmCircuitReset>, window, ToolGroup::Circuit, IDB_RESET),
    };
    appendAddCommands(table);
    table.insert(
        table.end(),
        {
            withKeys(
                row(CM_ZOOMIN, P::View, "Zoom &In", "Show the active circuit larger",
                    onActiveWindow<&W::zoomIn>, window),
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
            withKeys(row(CM_ZOOMOUT, P::View, "Zoom &Out", "Show the active circuit smaller",
                         onActiveWindow<&W::zoomOut>, window),
                     {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
            withKeys(row(CM_ZOOMACTUAL, P::View, "&Actual Size", "Show the active circuit at 100%",
                         onActiveWindow<&W::showActualSize>, window),
                     {QKeySequence(Qt::CTRL | Qt::Key_0)}),
            separated(row(CM_FITCIRCUIT, P::View, "&Fit circuit",
                          "Show every element of the active circuit",
                          onActiveWindow<&W::fitCircuit>, window)),
            row(CM_CASCADE, P::Window, "&Cascade", "", call<&C::CmCascadeChildren>, window),
            row(CM_TILECHILDREN, P::Window, "&Tile", "Tile open windows", call<&C::CmTileChildren>,
                window),
            row(CM_ARRANGEICONS, P::Window, "&Arrange Icons", "", call<&C::CmArrangeIcons>, window),
            separated(
                row(CM_CLOSEALL, P::Window, "Close &all", "", call<&C::CmCloseChildren>, window)),
            row(CM_HELPABOUT, P::Help, "&About", "DIsplay Version Info", call<&C::CmHelpAbout>),
        });
    keepEachKeyOnOneCommand(table);
    return table;
}

} // namespace

std::vector<const ElementKind*> kindsInAddOrder() {
    std::vector<const ElementKind*> kinds;
    for (const ElementKind& kind : elementKinds())
        kinds.push_back(&kind);
    std::sort(kinds.begin(), kinds.end(),
              [](const ElementKind* a, const ElementKind* b) { return a->add.id < b->add.id; });
    return kinds;
}

const std::vector<Command>& commands() {
    static const std::vector<Command> table = makeCommands();
    return table;
}

QString popupTitle(MenuPopupId popup) {
    switch (popup) {
    case MenuPopupId::File:
        return QStringLiteral("&File");
    case MenuPopupId::Edit:
        return QStringLiteral("&Edit");
    case MenuPopupId::Circuit:
        return QStringLiteral("&Circuit");
    case MenuPopupId::Add:
        return QStringLiteral("&Add");
    case MenuPopupId::View:
        return QStringLiteral("&View");
    case MenuPopupId::Window:
        return QStringLiteral("&Window");
    case MenuPopupId::Help:
        return QStringLiteral("&Help");
    }
    return {};
}
