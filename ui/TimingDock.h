#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QStackedWidget>

class TVexaChild;

// The dock under the circuit windows: it shows the active window's timing diagram while
// that window has it shown, and hides for any other. The diagrams stay their windows':
// each keeps its own rows and recording, and goes with its window.
class TimingDock final : public QDockWidget {
    Q_OBJECT
public:
    explicit TimingDock(QWidget* parent = nullptr);

    void showDiagramOf(TVexaChild* window);
    // The window whose diagram is shown, if any.
    TVexaChild* window() const { return shown; }

protected:
    // Closing the dock hides the diagram of its window, as View > Timing Diagram does.
    void closeEvent(QCloseEvent* event) override;

private:
    QStackedWidget pages;
    QPointer<TVexaChild> shown;
};
