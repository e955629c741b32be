#include "Commands.h"

#include "TVexaChild.h"
#include "TVexaClient.h"
#include "model/ElementKinds.h"

#include <algorithm>

namespace {

bool haveCircuitWindow(const TVexaClient& client) {
    return !client.circuitWindows().isEmpty();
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

// Acts on the active circuit window's view.
template <void (TVexaChild::*handler)()> void onView(TVexaClient& client) {
    if (TVexaChild* child = client.activeChild())
        (child->*handler)();
}

Command row(uint16_t id, MenuPopupId popup, const char* text, const char* hint,
            void (*run)(TVexaClient&), bool (*enabled)(const TVexaClient&) = nullptr,
            ToolGroup group = ToolGroup::None, ResourceId glyph = ResourceId{}) {
    return Command{id,
                   popup,
                   QString::fromUtf8(text),
                   QString::fromUtf8(hint),
                   false,
                   run,
                   enabled,
                   group,
                   glyph,
                   {},
                   nullptr};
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

// The Add menu lists the kinds in the order of their command ids.
void appendAddCommands(std::vector<Command>& table) {
    std::vector<const ElementKind*> kinds;
    for (const ElementKind& kind : elementKinds())
        kinds.push_back(&kind);
    std::sort(kinds.begin(), kinds.end(),
              [](const ElementKind* a, const ElementKind* b) { return a->add.id < b->add.id; });
    for (const ElementKind* kind : kinds) {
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
    const auto window = haveCircuitWindow;
    std::vector<Command> table{
        row(CM_CREATECHILD, P::File, "&New", "Creates new circuit window", call<&C::CmCreateChild>,
            nullptr, ToolGroup::Sheet, IDB_NEW),
        row(CM_FILEOPEN, P::File, "&Open", "Locate and Open a file", call<&C::CmFileOpen>),
        row(CM_FILESAVE, P::File, "&Save", "Save the file in the active window",
            call<&C::CmFileSave>, window),
        row(CM_FILESAVEAS, P::File, "Save &as",
            "Save the file in the active window under a new name", call<&C::CmFileSaveAs>, window),
        separated(row(CM_EXPORTPICTURE, P::File, "&Export Picture...",
                      "Write the whole active circuit to a PNG or SVG picture",
                      call<&C::CmExportPicture>, window)),
        row(CM_PRINT, P::File, "&Print...", "Print the active circuit", call<&C::CmPrint>, window),
        separated(row(CM_EXIT, P::File, "E&xit", "Quit", call<&C::CmExit>)),
        checkedWhile(row(CM_RUNSTOP, P::Circuit, "&Run/Stop", "Toggle running of circuit",
                         call<&C::CmRunStop>, window, ToolGroup::Circuit, IDB_RUNSTOP),
                     activeCircuitRuns),
        row(CM_STEP, P::Circuit, "&Step", "Step System Clock", call<&C::CmCircuitStep>, window,
            ToolGroup::Circuit, IDB_STEP),
        row(CM_RESET, P::Circuit, "Rese&t", "Reset All Elements in Active Window",
            call<&C::CmCircuitReset>, window, ToolGroup::Circuit, IDB_RESET),
    };
    appendAddCommands(table);
    table.insert(
        table.end(),
        {
            withKeys(
                row(CM_ZOOMIN, P::View, "Zoom &In", "Show the active circuit larger",
                    onView<&TVexaChild::zoomIn>, window),
                {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}),
            withKeys(row(CM_ZOOMOUT, P::View, "Zoom &Out", "Show the active circuit smaller",
                         onView<&TVexaChild::zoomOut>, window),
                     {QKeySequence(Qt::CTRL | Qt::Key_Minus)}),
            withKeys(row(CM_ZOOMACTUAL, P::View, "&Actual Size", "Show the active circuit at 100%",
                         onView<&TVexaChild::showActualSize>, window),
                     {QKeySequence(Qt::CTRL | Qt::Key_0)}),
            separated(row(CM_FITCIRCUIT, P::View, "&Fit circuit",
                          "Show every element of the active circuit",
                          onView<&TVexaChild::fitCircuit>, window)),
            row(CM_CASCADE, P::Window, "&Cascade", "", call<&C::CmCascadeChildren>, window),
            row(CM_TILECHILDREN, P::Window, "&Tile", "Tile open windows", call<&C::CmTileChildren>,
                window),
            row(CM_ARRANGEICONS, P::Window, "&Arrange Icons", "", call<&C::CmArrangeIcons>, window),
            separated(
                row(CM_CLOSEALL, P::Window, "Close &all", "", call<&C::CmCloseChildren>, window)),
            row(CM_HELPABOUT, P::Help, "&About", "DIsplay Version Info", call<&C::CmHelpAbout>),
        });
    return table;
}

} // namespace

const std::vector<Command>& commands() {
    static const std::vector<Command> table = makeCommands();
    return table;
}

QString popupTitle(MenuPopupId popup) {
    switch (popup) {
    case MenuPopupId::File:
        return QStringLiteral("&File");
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
