#include "Commands.h"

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

// The Add menu lists the kinds in the order of their command ids.
void appendAddCommands(std::vector<Command>& table) {
    std::vector<const ElementKind*> kinds;
    for (const ElementKind& kind : elementKinds())
        kinds.push_back(&kind);
    std::sort(kinds.begin(), kinds.end(),
              [](const ElementKind* a, const ElementKind* b) { return a->add.id < b->add.id; });
    for (const ElementKind* kind : kinds) {
        const primID id = kind->kind;
        table.push_back({kind->add.id, MenuPopupId::Add, fromView(kind->add.menuText),
                         fromView(kind->add.hint), false,
                         [id](TVexaClient& client) { client.CmAdd(id); }, haveCircuitWindow,
                         ToolGroup::None, ResourceId{}});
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
        separated(row(CM_EXIT, P::File, "E&xit", "Quit", call<&C::CmExit>)),
        row(CM_RUNSTOP, P::Circuit, "&Run/Stop", "Toggle running of circuit", call<&C::CmRunStop>,
            window, ToolGroup::Circuit, IDB_RUNSTOP),
        row(CM_STEP, P::Circuit, "&Step", "Step System Clock", call<&C::CmCircuitStep>, window,
            ToolGroup::Circuit, IDB_STEP),
        row(CM_RESET, P::Circuit, "Rese&t", "Reset All Elements in Active Window",
            call<&C::CmCircuitReset>, window, ToolGroup::Circuit, IDB_RESET),
    };
    appendAddCommands(table);
    table.insert(
        table.end(),
        {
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
    case MenuPopupId::Window:
        return QStringLiteral("&Window");
    case MenuPopupId::Help:
        return QStringLiteral("&Help");
    }
    return {};
}
