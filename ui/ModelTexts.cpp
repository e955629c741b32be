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
