#pragma once

#include "ui/FileChooser.h"
#include "ui/TVexaChild.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

// Answers the file dialogs in the user's place: each call takes the next prepared
// answer (an empty string is Cancel) and counts how often the window asked.
class ScriptedFileChooser final : public FileChooser {
public:
    QStringList openAnswers;
    QStringList saveAnswers;
    QStringList pictureAnswers;
    // How the next pictures are drawn; nothing is Cancel.
    std::optional<picture_export::Options> pictureOptionsAnswer = picture_export::Options{};
    // The file each picture dialog was opened on.
    QStringList pictureSuggestions;
    QStringList vectorAnswers;
    QStringList verilogAnswers;
    QStringList verilogSuggestions;
    int openCalls = 0;
    int saveCalls = 0;

    QString openFileName(QWidget*) override {
        ++openCalls;
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    QString saveFileName(QWidget*) override {
        ++saveCalls;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }
    std::optional<picture_export::Options> pictureOptions(QWidget*, bool,
                                                          const picture_export::Options&) override {
        return pictureOptionsAnswer;
    }
    QString pictureFileName(QWidget*, const QString& suggested) override {
        pictureSuggestions << suggested;
        return pictureAnswers.isEmpty() ? QString() : pictureAnswers.takeFirst();
    }
    QStringList waveformAnswers;
    QString waveformFileName(QWidget*) override {
        return waveformAnswers.isEmpty() ? QString() : waveformAnswers.takeFirst();
    }
    QString vectorFileName(QWidget*) override {
        return vectorAnswers.isEmpty() ? QString() : vectorAnswers.takeFirst();
    }
    QString verilogFileName(QWidget*, const QString& suggested) override {
        verilogSuggestions << suggested;
        return verilogAnswers.isEmpty() ? QString() : verilogAnswers.takeFirst();
    }
};

// What the window's circuit file would hold now.
inline std::string fileText(const TVexaChild& window) {
    std::string text;
    window.circuit().writeText(text);
    return text;
}

// A file chooser for a window whose test opens no file dialog.
inline std::shared_ptr<ScriptedFileChooser> noDialogs() {
    return std::make_shared<ScriptedFileChooser>();
}

// Plays the user at every modal dialog that opens while it lives: records the message
// boxes' captions, texts and buttons, then hands the dialog to `answer`.
class ModalAnswerer {
public:
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString informativeText = {};
    };

    explicit ModalAnswerer(std::function<void(QWidget*)> respond) : answer(std::move(respond)) {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] { look(); });
        poll.start();
    }

    // Presses one button of every message box.
    static ModalAnswerer pressing(QMessageBox::StandardButton button) {
        return ModalAnswerer([button](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(button)->click();
        });
    }

    QList<Seen> seen;

private:
    void look() {
        QWidget* modal = QApplication::activeModalWidget();
        // Every modal once: a dialog is active again for a moment after a box it opened
        // closes, and a busy machine may poll just then.
        if (!modal || handled.contains(modal))
            return;
        handled.append(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.append({box->windowTitle(), box->text(), box->standardButtons(), box->icon(),
                         box->informativeText()});
        else
            seen.append({modal->windowTitle(), {}, {}, QMessageBox::NoIcon});
        // Answered from a timer of its own: an answer can open the next dialog, whose
        // event loop must find the poll free to run again.
        QTimer::singleShot(0, modal, [this, modal] { answer(modal); });
    }

    std::function<void(QWidget*)> answer;
    QTimer poll;
    QList<QPointer<QWidget>> handled;
};

// The window's circuit as the file holds it.
inline std::string circuitText(const TVexaChild& window) {
    std::string text;
    window.circuit().writeText(text);
    return text;
}

// A SWITCH feeding a NOT feeding a LIGHT, as its file holds it.
inline constexpr const char* kChain = "5 20 40\n0 0\n2 100 40\n1 0\n6 180 40\n2 0\n";

inline void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}
