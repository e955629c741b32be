#include "ElementDescriptions.h"

#include "StepPacer.h"
#include "TVexaChild.h"
#include "model/Clock.h"
#include "model/ElementKinds.h"
#include "model/ElementNames.h"

#include <QCoreApplication>

namespace {

// The tool tips and the rate dialog's wording translate in one context.
struct ElementDescriptions {
    Q_DECLARE_TR_FUNCTIONS(ElementDescriptions)
};

// How many steps a clock of the rate holds each level: one for a rate below 1, which a
// file may hold, since the clock then changes at every step.
int levelSteps(int rate) {
    return rate < 1 ? 1 : rate * CLOCK::kStepsPerRate;
}

// The speeds are powers of ten, so as many decimals as the speed has zeros give the
// seconds exactly: 0.20 s at 100 steps a second, 0.020 s at 1000, 20 s at 1.
int exactDecimals(int stepsPerSecond) {
    int decimals = 0;
    for (int speed = stepsPerSecond; speed >= 10; speed /= 10)
        ++decimals;
    return decimals;
}

} // namespace

// A period is two levels.
QString describeClockRate(int rate, int stepsPerSecond) {
    const int level = levelSteps(rate);
    if (stepsPerSecond == StepPacer::kMaximum)
        return ElementDescriptions::tr("each level lasts %1 steps; period %2 steps")
            .arg(level)
            .arg(2 * level);
    const double seconds = 2.0 * level / stepsPerSecond;
    return ElementDescriptions::tr("each level lasts %1 steps; period %2 steps = %3 s")
        .arg(level)
        .arg(2 * level)
        .arg(seconds, 0, 'f', exactDecimals(stepsPerSecond));
}

QString describeElement(const Circuit& circuit, const Primitive& element, int stepsPerSecond) {
    const int number = circuit.findpointer(&element);
    QStringList lines{
        QString::fromStdString(elementName(circuit, static_cast<std::size_t>(number - 1))),
        ElementDescriptions::tr("%1, element %2")
            .arg(QString::fromLatin1(kindName(element.getID())))
            .arg(number),
        element.getOutput() ? ElementDescriptions::tr("level: high (1)")
                            : ElementDescriptions::tr("level: low (0)")};
    if (element.getID() == pCLOCK)
        lines << ElementDescriptions::tr("rate %1: %2")
                     .arg(element.getRate())
                     .arg(describeClockRate(element.getRate(), stepsPerSecond));
    return lines.join(QLatin1Char('\n'));
}
