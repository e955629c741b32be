// The window's timing diagram, its watched elements and the export of what they recorded.
#include "TVexaChild.h"

#include "FileChooser.h"
#include "TimingDiagram.h"

#include <QMessageBox>
#include <QPainter>
#include <QSaveFile>
#include <sstream>

// The main window's dock shows the diagram of the active window that wants it.
void TVexaChild::toggleTimingDiagram() {
    // The pointer turns null when the dock deletes the diagram, so the next toggle makes a new one
    // and runs timing.choose() again.
    if (!diagram) {
        diagram = new TimingDiagram(timing, this);
        diagram->hide();
        timing.choose();
    }
    // Only the wish changes here, and before the signal, so that a listener asking
    // timingDiagramShown() gets the new answer.
    diagramWanted = !diagramWanted;
    emit editStateChanged();
}

TimingDiagram* TVexaChild::timingDiagram() const {
    return diagram;
}

// A diagram inside a hidden parent counts as not visible too, and is skipped.
void TVexaChild::refreshDiagram() {
    if (diagram && diagram->isVisible())
        diagram->recordingChanged();
}

void TVexaChild::showDiagramSteps() {
    if (diagram && diagram->isVisible())
        diagram->stepsRecorded();
}

// The element under the menu decides for the whole group. With A watched and B not, both selected,
// opening the menu on A stops both, and opening it on B watches both.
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

bool TVexaChild::exportDiagramPicture() {
    if (!diagram)
        return false;
    const QString path = askPictureFile(QStringLiteral("-timing.png"));
    if (path.isEmpty())
        return false;
    // A hidden diagram was not told of the rows' changes.
    diagram->recordingChanged();
    // The size is taken after the rows are brought up to date, so that it fits what is painted.
    const picture_export::Outcome outcome = picture_export::exportDrawing(
        path, diagram->pictureSize(), tr("Timing Diagram"), pictureOptions,
        [this](QPainter& painter) {
            diagram->paintPicture(painter, pictureOptions.blackAndWhite);
        });
    if (!outcome.error.isEmpty()) {
        QMessageBox::critical(this, tr("Error!"), outcome.error);
        return false;
    }
    return true;
}

bool TVexaChild::exportWaveform() {
    const QString path = fileChooser->waveformFileName(this);
    if (path.isEmpty())
        return false;
    std::ostringstream dump;
    timing.writeVcd(dump);
    const std::string text = dump.str();
    // QSaveFile replaces the target only on commit, which is reached only after every byte was
    // written; a failure before that leaves an earlier file of that name as it was.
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
