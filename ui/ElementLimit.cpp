#include "ElementLimit.h"

#include "model/Circuit.h"

#include <QCoreApplication>

namespace {

// A whole sentence for each edit and number, so that each language words it its own way:
// %1 the elements added (the singular names none), %2 the total, %3 the most a file holds.
QString refusalSentence(Growth how, std::size_t adding) {
    if (how == Growth::Adding) {
        return adding == 1
                   ? QCoreApplication::translate("ElementLimit",
                                                 "Adding 1 element would make %2 in all; a file "
                                                 "can number at most %3.")
                   : QCoreApplication::translate("ElementLimit",
                                                 "Adding %1 elements would make %2 in all; a file "
                                                 "can number at most %3.");
    }
    return adding == 1 ? QCoreApplication::translate("ElementLimit",
                                                     "Pasting 1 element would make %2 in all; a "
                                                     "file can number at most %3.")
                       : QCoreApplication::translate("ElementLimit",
                                                     "Pasting %1 elements would make %2 in all; a "
                                                     "file can number at most %3.");
}

} // namespace

QString elementLimitRefusal(Growth how, std::size_t existing, std::size_t adding) {
    const std::size_t total = existing + adding;
    if (total <= Circuit::kMaxSavedElements)
        return {};
    QString sentence = refusalSentence(how, adding);
    // arg() fills the lowest number left, so a singular sentence skips the count.
    if (adding != 1)
        sentence = sentence.arg(adding);
    return sentence.arg(total).arg(Circuit::kMaxSavedElements);
}
