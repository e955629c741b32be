/*
 * Shows one window's diagram at a time as a page of a stack: showDiagramOf picks the page and
 * remembers the window, and closeEvent turns the diagram off in that window.
 */
#include "TimingDock.h"

#include "TVexaChild.h"
#include "TimingDiagram.h"

#include <QCloseEvent>

TimingDock::TimingDock(QWidget* parent) : QDockWidget(tr("Timing Diagram"), parent) {
    setObjectName(QStringLiteral("timingDiagram")); // the name saveState keeps it under
    setAllowedAreas(Qt::BottomDockWidgetArea | Qt::TopDockWidgetArea);
    setWidget(&pages);
}

void TimingDock::showDiagramOf(TVexaChild* window) {
    TimingDiagram* diagram =
        window && window->timingDiagramShown() ? window->timingDiagram() : nullptr;
    shown = diagram ? window : nullptr;
    if (!diagram) {
        hide();
        return;
    }
    if (pages.indexOf(diagram) < 0)
        pages.addWidget(diagram);
    pages.setCurrentWidget(diagram);
    setWindowTitle(tr("Timing Diagram - %1").arg(window->displayName()));
    show();
    diagram->recordingChanged();
}

void TimingDock::closeEvent(QCloseEvent* event) {
    // toggleTimingDiagram would turn an already hidden diagram back on, so it is called only while
    // the window still has it shown.
    if (shown && shown->timingDiagramShown())
        shown->toggleTimingDiagram();
    event->accept();
}
