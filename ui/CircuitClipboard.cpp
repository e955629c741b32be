/*
 * Carries parts of a circuit through the system clipboard as text. Reading goes through a
 * temporary circuit, which checks the text, shifts the elements and then gives them up to the
 * fragment. A refusal comes back as a reason in the fragment, with no elements, and the target
 * circuit is only read.
 */
#include "CircuitClipboard.h"

#include "ElementLimit.h"
#include "ModelTexts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

// The clipboard's refusals translate in a context of their own.
struct CircuitClipboard {
    Q_DECLARE_TR_FUNCTIONS(CircuitClipboard)
};

Fragment refused(const QString& why) {
    Fragment fragment;
    fragment.refusal = why;
    return fragment;
}

} // namespace

QString fragmentText(const Circuit& circuit, const std::vector<Primitive*>& elements) {
    const std::vector<const Primitive*> part(elements.begin(), elements.end());
    std::string text;
    if (!circuit.writeText(text, part).ok())
        return {};
    return QString::fromStdString(text);
}

Fragment readFragment(const QString& text, const Circuit& circuit, int offset) {
    const QString notACircuit = CircuitClipboard::tr("The clipboard does not hold a circuit.");
    Circuit parsed;
    const FileResult result = parsed.readText(text.toStdString());
    if (!result.ok()) {
        // The line is named only when the result has one; numbers of 0 or below mean there is none
        // to show.
        const QString where =
            result.line() > 0 ? CircuitClipboard::tr("Line %1: ").arg(result.line()) : QString();
        return refused(notACircuit + QLatin1Char('\n') + where + translatedReasonOf(result));
    }
    if (parsed.empty())
        return refused(notACircuit);
    const QString tooMany = elementLimitRefusal(Growth::Pasting, circuit.size(), parsed.size());
    if (!tooMany.isEmpty())
        return refused(tooMany);

    std::vector<Primitive*> all;
    all.reserve(parsed.size());
    GroupMove group;
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        all.push_back(parsed.at(i));
        group.include(parsed.at(i)->getPosition());
    }
    // One shift serves the whole group, worked out from all the positions before anything moves,
    // so the elements keep their places relative to each other.
    const TSize shift = group.limit({offset, offset});
    for (Primitive* element : all)
        parsed.move(element, element->getPosition() + shift);
    Fragment fragment;
    fragment.elements = parsed.takeOut(all);
    // Places continue after the target's own: three elements pasted into a circuit of five get 5,
    // 6 and 7.
    for (std::size_t i = 0; i < fragment.elements.taken.size(); ++i)
        fragment.elements.taken[i].position = circuit.size() + i;
    return fragment;
}

void putOnClipboard(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QString clipboardText() {
    return QGuiApplication::clipboard()->text();
}

bool clipboardHasText() {
    return !clipboardText().isEmpty();
}
