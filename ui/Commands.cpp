/*
 * Builds the table of application commands on first use and hands out a reference to it from then
 * on. An entry joins texts, shortcut keys and a run function with optional callbacks for enabling,
 * checking and naming; the callbacks take the client and look at its windows when called, so
 * nothing about the current state is stored in the table. The groups are built by separate
 * functions and joined in menu order, and key clashes between commands are settled at the end,
 * when the whole table is there. A missing active window counts as nothing to act on.
 */
#include "Commands.h"

#include "CircuitClipboard.h"
#include "ModelTexts.h"
#include "TVexaChild.h"
#include "TVexaClient.h"

#include <QSet>
#include <algorithm>
#include <iterator>

namespace {

// Asks whether any circuit window is open, not whether one is active. A command enabled by it can
// therefore still find no active child, in which case onActiveWindow does nothing.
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

// Exactly one, because the label command names a single element: an empty selection and a
// selection of two both leave it disabled.
bool haveOneSelected(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return window && window->selection().size() == 1;
}

bool canPaste(const TVexaClient& client) {
    return client.activeChild() && clipboardHasText();
}

bool haveElements(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    return window && !window->circuit().empty();
}

// "&Undo Move", or "&Undo" while there is nothing to undo. A whole sentence per case, so
// that a language can put the edit's name where it belongs.
QString undoText(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    const QString edit = window ? window->undoStack().undoText() : QString();
    return edit.isEmpty() ? Command::tr("&Undo") : Command::tr("&Undo %1").arg(edit);
}

QString redoText(const TVexaClient& client) {
    const TVexaChild* window = client.activeChild();
    const QString edit = window ? window->undoStack().redoText() : QString();
    return edit.isEmpty() ? Command::tr("&Redo") : Command::tr("&Redo %1").arg(edit);
}

// The operation is a template argument, so each instance is an ordinary function that the run
// field can hold without a capture. Being auto, it accepts member functions of any return type and
// drops the result. Without an active window the call does nothing, even if enabled was not asked
// first.
template <auto operation> void onActiveWindow(TVexaClient& client) {
    if (TVexaChild* window = client.activeChild())
        (window->*operation)();
}

// Serves two commands: it gives Timing Diagram its check mark and enables Export Timing Diagram,
// which writes the diagram as shown and so needs one on screen.
bool timingDiagramShown(const TVexaClient& client) {
    const TVexaChild* child = client.activeChild();
    return child && child->timingDiagramShown();
}

// Gives Run/Stop its check mark. With no active window the answer is false, so the entry shows
// unchecked and not as running.
bool activeCircuitRuns(const TVexaClient& client) {
    const TVexaChild* child = client.activeChild();
    return child && !child->isPaused();
}

// Unlike onActiveWindow this makes no check for a window: the handler runs whatever is open, and
// has to deal with a missing active window itself.
template <void (TVexaClient::*handler)()> void call(TVexaClient& client) {
    (client.*handler)();
}

// The platform's keys for the standard action, then the extra ones it lacks.
QList<QKeySequence> standardKeys(QKeySequence::StandardKey key, QList<QKeySequence> extra = {}) {
    // The order matters: keepEachKeyOnOneCommand leaves a command's first key alone, so the extras
    // go behind the platform's own keys and can be given up to another command. A key the platform
    // lists already is not added twice.
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence& other : extra) {
        if (!keys.contains(other))
            keys.append(other);
    }
    return keys;
}

// The platform's keys for the standard action; where it has none, the common one.
QList<QKeySequence> standardKeysOr(QKeySequence::StandardKey key, QKeySequence otherwise) {
    // The fallback stands in for an empty list and is not added to a filled one, so Ctrl+Q for
    // Exit counts where the platform defines no quit key and is ignored elsewhere.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    return keys.isEmpty() ? QList<QKeySequence>{otherwise} : keys;
}

// A platform's standard keys can overlap another command's: on X11, Delete also answers
// to Ctrl+D, which is Duplicate's. A key goes to the command whose first key it is.
void keepEachKeyOnOneCommand(std::vector<Command>& table) {
    // First keys are gathered from the whole table before any key is removed, because the command
    // that owns a key can come before or after the one that merely shares it.
    QSet<QKeySequence> firstKeys;
    for (const Command& command : table) {
        if (!command.keys.isEmpty())
            firstKeys.insert(command.keys.first());
    }
    for (Command& command : table) {
        // Runs from the back, since removeAt shifts the keys behind it, which have been looked at
        // by then, and stops before index 0, so a first key is kept. With Delete on {Del, Ctrl+D}
        // and Duplicate on {Ctrl+D}, i = 1 finds Ctrl+D among the first keys and removes it,
        // leaving {Del}. An empty list starts at -1 and is skipped. First keys have to differ
        // across the table, as equal ones would both stay.
        for (qsizetype i = command.keys.size() - 1; i > 0; --i) {
            if (firstKeys.contains(command.keys[i]))
                command.keys.removeAt(i);
        }
    }
}

// Makes the Add menu from the table of kinds, so a kind added there gets its command without an
// entry here. These commands carry no keys and no tool bar picture.
void appendAddCommands(std::vector<Command>& table) {
    for (const ElementKind* kind : kindsInAddOrder()) {
        const primID id = kind->kind;
        table.push_back({.id = kind->add.id,
                         .popup = MenuPopupId::Add,
                         .text = translatedKindText(kind->add.menuText),
                         .hint = translatedKindText(kind->add.hint),
                         .run = [id](TVexaClient& client) { client.CmAdd(id); },
                         .enabled = haveCircuitWindow});
    }
}

// Where a handler lives: the file, circuit, Add, window and help commands run a Cm*
// handler of TVexaClient; every other command (edit, view, export, print) is an operation
// of the active window, reached through onActiveWindow.
std::vector<Command> fileAndEditCommands() {
    using C = TVexaClient;
    using P = MenuPopupId;
    using K = QKeySequence;
    using W = TVexaChild;
    const auto window = haveCircuitWindow;
    // Designated initialisers have to follow the order of Command's fields, and a field left out
    // keeps its default. New, Open and Exit name no enabled test, which leaves them available
    // without a circuit window. Undo and Redo store the plain text, while currentText gives the
    // one that names the edit.
    return {
        {.id = CM_CREATECHILD,
         .popup = P::File,
         .text = Command::tr("&New"),
         .hint = Command::tr("Creates new circuit window"),
         .run = call<&C::CmCreateChild>,
         .toolGroup = ToolGroup::Sheet,
         .glyph = IDB_NEW,
         .keys = standardKeys(K::New)},
        {.id = CM_FILEOPEN,
         .popup = P::File,
         .text = Command::tr("&Open"),
         .hint = Command::tr("Locate and Open a file"),
         .run = call<&C::CmFileOpen>,
         .keys = standardKeys(K::Open)},
        {.id = CM_FILECLOSE,
         .popup = P::File,
         .text = Command::tr("&Close"),
         .hint = Command::tr("Close the active circuit window"),
         .run = call<&C::CmFileClose>,
         .enabled = window,
         .keys = standardKeys(K::Close)},
        {.id = CM_FILESAVE,
         .popup = P::File,
         .text = Command::tr("&Save"),
         .hint = Command::tr("Save the file in the active window"),
         .run = call<&C::CmFileSave>,
         .enabled = window,
         .keys = standardKeys(K::Save)},
        {.id = CM_FILESAVEAS,
         .popup = P::File,
         .text = Command::tr("Save &as"),
         .hint = Command::tr("Save the file in the active window under a new name"),
         .run = call<&C::CmFileSaveAs>,
         .enabled = window,
         .keys = standardKeysOr(K::SaveAs, K(Qt::CTRL | Qt::SHIFT | Qt::Key_S))},
        {.id = CM_EXPORTPICTURE,
         .popup = P::File,
         .text = Command::tr("&Export Picture..."),
         .hint = Command::tr("Write the whole active circuit to a PNG or SVG picture"),
         .separatorBefore = true,
         .run = onActiveWindow<&W::exportPicture>,
         .enabled = window},
        {.id = CM_EXPORTWAVEFORM,
         .popup = P::File,
         .text = Command::tr("Export &Waveform..."),
         .hint =
             Command::tr("Write the recorded steps of the watched elements as a value change dump"),
         .run = onActiveWindow<&W::exportWaveform>,
         .enabled = window},
        {.id = CM_EXPORTDIAGRAM,
         .popup = P::File,
         .text = Command::tr("Export Timing &Diagram..."),
         .hint = Command::tr("Write the active window's timing diagram, as it is shown, to a PNG "
                             "or SVG picture"),
         .run = onActiveWindow<&W::exportDiagramPicture>,
         .enabled = timingDiagramShown},
        {.id = CM_EXPORTVERILOG,
         .popup = P::File,
         .text = Command::tr("Export &Verilog..."),
         .hint = Command::tr(
             "Write the active circuit as a Verilog module that steps as the circuit does"),
         .run = onActiveWindow<&W::exportVerilog>,
         .enabled = window},
        {.id = CM_PRINTPREVIEW,
         .popup = P::File,
         .text = Command::tr("Print Pre&view..."),
         .hint = Command::tr("Show the pages the active circuit prints on"),
         .run = onActiveWindow<&W::printPreview>,
         .enabled = window},
        {.id = CM_PRINT,
         .popup = P::File,
         .text = Command::tr("&Print..."),
         .hint = Command::tr("Print the active circuit"),
         .run = onActiveWindow<&W::printCircuit>,
         .enabled = window,
         .keys = standardKeysOr(K::Print, K(Qt::CTRL | Qt::Key_P))},
        {.id = CM_EXIT,
         .popup = P::File,
         .text = Command::tr("E&xit"),
         .hint = Command::tr("Quit"),
         .separatorBefore = true,
         .run = call<&C::CmExit>,
         .keys = standardKeysOr(K::Quit, K(Qt::CTRL | Qt::Key_Q))},
        {.id = CM_EDITUNDO,
         .popup = P::Edit,
         .text = Command::tr("&Undo"),
         .hint = Command::tr("Undo the last edit"),
         .run = onActiveWindow<&W::undo>,
         .enabled = canUndo,
         .keys = standardKeys(K::Undo),
         .currentText = undoText},
        {.id = CM_EDITREDO,
         .popup = P::Edit,
         .text = Command::tr("&Redo"),
         .hint = Command::tr("Redo the edit undone last"),
         .run = onActiveWindow<&W::redo>,
         .enabled = canRedo,
         .keys = standardKeys(K::Redo),
         .currentText = redoText},
        {.id = CM_EDITCUT,
         .popup = P::Edit,
         .text = Command::tr("Cu&t"),
         .hint = Command::tr("Move the selected elements to the clipboard"),
         .separatorBefore = true,
         .run = onActiveWindow<&W::cutSelection>,
         .enabled = haveSelection,
         .keys = standardKeys(K::Cut)},
        {.id = CM_EDITCOPY,
         .popup = P::Edit,
         .text = Command::tr("&Copy"),
         .hint = Command::tr("Copy the selected elements to the clipboard"),
         .run = onActiveWindow<&W::copySelection>,
         .enabled = haveSelection,
         .keys = standardKeys(K::Copy)},
        {.id = CM_EDITPASTE,
         .popup = P::Edit,
         .text = Command::tr("&Paste"),
         .hint = Command::tr("Add the elements on the clipboard"),
         .run = onActiveWindow<&W::paste>,
         .enabled = canPaste,
         .keys = standardKeys(K::Paste)},
        {.id = CM_EDITDUPLICATE,
         .popup = P::Edit,
         .text = Command::tr("&Duplicate"),
         .hint = Command::tr("Add a copy of the selected elements beside them"),
         .run = onActiveWindow<&W::duplicateSelection>,
         .enabled = haveSelection,
         .keys = {K(Qt::CTRL | Qt::Key_D)}},
        {.id = CM_EDITDELETE,
         .popup = P::Edit,
         .text = Command::tr("&Delete"),
         .hint = Command::tr("Delete the selected elements"),
         .run = onActiveWindow<&W::deleteSelection>,
         .enabled = haveSelection,
         .keys = standardKeys(K::Delete)},
        {.id = CM_EDITLABEL,
         .popup = P::Edit,
         .text = Command::tr("&Label..."),
         .hint = Command::tr("Name the selected element"),
         .run = onActiveWindow<&W::labelSelection>,
         .enabled = haveOneSelected,
         .keys = {K(Qt::Key_F2)}},
        {.id = CM_EDITSELECTALL,
         .popup = P::Edit,
         .text = Command::tr("Select &All"),
         .hint = Command::tr("Select every element of the active window"),
         .separatorBefore = true,
         .run = onActiveWindow<&W::selectAll>,
         .enabled = haveElements,
         .keys = standardKeys(K::SelectAll)},
    };
}

std::vector<Command> circuitCommands() {
    using C = TVexaClient;
    using P = MenuPopupId;
    using K = QKeySequence;
    const auto window = haveCircuitWindow;
    return {
        {.id = CM_RUNSTOP,
         .popup = P::Circuit,
         .text = Command::tr("&Run/Stop"),
         .hint = Command::tr("Toggle running of circuit"),
         .run = call<&C::CmRunStop>,
         .enabled = window,
         .toolGroup = ToolGroup::Circuit,
         .glyph = IDB_RUNSTOP,
         .keys = {K(Qt::Key_F5)},
         .checked = activeCircuitRuns},
        {.id = CM_STEP,
         .popup = P::Circuit,
         .text = Command::tr("&Step"),
         .hint = Command::tr("Step System Clock"),
         .run = call<&C::CmCircuitStep>,
         .enabled = window,
         .toolGroup = ToolGroup::Circuit,
         .glyph = IDB_STEP,
         .keys = {K(Qt::Key_F6), K(Qt::Key_Space)}},
        {.id = CM_RESET,
         .popup = P::Circuit,
         .text = Command::tr("Rese&t"),
         .hint = Command::tr("Reset All Elements in Active Window"),
         .run = call<&C::CmCircuitReset>,
         .enabled = window,
         .toolGroup = ToolGroup::Circuit,
         .glyph = IDB_RESET,
         .keys = {K(Qt::CTRL | Qt::Key_R)}},
        {.id = CM_SETTLE,
         .popup = P::Circuit,
         .text = Command::tr("Sett&le"),
         .hint = Command::tr("Step the active circuit until its levels stop changing"),
         .run = call<&C::CmCircuitSettle>,
         .enabled = window,
         .keys = {K(Qt::Key_F7)}},
        {.id = CM_TRUTHTABLE,
         .popup = P::Circuit,
         .text = Command::tr("Tr&uth Table..."),
         .hint =
             Command::tr("Show every combination of the switches with what the lights settle to"),
         .separatorBefore = true,
         .run = call<&C::CmTruthTable>,
         .enabled = window},
        {.id = CM_RUNTESTS,
         .popup = P::Circuit,
         .text = Command::tr("Run T&ests..."),
         .hint = Command::tr("Run a file of test vectors on a copy of the active circuit"),
         .run = call<&C::CmRunTests>,
         .enabled = window},
    };
}

// The speed is a template argument because checked is a plain function pointer, which has no room
// for a captured value. Each speed gets a function of its own, and at most one of them is true for
// a given window, provided the speeds differ.
template <int speed> bool activeCircuitSpeedIs(const TVexaClient& client) {
    const TVexaChild* child = client.activeChild();
    return child && child->speed() == speed;
}

// Fills in what the speed entries share, so they differ by speed, id and texts. The separator is
// tied to CM_SPEED1, so that entry has to stay first for the line to stand above the group.
template <int speed> Command speedCommand(uint16_t id, const QString& text, const QString& hint) {
    return {.id = id,
            .popup = MenuPopupId::Circuit,
            .text = text,
            .submenu = Command::tr("S&peed"),
            .hint = hint,
            .separatorBefore = id == CM_SPEED1,
            .run = [](TVexaClient& client) { client.CmSpeed(speed); },
            .enabled = haveCircuitWindow,
            .checked = activeCircuitSpeedIs<speed>};
}

// Circuit > Speed, one entry per speed of StepPacer::kSpeeds.
std::vector<Command> speedCommands() {
    const auto& s = StepPacer::kSpeeds;
    // Checks the count alone. Ids and texts are matched to the speeds by position, so s[2] has to
    // be the speed that CM_SPEED100 and its text announce; a changed value or order in kSpeeds
    // calls for the same change here.
    static_assert(s.size() == 5, "one command per speed");
    return {
        speedCommand<s[0]>(CM_SPEED1, Command::tr("&1 Step a Second"),
                           Command::tr("Run the active circuit slowly")),
        speedCommand<s[1]>(CM_SPEED10, Command::tr("1&0 Steps a Second"),
                           Command::tr("Run the active circuit at 10 steps a second")),
        speedCommand<s[2]>(
            CM_SPEED100, Command::tr("10&0 Steps a Second"),
            Command::tr("Run the active circuit at 100 steps a second, as at first")),
        speedCommand<s[3]>(CM_SPEED1000, Command::tr("100&0 Steps a Second"),
                           Command::tr("Run the active circuit at 1000 steps a second")),
        speedCommand<s[4]>(CM_SPEEDMAXIMUM, Command::tr("&Maximum"),
                           Command::tr("Run the active circuit as fast as it can be stepped")),
    };
}

std::vector<Command> viewWindowAndHelpCommands() {
    using C = TVexaClient;
    using P = MenuPopupId;
    using K = QKeySequence;
    using W = TVexaChild;
    // The View and Window entries need a circuit window. The Help entries leave enabled out, so
    // guide, examples and version text can be reached with nothing open.
    const auto window = haveCircuitWindow;
    return {
        // Ctrl+= is Ctrl++ without Shift on most layouts.
        {.id = CM_ZOOMIN,
         .popup = P::View,
         .text = Command::tr("Zoom &In"),
         .hint = Command::tr("Show the active circuit larger"),
         .run = onActiveWindow<&W::zoomIn>,
         .enabled = window,
         .keys = standardKeys(K::ZoomIn, {K(Qt::CTRL | Qt::Key_Equal)})},
        {.id = CM_ZOOMOUT,
         .popup = P::View,
         .text = Command::tr("Zoom &Out"),
         .hint = Command::tr("Show the active circuit smaller"),
         .run = onActiveWindow<&W::zoomOut>,
         .enabled = window,
         .keys = standardKeys(K::ZoomOut)},
        {.id = CM_ZOOMACTUAL,
         .popup = P::View,
         .text = Command::tr("&Actual Size"),
         .hint = Command::tr("Show the active circuit at 100%"),
         .run = onActiveWindow<&W::showActualSize>,
         .enabled = window,
         .keys = {K(Qt::CTRL | Qt::Key_0)}},
        {.id = CM_FITCIRCUIT,
         .popup = P::View,
         .text = Command::tr("&Fit circuit"),
         .hint = Command::tr("Show every element of the active circuit"),
         .separatorBefore = true,
         .run = onActiveWindow<&W::fitCircuit>,
         .enabled = window,
         .keys = {K(Qt::CTRL | Qt::Key_9)}},
        {.id = CM_TIMINGDIAGRAM,
         .popup = P::View,
         .text = Command::tr("&Timing Diagram"),
         .hint = Command::tr("Show or hide the levels of the watched elements at every step"),
         .separatorBefore = true,
         .run = onActiveWindow<&W::toggleTimingDiagram>,
         .enabled = window,
         .keys = {K(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
         .checked = timingDiagramShown},
        {.id = CM_CASCADE,
         .popup = P::Window,
         .text = Command::tr("&Cascade"),
         .run = call<&C::CmCascadeChildren>,
         .enabled = window},
        {.id = CM_TILECHILDREN,
         .popup = P::Window,
         .text = Command::tr("&Tile"),
         .hint = Command::tr("Tile open windows"),
         .run = call<&C::CmTileChildren>,
         .enabled = window},
        {.id = CM_ARRANGEICONS,
         .popup = P::Window,
         .text = Command::tr("&Arrange Icons"),
         .run = call<&C::CmArrangeIcons>,
         .enabled = window},
        {.id = CM_CLOSEALL,
         .popup = P::Window,
         .text = Command::tr("Close &all"),
         .separatorBefore = true,
         .run = call<&C::CmCloseChildren>,
         .enabled = window},
        {.id = CM_HELPUSERGUIDE,
         .popup = P::Help,
         .text = Command::tr("&User Guide"),
         .hint = Command::tr("Read how to build, run and test circuits"),
         .run = call<&C::CmHelpUserGuide>,
         .keys = standardKeysOr(K::HelpContents, K(Qt::Key_F1))},
        {.id = CM_HELPEXAMPLES,
         .popup = P::Help,
         .text = Command::tr("&Examples..."),
         .hint = Command::tr("Open a copy of one of the example circuits"),
         .run = call<&C::CmHelpExamples>},
        {.id = CM_HELPABOUT,
         .popup = P::Help,
         .text = Command::tr("&About"),
         .hint = Command::tr("DIsplay Version Info"),
         .run = call<&C::CmHelpAbout>},
    };
}

std::vector<Command> makeCommands() {
    // The order of these calls is the order of the menu entries. speedCommands comes straight
    // after circuitCommands because both fill the Circuit popup, which puts Speed at its end, and
    // the Add commands sit between Circuit and View as in MenuPopupId.
    std::vector<Command> table = fileAndEditCommands();
    std::ranges::move(circuitCommands(), std::back_inserter(table));
    std::ranges::move(speedCommands(), std::back_inserter(table));
    appendAddCommands(table);
    std::ranges::move(viewWindowAndHelpCommands(), std::back_inserter(table));
    // Has to follow the last append: a key that one group shares with the first key of another is
    // seen only in the complete table.
    keepEachKeyOnOneCommand(table);
    return table;
}

} // namespace

std::vector<const ElementKind*> kindsInAddOrder() {
    std::vector<const ElementKind*> kinds;
    // The pointers lead into what elementKinds() returns, so they hold only as long as that table
    // does and are not owned by the caller.
    for (const ElementKind& kind : elementKinds())
        kinds.push_back(&kind);
    // The menu ids decide the place in the menu, not the position in the table of kinds: ids 12,
    // 10 and 11 come out as 10, 11, 12. std::sort gives no fixed order to equal ids, so each kind
    // needs its own.
    std::sort(kinds.begin(), kinds.end(),
              [](const ElementKind* a, const ElementKind* b) { return a->add.id < b->add.id; });
    return kinds;
}

const std::vector<Command>& commands() {
    // Built once, at the first call, and const afterwards, so references and pointers into it stay
    // valid until the program ends. The texts are translated and the platform's keys looked up at
    // that moment: the application object and its translators have to be in place before the first
    // call, and a language changed later does not reach the stored texts.
    static const std::vector<Command> table = makeCommands();
    return table;
}

QString popupTitle(MenuPopupId popup) {
    // There is no default case, so a compiler that checks switches over enums can warn when a
    // popup is added without a title. The titles are translated at each call, unlike the texts
    // held in the table. The empty string at the end covers a value outside the enumerators.
    switch (popup) {
    case MenuPopupId::File:
        return Command::tr("&File");
    case MenuPopupId::Edit:
        return Command::tr("&Edit");
    case MenuPopupId::Circuit:
        return Command::tr("&Circuit");
    case MenuPopupId::Add:
        return Command::tr("&Add");
    case MenuPopupId::View:
        return Command::tr("&View");
    case MenuPopupId::Window:
        return Command::tr("&Window");
    case MenuPopupId::Help:
        return Command::tr("&Help");
    }
    return {};
}
