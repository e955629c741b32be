// Draws the user guide's pictures with the program's own drawing, so that they show what
// the program shows: circuits as File > Export Picture writes them, a timing diagram as
// File > Export Timing Diagram does. Run by the build: torvane-guide-pictures OUTPUT CIRCUITS...
// where each circuit is named by its file; the pictures are listed below.

#include "model/ElementNames.h"
#include "model/Simulation.h"
#include "model/TimingRecording.h"
#include "ui/PictureExport.h"
#include "ui/TimingDiagram.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

namespace {

// One picture: which circuit, which switches (by label) to turn on, how many steps to run
// after that, and whether to show the circuit or its timing diagram.
struct Picture {
    const char* file;
    const char* circuit;
    QStringList switchesOn;
    uint64_t steps;
    bool timing = false;
};

const QList<Picture>& pictures() {
    static const QList<Picture> list{
        {"first-circuit.png", "first-circuit", {}, 1},
        {"first-circuit-on.png", "first-circuit", {"In"}, 1},
        {"half-adder.png", "01-half-adder", {"A"}, 2},
        {"counter.png", "11-counter", {}, 115},
        {"sr-latch.png", "07-sr-latch", {"S"}, 3},
        {"timing.png", "12-clock-divider", {}, 100, true},
    };
    return list;
}

Primitive* labelled(const Circuit& circuit, const QString& label) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (QString::fromStdString(elementName(circuit, i)) == label)
            return circuit.at(i);
    }
    return nullptr;
}

bool drawTiming(Simulation& simulation, TimingRecording& recording, uint64_t steps,
                const QString& path) {
    simulation.step(steps);
    TimingDiagram diagram(recording);
    diagram.resize(560, 400);
    // Half the first zoom, so that every step recorded is in the picture.
    diagram.zoomBy(0.5);
    diagram.recordingChanged();
    return picture_export::exportDrawing(
               path, diagram.pictureSize(), QString(), {},
               [&](QPainter& painter) { diagram.paintPicture(painter, false); })
        .error.isEmpty();
}

// Returns an error message, empty when the picture was written.
QString draw(const Picture& picture, const QString& circuitFile, const QString& path) {
    Simulation simulation;
    TimingRecording recording(simulation);
    if (const FileResult loaded = simulation.load(circuitFile.toStdString()); !loaded.ok())
        return QString::fromStdString(loaded.describe(circuitFile.toStdString()));
    for (const QString& label : picture.switchesOn) {
        Primitive* toggle = labelled(simulation.circuit(), label);
        if (!toggle)
            return circuitFile + QStringLiteral(": no element is labelled ") + label;
        simulation.setSwitch(*toggle, true);
    }
    if (picture.timing)
        return drawTiming(simulation, recording, picture.steps, path)
                   ? QString()
                   : QStringLiteral("cannot write ") + path;
    simulation.step(picture.steps);
    const picture_export::Options options{.margin = 8};
    return picture_export::exportTo(simulation.circuit(), path, QFileInfo(circuitFile).fileName(),
                                    QApplication::font(), options)
        .error;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.size() < 2) {
        std::fputs("usage: torvane-guide-pictures OUTPUT CIRCUIT.cir...\n", stderr);
        return 2;
    }
    QHash<QString, QString> circuits;
    for (const QString& file : arguments.mid(1))
        circuits.insert(QFileInfo(file).completeBaseName(), file);
    const QDir output(arguments.first());
    int status = 0;
    for (const Picture& picture : pictures()) {
        const QString circuit = circuits.value(QString::fromLatin1(picture.circuit));
        const QString error =
            circuit.isEmpty()
                ? QStringLiteral("no circuit named ") + QString::fromLatin1(picture.circuit)
                : draw(picture, circuit, output.filePath(picture.file));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "torvane-guide-pictures: %s\n", qPrintable(error));
            status = 1;
        }
    }
    return status;
}
