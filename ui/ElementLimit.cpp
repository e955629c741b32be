#include "ElementLimit.h"

#include "model/Circuit.h"

QString elementLimitRefusal(const QString& action, std::size_t existing, std::size_t adding) {
    const std::size_t total = existing + adding;
    if (total <= Circuit::kMaxSavedElements)
        return {};
    return QStringLiteral("%1 %2 %3 would make %4 in all; a file can number at most %5.")
        .arg(action)
        .arg(adding)
        .arg(adding == 1 ? QStringLiteral("element") : QStringLiteral("elements"))
        .arg(total)
        .arg(Circuit::kMaxSavedElements);
}
