#pragma once

#include <QString>

class QWidget;

// Asks the user for a circuit file. The windows hold one of these instead of calling the
// file dialogs themselves, so that tests can answer in the user's place.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An existing file to open, or an empty string when the user cancels.
    virtual QString openFileName(QWidget* parent) = 0;
    // The file to save to, or an empty string when the user cancels. Overwriting an
    // existing file has been confirmed.
    virtual QString saveFileName(QWidget* parent) = 0;
    // The picture file to export to (.png or .svg), or an empty string when the user
    // cancels. Overwriting an existing file has been confirmed.
    virtual QString pictureFileName(QWidget* parent) = 0;
    // The value change dump to export to, the same way.
    virtual QString waveformFileName(QWidget* parent) = 0;
    // A file of test vectors to run, or an empty string when the user cancels.
    virtual QString vectorFileName(QWidget* parent) = 0;
    // The Verilog file to export to, offered as `suggested` (a name, or a path to put
    // beside the circuit's file), or an empty string when the user cancels. Overwriting an existing
    // file has been confirmed.
    virtual QString verilogFileName(QWidget* parent, const QString& suggested) = 0;
};

// The Open and Save As dialogs of the application.
class DialogFileChooser final : public FileChooser {
public:
    QString openFileName(QWidget* parent) override;
    QString saveFileName(QWidget* parent) override;
    QString pictureFileName(QWidget* parent) override;
    QString waveformFileName(QWidget* parent) override;
    QString vectorFileName(QWidget* parent) override;
    QString verilogFileName(QWidget* parent, const QString& suggested) override;
};
