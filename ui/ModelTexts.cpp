/*
 * Looks up the model's fixed texts in Qt's translations, one context for each sort of text, and
 * builds messages about failures from them. describedFailure gets its reason from
 * translatedReasonOf, which uses the translated pattern when there is one and the plain reason
 * otherwise.
 */
#include "ModelTexts.h"

#include <QCoreApplication>
#include <string>

namespace {

QString translated(const char* context, std::string_view text) {
    // translate() wants a terminated string; a view need not be one.
    return QCoreApplication::translate(context, std::string(text).c_str());
}

} // namespace

QString translatedKindText(std::string_view text) {
    return translated("ElementKind", text);
}

QString translatedMenuText(std::string_view text) {
    return translated("ElementMenu", text);
}

QString translatedReason(const Reason& reason) {
    if (!reason.pattern())
        return {};
    // The pattern is translated before the arguments go in, since the unfilled text is the lookup
    // key.
    const QString pattern = QCoreApplication::translate("Reason", reason.pattern());
    return QString::fromStdString(Reason::filled(pattern.toStdString(), reason.arguments()));
}

QString translatedReasonOf(const FileResult& result) {
    return result.translatableReason().pattern() ? translatedReason(result.translatableReason())
                                                 : QString::fromStdString(result.reason());
}

QString describedFailure(const FileResult& result, const QString& fileName) {
    return QString::fromStdString(
        result.describe(fileName.toStdString(), translatedReasonOf(result).toStdString()));
}
