// File/Export Verilog: the active window's circuit as a module, written as a save writes.

#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// A file that is missing or cannot be opened gives a null string, which compares equal to an empty
// one, so tests look for definite text or ask for existence separately.
QString fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// The file dialog is replaced by a ScriptedFileChooser: names queued in verilogAnswers are what
// the user picks, and verilogSuggestions records each name offered.
class ExportVerilogTest : public QObject {
    Q_OBJECT

private slots:
    // The menu writes the active window's circuit, not another's, under the name chosen,
    // and offers the circuit file's name beside it first.
    void menuCommandExportsTheActiveWindow() {
        QTemporaryDir folder;
        writeFile(folder.filePath("chain.cir"), kChain);
        auto chooser = std::make_shared<ScriptedFileChooser>();
        MainFrame frame;
        frame.client()->setFileChooser(chooser);
        frame.show();
        // A second circuit with a HIGH element is open behind the loaded one, so exporting the
        // wrong window would put HIGH into the module.
        frame.client()->InitChild()->AddElement(pHIGH, TPoint(0, 0));
        QVERIFY(frame.client()->openFile(folder.filePath("chain.cir")));
        QCOMPARE(frame.client()->activeChild()->FileName(), folder.filePath("chain.cir"));

        chooser->verilogAnswers << folder.filePath("chosen.v");
        frame.action(CM_EXPORTVERILOG)->trigger();
        QCOMPARE(chooser->verilogSuggestions, QStringList({folder.filePath("chain.v")}));
        const QString module = fileText(folder.filePath("chosen.v"));
        // The module is named after the chosen file, not the circuit: chosen.v gives "module
        // chosen (" although chain.v was suggested.
        QVERIFY2(module.contains("module chosen ("), qPrintable(module));
        QVERIFY2(module.contains("input wire SWITCH_1, // element 1, SWITCH"), qPrintable(module));
        QVERIFY2(module.contains("wire NOT_2_next = ~SWITCH_1;"), qPrintable(module));
        QVERIFY(!module.contains("HIGH"));
    }

    void cancellingWritesNothing() {
        QTemporaryDir folder;
        auto chooser = std::make_shared<ScriptedFileChooser>();
        TVexaChild window(chooser);
        window.AddElement(pLOW, TPoint(0, 0));
        // No answer is queued, which stands for the user cancelling the dialog.
        QVERIFY(!window.exportVerilog());
        QCOMPARE(chooser->verilogSuggestions, QStringList({"Untitled.v"}));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }

    // A target the save path refuses is reported, and keeps what it held; so is an empty
    // circuit, which has no module.
    void refusalsAreShownAndLeaveTheFile() {
        QTemporaryDir folder;
        const QString kept = folder.filePath("kept.v");
        writeFile(kept, "kept");
        // Without write permission the target refuses the export, yet stays readable for the check
        // at the end.
        QFile::setPermissions(kept, QFile::ReadOwner);
        auto chooser = std::make_shared<ScriptedFileChooser>();
        TVexaChild window(chooser);
        window.show();
        // This must exist before the first export, since a modal message box would otherwise wait
        // for a user.
        ModalAnswerer user = ModalAnswerer::pressing(QMessageBox::Ok);
        chooser->verilogAnswers << kept;
        QVERIFY(!window.exportVerilog());
        chooser->verilogAnswers << folder.filePath("empty.v");
        // Adding an element and deleting it again leaves a circuit emptied by editing.
        window.AddElement(pLOW, TPoint(0, 0));
        window.selectAll();
        window.deleteSelection();
        QVERIFY(!window.exportVerilog());
        // One box is expected for each refused export, in the order of the calls.
        QCOMPARE(user.seen.size(), 2);
        QCOMPARE(user.seen[0].caption, QStringLiteral("Error!"));
        QVERIFY2(user.seen[0].text.startsWith(kept + ": "), qPrintable(user.seen[0].text));
        QVERIFY2(user.seen[1].text.contains("no elements"), qPrintable(user.seen[1].text));
        // This also fails if the file was removed, as fileText would then give an empty string.
        QCOMPARE(fileText(kept), QStringLiteral("kept"));
        QVERIFY(!QFile::exists(folder.filePath("empty.v")));
    }
};

QTEST_MAIN(ExportVerilogTest)
#include "ExportVerilogTest.moc"
