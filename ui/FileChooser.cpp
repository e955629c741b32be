#include "FileChooser.h"

#include <QFileDialog>

namespace {

QString runDialog(QWidget* parent, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    // "*" and not "*.*", which would hide names without a dot.
    dialog.setNameFilters(
        {QStringLiteral("Circuit files (*.cir)"), QStringLiteral("All files (*)")});
    // A name typed without an extension is saved as a .cir file; opening takes the name as
    // typed, so that files without a dot can be opened.
    if (mode == QFileDialog::AcceptSave)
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
