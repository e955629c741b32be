#include "FileChooser.h"

#include <QFileDialog>

namespace {

QString runDialog(QWidget* parent, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    dialog.setNameFilters(
        {QStringLiteral("Circuit files (*.cir)"), QStringLiteral("All files (*.*)")});
    // A name typed without an extension becomes a .cir file.
    dialog.setDefaultSuffix(QStringLiteral("cir"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString DialogFileChooser::openFileName(QWidget* parent) {
    return runDialog(parent, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString DialogFileChooser::saveFileName(QWidget* parent) {
    // The dialog itself asks before it returns the name of a file that exists.
    return runDialog(parent, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}
