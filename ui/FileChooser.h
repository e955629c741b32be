#pragma once

#include "PictureExport.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

class QWidget;

// Asks the user for a circuit or picture file, and how to draw a picture. The windows hold one of
// these instead of calling the file dialogs themselves, so that tests can answer in the user's
// place.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An existing file to open, or an empty string when the user cancels.
    virtual QString openFileName(QWidget* parent) = 0;
    // The file to save to, or an empty string when the user cancels. Overwriting an
    // existing file has been confirmed.
    virtual QString saveFileName(QWidget* parent) = 0;
    // The picture file to export to (.png or .svg), or an empty string when the user
    // cancels. Overwriting an existing file has been confirmed. The dialog opens on the
    // suggested file's folder and name.
    virtual QString pictureFileName(QWidget* parent, const QString& suggested) = 0;
    // How the picture is drawn, starting from the last choice; nothing when the user cancels.
    virtual std::optional<picture_export::Options>
    pictureOptions(QWidget* parent, bool svg, const picture_export::Options& start) = 0;
    // The value change dump to export to, the same way as a picture.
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
    QString pictureFileName(QWidget* parent, const QString& suggested) override;
    std::optional<picture_export::Options>
    pictureOptions(QWidget* parent, bool svg, const picture_export::Options& start) override;
    QString waveformFileName(QWidget* parent) override;
    QString vectorFileName(QWidget* parent) override;
    QString verilogFileName(QWidget* parent, const QString& suggested) override;

    Q_DECLARE_TR_FUNCTIONS(DialogFileChooser)
};
