// Random user actions through the real widgets: commands, clicks, double-clicks, drags,
// right-clicks and keys anywhere, context-menu entries, the rate dialog, message boxes answered at
// random, windows opened and closed, now and then near the edges of the coordinates. After
// every action each circuit must hold only links to its own elements and read back from its
// file text as the same circuit, and the elements the action moved must have moved as one.
//
//   TORVANE_MONKEY_SEED     the seed (default 1); printed, so that a failure can be replayed
//   TORVANE_MONKEY_ACTIONS  how many actions (default 300)
#define QTEST_QPA_MOUSE_HANDLING

#include "tests/support/UiTestSupport.h"
#include "ui/Commands.h"
#include "ui/MainFrame.h"
#include "ui/TRateDialog.h"
#include "ui/TVexaClient.h"

#include <QDir>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>
#include <random>

namespace {

unsigned long environmentNumber(const char* name, unsigned long fallback) {
    bool ok = false;
    const unsigned long value = qEnvironmentVariable(name).toULong(&ok);
    return ok ? value : fallback;
}

// Commands that would end the run rather than exercise it.
bool leftOut(uint16_t commandId) {
    return commandId == CM_EXIT;
}

// The answers a user might give, chosen at random: message boxes get any of their
// buttons, the rate dialog a random position and OK or Cancel, menus any entry or none.
class RandomUser {
public:
    explicit RandomUser(std::mt19937& random)
        : pick(random), modals([this](QWidget* modal) { answer(modal); }) {
        menus.setInterval(5);
        QObject::connect(&menus, &QTimer::timeout, [this] { answerMenu(); });
        menus.start();
    }

private:
    void answer(QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            const QList<QAbstractButton*> buttons = box->buttons();
            buttons[static_cast<qsizetype>(pick() % buttons.size())]->click();
        } else if (auto* dialog = qobject_cast<TRateDialog*>(modal)) {
            QScrollBar* bar = dialog->rateScrollBar();
            bar->setValue(bar->minimum() + static_cast<int>(pick() % 12));
            pick() % 2 ? dialog->accept() : dialog->reject();
        } else {
            modal->close();
        }
    }

    void answerMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        const QList<QAction*> entries = menu->actions();
        const auto choice = static_cast<qsizetype>(pick() % (entries.size() + 1));
        if (choice == entries.size())
            menu->close();
        else
            entries[choice]->trigger(), menu->close();
    }

    std::mt19937& pick;
    ModalAnswerer modals;
    QTimer menus;
};

// Empty when every link of the circuit points at one of its elements and the circuit's
// text reads back to the same text.
QString checkCircuit(const Circuit& circuit) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        for (const Primitive* link : {circuit.at(i)->getLink1(), circuit.at(i)->getLink2()}) {
            if (link && circuit.findpointer(link) == 0)
                return QStringLiteral("element %1 links to an element outside").arg(i + 1);
        }
    }
    std::string text;
    if (!circuit.writeText(text).ok())
        return {};
    Circuit again;
    std::string second;
    if (!again.readText(text).ok() || !again.writeText(second).ok() || second != text)
        return QStringLiteral("the file text does not read back to the same circuit");
    return {};
}

// Where each element of each window stands.
using Positions = std::map<const TVexaChild*, std::map<const Primitive*, TPoint>>;

Positions positionsIn(const QList<TVexaChild*>& windows) {
    Positions positions;
    for (const TVexaChild* window : windows) {
        const Circuit& circuit = window->circuit();
        for (std::size_t i = 0; i < circuit.size(); ++i)
            positions[window][circuit.at(i)] = circuit.at(i)->getPosition();
    }
    return positions;
}

// Empty when every element that one action moved moved by the same amount, as a drag, a
// nudge or their undo moves a selection as one: an element whose coordinate wrapped past
// the 16-bit edge, or one left behind at it, moved by another.
QString checkMoves(const Positions& before, const Positions& after) {
    for (const auto& [window, elements] : after) {
        const auto was = before.find(window);
        if (was == before.end())
            continue;
        std::optional<QPoint> shift;
        for (const auto& [element, at] : elements) {
            const auto old = was->second.find(element);
            if (old == was->second.end() || old->second == at)
                continue;
            const QPoint moved(at.x - old->second.x, at.y - old->second.y);
            if (shift && *shift != moved)
                return QStringLiteral("elements moved by (%1, %2) and (%3, %4) in one action")
                    .arg(shift->x())
                    .arg(shift->y())
                    .arg(moved.x())
                    .arg(moved.y());
            shift = moved;
        }
    }
    return {};
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomActionsKeepEveryCircuitSound();

private:
    void act();
    void useTheMouse(TVexaChild& window);
    void useTheKeyboard(TVexaChild& window);
    QPoint somewhere(const TVexaChild& window);
    void scrollSomewhere(TVexaChild& window);

    std::mt19937 random;
    std::unique_ptr<MainFrame> frame;
    std::shared_ptr<ScriptedFileChooser> chooser;
    std::unique_ptr<QTemporaryDir> folder;
    std::vector<uint16_t> commandIds;
};

void MonkeyTest::randomActionsKeepEveryCircuitSound() {
    const unsigned long seed = environmentNumber("TORVANE_MONKEY_SEED", 1);
    const unsigned long actions = environmentNumber("TORVANE_MONKEY_ACTIONS", 300);
    qInfo("monkey seed %lu, %lu actions", seed, actions);
    random.seed(static_cast<std::mt19937::result_type>(seed));
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    chooser = std::make_shared<ScriptedFileChooser>();
    frame = std::make_unique<MainFrame>();
    frame->client()->setFileChooser(chooser);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    for (const Command& command : commands()) {
        if (!leftOut(command.id))
            commandIds.push_back(command.id);
    }
    RandomUser user(random);

    for (unsigned long n = 1; n <= actions; ++n) {
        const Positions before = positionsIn(frame->client()->circuitWindows());
        act();
        const auto report = [&](const QString& problem) {
            return qPrintable(
                QStringLiteral("seed %1, action %2: %3").arg(seed).arg(n).arg(problem));
        };
        for (TVexaChild* window : frame->client()->circuitWindows()) {
            const QString problem = checkCircuit(window->circuit());
            QVERIFY2(problem.isEmpty(), report(problem));
        }
        const QString moves = checkMoves(before, positionsIn(frame->client()->circuitWindows()));
        QVERIFY2(moves.isEmpty(), report(moves));
    }
    std::size_t elements = 0;
    for (TVexaChild* window : frame->client()->circuitWindows())
        elements += window->circuit().size();
    qInfo("%lld circuit windows open with %zu elements, %lld files written",
          static_cast<long long>(frame->client()->circuitWindows().size()), elements,
          static_cast<long long>(QDir(folder->path()).entryList(QDir::Files).size()));
    // The circuits go without questions.
    frame->hide();
    frame.reset();
}

void MonkeyTest::act() {
    // The file dialogs answer with one of a few names, some of them taken by saves.
    const QString name = folder->filePath(QStringLiteral("c%1.cir").arg(random() % 4));
    chooser->openAnswers = {name};
    chooser->saveAnswers = {name};
    chooser->pictureAnswers = {folder->filePath(
        QStringLiteral("picture%1.%2").arg(random() % 2).arg(random() % 2 ? "png" : "svg"))};
    TVexaChild* window = frame->client()->activeChild();
    const unsigned choice = random() % 6;
    if (window && window->isVisible() && choice < 3) {
        useTheMouse(*window);
    } else if (window && window->isVisible() && choice == 3) {
        useTheKeyboard(*window);
    } else {
        QAction* command = frame->action(commandIds[random() % commandIds.size()]);
        if (command->isEnabled())
            command->trigger();
    }
    QTest::qWait(static_cast<int>(random() % 3));
}

// A press can end in the window's going (a closed window is deleted once events run), so
// each later part of a gesture first makes sure the window is still there.
void MonkeyTest::useTheMouse(TVexaChild& target) {
    const QPointer<TVexaChild> window(&target);
    QWidget* view = target.viewport();
    const QPoint at = somewhere(target);
    const auto thenAt = [&](auto part) {
        if (window)
            part(somewhere(*window));
    };
    switch (random() % 6) {
    case 0:
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        break;
    case 1:
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        break;
    case 2:
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        thenAt([view](QPoint to) { QTest::mouseMove(view, to); });
        thenAt([view](QPoint to) { QTest::mouseRelease(view, Qt::LeftButton, {}, to); });
        break;
    case 3:
        QTest::mousePress(view, Qt::RightButton, {}, at);
        thenAt([view, at](QPoint) { QTest::mouseRelease(view, Qt::RightButton, {}, at); });
        break;
    case 4:
        QTest::mouseMove(view, at);
        break;
    default:
        scrollSomewhere(target);
        break;
    }
}

// The keys that act on a circuit window itself: nudging, abandoning a gesture or placing.
void MonkeyTest::useTheKeyboard(TVexaChild& window) {
    constexpr Qt::Key kKeys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                 Qt::Key_Escape};
    const Qt::KeyboardModifiers shift = random() % 2 ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(window.viewport(), kKeys[random() % std::size(kKeys)], shift);
}

// Mostly near the origin; now and then near an edge of the coordinates, where Add puts
// elements that drags and nudges then push against it.
void MonkeyTest::scrollSomewhere(TVexaChild& window) {
    const unsigned where = random() % 4;
    if (where == 0)
        window.view().scrollTo(QPoint(32767 - 200 - static_cast<int>(random() % 200),
                                      32767 - 200 - static_cast<int>(random() % 200)));
    else if (where == 1)
        window.view().scrollTo(QPoint(-32768 + static_cast<int>(random() % 100),
                                      -32768 + static_cast<int>(random() % 100)));
    else
        window.horizontalScrollBar()->setValue(static_cast<int>(random() % 700));
}

// Mostly on an element, so that gestures find something to act on.
QPoint MonkeyTest::somewhere(const TVexaChild& window) {
    const Circuit& circuit = window.circuit();
    const QPoint offset = window.view().scrollOffset();
    if (!circuit.empty() && random() % 4 != 0) {
        const TPoint p = circuit.at(random() % circuit.size())->getPosition();
        return QPoint(p.x + static_cast<int>(random() % 32),
                      p.y + static_cast<int>(random() % 32)) -
               offset;
    }
    const QSize size = window.viewport()->size();
    return QPoint(static_cast<int>(random() % static_cast<unsigned>(size.width())),
                  static_cast<int>(random() % static_cast<unsigned>(size.height())));
}

QTEST_MAIN(MonkeyTest)
#include "MonkeyTest.moc"
