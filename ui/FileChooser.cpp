/*
 * Asks for file names and picture options through modal dialogs built anew for each question. The
 * file questions differ in their mode, filters and suffix, then share one helper that runs the
 * dialog and turns cancelling into an empty string. The options question returns an empty optional
 * instead. No file is opened or written here; the caller gets the answer alone.
 */
#include "FileChooser.h"

#include "PictureOptionsBox.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QVBoxLayout>

namespace {

QString chosenFile(QFileDialog& dialog) {
    // exec() blocks until the user answers. The file modes used here choose a single file, so the
    // first name is the whole answer.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString runDialog(QWidget* parent, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    // "*" and not "*.*", which would hide names without a dot.
    dialog.setNameFilters(
        {DialogFileChooser::tr("Circuit files (*.cir)"), DialogFileChooser::tr("All files (*)")});
    // A name typed without an extension is saved as a .cir file; opening takes the name as
    // typed, so that files without a dot can be opened.
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QStringLiteral("cir"));
    return chosenFile(dialog);
}

} // namespace

QString DialogFileChooser::openFileName(QWidget* parent) {
    return runDialog(parent, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString DialogFileChooser::saveFileName(QWidget* parent) {
    // The dialog itself asks before it returns the name of a file that exists.
    return runDialog(parent, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

// A name typed without an extension gets the one of the chosen file type.
QString DialogFileChooser::pictureFileName(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, tr("Export Picture"));
    dialog.selectFile(suggested);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString png = tr("PNG picture (*.png)");
    dialog.setNameFilters({png, tr("SVG picture (*.svg)")});
    // The first filter is the one selected at the start, so the suffix must begin as its match;
    // the signal below comes only when a type is picked.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The suffix is added just to names without one: after choosing SVG, "adder" becomes
    // "adder.svg" but "adder.png" stays as typed. The lambda may hold the dialog by reference
    // because the connection ends with it.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog, png](const QString& filter) {
            dialog.setDefaultSuffix(filter == png ? QStringLiteral("png") : QStringLiteral("svg"));
        });
    return chosenFile(dialog);
}

std::optional<picture_export::Options>
DialogFileChooser::pictureOptions(QWidget* parent, bool svg, const picture_export::Options& start) {
    QDialog dialog(parent);
    dialog.setWindowTitle(tr("Picture Options"));
    // The dialog owns the box and deletes it on return, so the options have to be read out before
    // this function ends.
    auto* box = new PictureOptionsBox(
        svg ? PictureOptionsBox::Use::Svg : PictureOptionsBox::Use::Png, start, &dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return box->options();
}

QString DialogFileChooser::waveformFileName(QWidget* parent) {
    QFileDialog dialog(parent, tr("Export Waveform"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Value change dump (*.vcd)")});
    // A name typed as "counter" comes back as "counter.vcd".
    dialog.setDefaultSuffix(QStringLiteral("vcd"));
    return chosenFile(dialog);
}

QString DialogFileChooser::vectorFileName(QWidget* parent) {
    QFileDialog dialog(parent, tr("Run Tests"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The dialog accepts only a file that exists, and with no default suffix the name is taken as
    // typed.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({tr("Test vectors (*.vec *.txt)"), tr("All files (*)")});
    return chosenFile(dialog);
}

QString DialogFileChooser::verilogFileName(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, tr("Export Verilog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({tr("Verilog files (*.v)"), tr("All files (*)")});
    dialog.setDefaultSuffix(QStringLiteral("v"));
    // An absolute path also moves the dialog to that folder, while a bare name just fills in the
    // name.
    dialog.selectFile(suggested);
    return chosenFile(dialog);
}
