// The window in the language of the locale it is started in: each run of this test sets
// LANG as a user would (see CMakeLists.txt) and names the checks for that language.

#include "model/Circuit.h"
#include "model/ElementKinds.h"
#include "ui/Commands.h"
#include "ui/MainFrame.h"
#include "ui/ModelTexts.h"
#include "ui/Translations.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds the main frame once, after the translations are installed, and compares the texts it
// shows with those expected for the language. Each test first checks the system's language, so a
// run under the wrong locale stops there instead of failing on some text. Menu titles, status tips
// and button texts are read from live actions and widgets, and file errors come from circuits that
// really fail to read, load or save. To find letters used twice, collectClashes walks the menus
// and asks mnemonic for the letter of each item.
QStringList titles(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts << action->text();
    return texts;
}

// The letter Alt chooses an item by: the one after a single '&'.
std::optional<QChar> mnemonic(const QString& text) {
    // Stops one short of the end, so text[i + 1] exists and a trailing '&' counts as no mnemonic.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // Lower case, because Alt does not tell the cases apart: "&Datei" and "&datei" would
        // clash.
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toLower();
        // "&&" shows a plain '&', so both characters are passed over: "Save && &Quit" gives q.
        ++i;
    }
    return std::nullopt;
}

// "Menu: A for X and Y" for every letter two items of one menu share, submenus included.
void collectClashes(const QString& where, const QList<QAction*>& items, QStringList& clashes) {
    QMultiHash<QChar, QString> byLetter;
    for (QAction* item : items) {
        if (item->isSeparator())
            continue;
        // Items without a mnemonic are left out, so they cannot clash with each other.
        if (const auto letter = mnemonic(item->text()))
            byLetter.insert(*letter, item->text());
        // The recursive call starts its own table: the same letter in a menu and in its submenu is
        // no clash, as just one of them is chosen from at a time.
        if (item->menu())
            collectClashes(item->text(), item->menu()->actions(), clashes);
    }
    // Goes by unique letters, so one shared by three items is reported once with all three and not
    // three times.
    for (const QChar letter : byLetter.uniqueKeys()) {
        if (byLetter.count(letter) > 1)
            clashes << where + QStringLiteral(": ") + letter + QStringLiteral(" for ") +
                           QStringList(byLetter.values(letter)).join(QStringLiteral(", "));
    }
}

} // namespace

// The frame is shared by the tests, which only read from it. QTEST_MAIN makes the application
// before this object, so the frame is destroyed while the application still exists.
class LocaleTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFrame> frame;

private slots:
    void initTestCase() {
        // Has to come before the frame is made: a text is translated when it is looked up, so
        // menus built earlier would keep their source texts.
        installTranslations(*QCoreApplication::instance());
        frame = std::make_unique<MainFrame>();
    }

    void germanLocaleShowsGermanMenus() {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        QCOMPARE(titles(frame->menuBar()->actions()),
                 (QStringList{"&Datei", "&Bearbeiten", "&Schaltung", "Hin&zufügen", "&Ansicht",
                              "&Fenster", "&Hilfe"}));
        QCOMPARE(frame->action(CM_FILESAVE)->text(), QStringLiteral("&Speichern"));
        QCOMPARE(frame->action(CM_FILESAVE)->statusTip(),
                 QStringLiteral("Die Datei im aktiven Fenster speichern"));
    }

    void noTwoItemsOfAGermanMenuShareAMnemonic() {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        QStringList clashes;
        collectClashes(QStringLiteral("menu bar"), frame->menuBar()->actions(), clashes);
        // The list of clashes doubles as the failure message, one line for each.
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QLatin1Char('\n'))));
    }

    // The model's texts reach the window translated: every kind's Add item and hint.
    void kindTextsAreGerman() {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        for (const ElementKind& kind : elementKinds()) {
            const QString hint = QString::fromUtf8(kind.add.hint.data(), kind.add.hint.size());
            // A text without a translation comes back unchanged, so it must differ from its
            // source. The comparison below alone would pass if both sides were untranslated.
            QVERIFY2(translatedKindText(kind.add.hint) != hint, qPrintable(hint));
            QCOMPARE(frame->action(kind.add.id)->statusTip(), translatedKindText(kind.add.hint));
        }
        QCOMPARE(translatedMenuText("Change Switch"), QStringLiteral("Schalter umlegen"));
    }

    // What the file reader says is wrong, with its numbers in place.
    void fileReasonsAreGerman() {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        Circuit circuit;
        // No element has the kind 99. It stands in the first line, hence the ":1:" after the file
        // name.
        const FileResult kind = circuit.readText("99 0 0\n0 0\n");
        QCOMPARE(describedFailure(kind, QStringLiteral("a.cir")),
                 QStringLiteral("a.cir:1: unbekannte Elementart 99"));
        // Two elements whose labels come in the order 2, 1; both numbers must appear in the German
        // sentence.
        const FileResult order = circuit.readText("5 0 0\n0 0\n5 0 0\n0 0\nlabels\n2 b\n1 a\n");
        // The temporary folder exists on any system, so loading from it and saving over it fail
        // for being a folder, not for a missing path.
        const FileResult folder = circuit.load(QDir::tempPath().toStdString());
        QCOMPARE(translatedReasonOf(folder),
                 QStringLiteral("ein Ordner kann nicht gelesen werden"));
        const FileResult savedOverFolder = circuit.save(QDir::tempPath().toStdString());
        QCOMPARE(translatedReasonOf(savedOverFolder),
                 QStringLiteral("ein Ordner kann nicht ersetzt werden"));
        QCOMPARE(translatedReasonOf(order),
                 QStringLiteral("Element 1 ist nach Element 2 beschriftet: Beschriftungen stehen "
                                "in der Reihenfolge der Elemente"));
    }

    // Qt's own texts too, from the system's Qt translations.
    void standardButtonsAreGerman() {
        QCOMPARE(QLocale::system().language(), QLocale::German);
        QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
    }

    // English needs no translation, and none is installed: every item is its source text.
    void englishLocaleShowsTheSourceTexts() {
        // Any language but German will do, so the check also holds where the locale is plain C.
        QCOMPARE(QLocale::system().language() == QLocale::German, false);
        QCOMPARE(titles(frame->menuBar()->actions()),
                 (QStringList{"&File", "&Edit", "&Circuit", "&Add", "&View", "&Window", "&Help"}));
        for (const Command& command : commands()) {
            QCOMPARE(frame->action(command.id)->text(), command.text);
            QCOMPARE(frame->action(command.id)->statusTip(), command.hint);
        }
        QCOMPARE(frame->action(CM_ADDHIGH)->statusTip(), QStringLiteral("Add new HIGH primitve"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // Three ways to be refused: an unknown kind, a label line with two spaces after its
        // number, and text where a number belongs. With no translation installed, the window's
        // wording must equal the model's own.
        for (const char* text : {"99 0 0\n0 0\n", "5 0 0\n0 0\nlabels\n1  a\n", "x"}) {
            Circuit circuit;
            const FileResult refused = circuit.readText(text);
            QVERIFY(!refused.ok());
            QCOMPARE(describedFailure(refused, QStringLiteral("a.cir")),
                     QString::fromStdString(refused.describe("a.cir")));
        }
    }
};

QTEST_MAIN(LocaleTest)
#include "LocaleTest.moc"
