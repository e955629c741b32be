// A circuit window runs its circuit through its Simulation: what the window does reaches
// the simulation's listeners, and what another front end does through the simulation
// shows in the window.

#include "model/ElementKinds.h"
#include "tests/support/Pictures.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QtTest>

namespace {

class Recorder final : public SimulationListener {
public:
    void afterStep(uint64_t step) override { heard << QStringLiteral("step %1").arg(step); }
    void afterReset() override { heard << QStringLiteral("reset"); }
    void afterToggle(const Primitive&) override { heard << QStringLiteral("toggle"); }
    void afterEdit() override { heard << QStringLiteral("edit"); }
    QStringList heard;
};

QImage shownBy(TVexaChild& window) {
    return window.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The icons apart from their edge columns, where the wires meet them.
const QRect kInsideIcon(2, 0, kIconSize - 4, kIconSize);

} // namespace

class WindowSimulationTest : public QObject {
    Q_OBJECT
private slots:
    void listenersHearTheWindowAndTheWindowShowsOthers() {
        MainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        TVexaChild& window = *frame.client()->InitChild();
        Primitive* sw = window.AddElement(pSWITCH, TPoint(20, 40));
        Primitive* light = window.AddElement(pLIGHT, TPoint(100, 40));
        window.linkElements(sw, light, Input::One);
        Recorder recorder;
        Simulation& simulation = window.circuitSimulation();
        simulation.addListener(recorder);

        window.hitSwitch(sw);
        window.advance();
        window.AddElement(pAND, TPoint(200, 200));
        window.resetCircuit();
        QCOMPARE(recorder.heard, (QStringList{"toggle", "step 1", "edit", "reset"}));

        simulation.toggle(*sw);
        QImage shown = shownBy(window);
        QVERIFY(iconAt(shown, QPoint(20, 40), IDI_SWITCHON, kInsideIcon));
        QVERIFY(iconAt(shown, QPoint(100, 40), IDI_LIGHTON, kInsideIcon));
        simulation.step(3);
        QCOMPARE(window.stepCount(), uint64_t{3});
        simulation.reset();
        QVERIFY(iconAt(shownBy(window), QPoint(100, 40), IDI_LIGHTOFF, kInsideIcon));
        simulation.removeListener(recorder);
    }
};

QTEST_MAIN(WindowSimulationTest)
#include "WindowSimulationTest.moc"
