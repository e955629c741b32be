// The window's timing diagram, its watched elements and the export of what they recorded.
#include "TVexaChild.h"

#include "FileChooser.h"
#include "TimingDiagram.h"

#include <QMessageBox>
#include <QSaveFile>
#include <sstream>

void TVexaChild::toggleTimingDiagram() {
    if (!diagram) {
        diagram = new TimingDiagram(timing, this);
        diagram->setWindowFlag(Qt::Tool);
        diagram->resize(720, 320);
        timing.choose();
    }
    diagram->setWindowTitle(tr("Timing Diagram - %1").arg(displayName()));
    diagram->setVisible(!diagram->isVisible());
    emit editStateChanged();
}

bool TVexaChild::timingDiagramShown() const {
    return diagram && diagram->isVisible();
}

void TVexaChild::refreshDiagram() {
    if (diagram && diagram->isVisible())
        diagram->recordingChanged();
}

void TVexaChild::CmWatch() {
    Primitive* element = pointerGestures.element();
    const bool watch = !timing.watches(*element);
    std::vector<Primitive*> group{element};
    if (selected.contains(element))
        for (std::size_t i = 0; i < cir.size(); ++i)
            if (cir.at(i) != element && selected.contains(cir.at(i)))
                group.push_back(cir.at(i));
    for (Primitive* member : group) {
        if (watch)
            timing.watch(*member);
        else
            timing.stopWatching(*member);
    }
    refreshDiagram();
}

bool TVexaChild::exportWaveform() {
    const QString path = fileChooser->waveformFileName(this);
    if (path.isEmpty())
        return false;
    std::ostringstream dump;
    timing.writeVcd(dump);
    const std::string text = dump.str();
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), static_cast<qint64>(text.size())) ==
            static_cast<qint64>(text.size()) &&
        file.commit())
        return true;
    QMessageBox::critical(this, tr("Error!"),
                          tr("Cannot write %1: %2").arg(path, file.errorString()));
    return false;
}
