// Copying and pasting parts of circuits through the system clipboard, as circuit file
// text, between windows and from other programs.

#include "model/ElementKinds.h"
#include "tests/support/UiTestSupport.h"
#include "ui/CircuitClipboard.h"
#include "ui/TVexaChild.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

// The windows stand alone, without a main frame. In the expected texts an element is a line with
// its kind and position and a line with the numbers of the elements feeding it, counted from 1,
// with 0 for no wire; a clock has its rate on a line between.
class ClipboardTest : public QObject {
    Q_OBJECT

private slots:
    // Wires from outside the copied part are dropped; the rest travel with it.
    void copyAndPasteBetweenTwoWindows() {
        TVexaChild from(noDialogs());
        Primitive* outside = from.AddElement(pHIGH, TPoint(10, 10));
        Primitive* clock = from.AddElement(pCLOCK, TPoint(10, 100));
        Primitive* gate = from.AddElement(pAND, TPoint(100, 50));
        Primitive* light = from.AddElement(pLIGHT, TPoint(200, 50));
        from.setClockRate(clock, 4);
        from.linkElements(outside, gate, Input::One);
        from.linkElements(clock, gate, Input::Two);
        from.linkElements(gate, light, Input::One);
        // Selected out of order on purpose: the text below still follows the circuit's order,
        // clock, gate, light.
        from.select({light, clock, gate});
        from.copySelection();
        // The elements are numbered anew within the part: the clock was 2 and is 1, the gate was 3
        // and is 2. The gate's first input came from the element left behind, so it becomes 0.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("7 10 100\n4 \n0 0\n0 100 50\n0 1\n6 200 50\n2 0\n"));

        TVexaChild to(noDialogs());
        // An element already in the window makes the pasted numbers move up by one.
        Primitive* own = to.AddElement(pSWITCH, TPoint(5, 5));
        to.paste();
        // Pasted elements land 16 to the right and 16 down, so the clock at 10, 100 comes to 26,
        // 116. Their wires count on from the switch already there: the clock is now 2 and the gate
        // 3.
        QCOMPARE(fileText(to), std::string("5 5 5\n0 0\n"
                                           "7 26 116\n4 \n0 0\n"
                                           "0 116 66\n0 2\n"
                                           "6 216 66\n3 0\n"));
        // The selection is just the pasted part, ready to be moved as one.
        QCOMPARE(to.selection().size(), 3);
        QVERIFY(!to.selection().contains(own));
        QCOMPARE(to.undoStack().undoText(), QStringLiteral("Paste"));

        // And back, into the window it came from: one command, numbered after the rest.
        to.selectAll();
        // Now all four elements are on the clipboard, the switch first.
        to.copySelection();
        const std::string before = fileText(from);
        from.paste();
        QCOMPARE(from.circuit().size(), std::size_t(8));
        QCOMPARE(from.circuit().at(4)->getID(), pSWITCH);
        // Four old elements and four new ones: the pasted switch is at index 4, the clock at 5,
        // the gate at 6 and the light at 7, so the light must be fed by the new gate and not by
        // the old one.
        QCOMPARE(from.circuit().at(7)->getLink1(), from.circuit().at(6));
        // A single undo takes back all four elements with their wires.
        from.undo();
        QCOMPARE(fileText(from), before);
    }

    void pasteRefusesTextThatIsNoCircuit_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << "hello world";
        QTest::newRow("nothing") << "";
        QTest::newRow("white space") << " \n\t ";
        // The first two lines alone would be a good circuit, so this shows that no part of a
        // refused text is pasted.
        QTest::newRow("a circuit with words after it") << "3 10 10\n0 0\nsee above\n";
        QTest::newRow("an unknown kind") << "12 0 0\n0 0\n";
        QTest::newRow("a number beyond 16 bits") << "3 99999 0\n0 0\n";
        QTest::newRow("a fraction") << "3 1.5 0\n0 0\n";
    }

    void pasteRefusesTextThatIsNoCircuit() {
        QFETCH(QString, text);
        TVexaChild window(noDialogs());
        // Gives the window an element, a selection and an undo history, so that a refused paste
        // that touched any of them would show.
        Primitive* gate = window.AddElement(pAND, TPoint(40, 40));
        window.select({gate});
        const std::string before = fileText(window);
        const int commands = window.undoStack().count();

        // The reason comes back as text; an empty string means that the paste went through.
        const QString refusal = window.pasteText(text);
        QVERIFY(refusal.startsWith("The clipboard does not hold a circuit."));
        QCOMPARE(fileText(window), before);
        QCOMPARE(window.undoStack().count(), commands);
        QVERIFY(window.selection().contains(gate));
    }

    void pasteFromTheMenuShowsTheRefusal() {
        TVexaChild window(noDialogs());
        QGuiApplication::clipboard()->setText("not a circuit");
        // Made before paste, which does not return until its message box is answered.
        ModalAnswerer answer = ModalAnswerer::pressing(QMessageBox::Ok);
        window.paste();
        QCOMPARE(answer.seen.size(), 1);
        QCOMPARE(answer.seen[0].caption, QStringLiteral("Paste"));
        QCOMPARE(answer.seen[0].text,
                 QStringLiteral("The clipboard does not hold a circuit.\nLine 1: not a number"));
        QVERIFY(window.circuit().empty());
    }

    // A file numbers at most 32767 elements; a paste that would pass that adds nothing.
    void pasteStopsAtTheLargestCircuitAFileCanNumber() {
        QTemporaryDir folder;
        // The window is filled by loading a file, which leaves it unmodified; the check after the
        // refused paste relies on that.
        const std::string path = folder.filePath("big.cir").toStdString();
        {
            std::string text;
            for (int i = 0; i < 32765; ++i)
                text += "3 0 0\n0 0\n";
            // Closed at the end of this block, so the whole text is on disk before the window
            // loads it.
            QFile file(QString::fromStdString(path));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.data(), qint64(text.size()));
        }
        TVexaChild window(noDialogs());
        QVERIFY(window.loadFile(QString::fromStdString(path)).ok());
        // Three elements of ten characters each. 32765 + 3 is 32768, one too many.
        const QString three = QStringLiteral("3 0 0\n0 0\n3 0 0\n0 0\n3 0 0\n0 0\n");
        QCOMPARE(window.pasteText(three),
                 QStringLiteral("Pasting 3 elements would make 32768 in all; a file can number "
                                "at most 32767."));
        QCOMPARE(window.circuit().size(), std::size_t(32765));
        QVERIFY(!window.isModified());
        // The first 20 characters are two whole elements, which bring the circuit to exactly
        // 32767: the limit itself is allowed.
        QCOMPARE(window.pasteText(three.left(20)), QString());
        QCOMPARE(window.circuit().size(), std::size_t(32767));
    }

    void duplicateAddsACopyBesideTheSelectionAndKeepsTheClipboard() {
        TVexaChild window(noDialogs());
        Primitive* sw = window.AddElement(pSWITCH, TPoint(0, 0));
        Primitive* light = window.AddElement(pLIGHT, TPoint(50, 0));
        window.linkElements(sw, light, Input::One);
        // Text that is no circuit, so a duplicate that went by way of the clipboard would both
        // fail and lose it.
        QGuiApplication::clipboard()->setText("kept");
        window.select({sw, light});
        window.duplicateSelection();
        // The copies are elements 3 and 4, and the copied light is fed by 3, the new switch, not
        // by the original.
        QCOMPARE(fileText(window),
                 std::string("5 0 0\n0 0\n6 50 0\n1 0\n5 16 16\n0 0\n6 66 16\n3 0\n"));
        QCOMPARE(window.selection().size(), 2);
        QVERIFY(!window.selection().contains(sw));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void cutCopiesThenDeletesAsOneCommand() {
        TVexaChild window(noDialogs());
        Primitive* sw = window.AddElement(pSWITCH, TPoint(0, 0));
        Primitive* light = window.AddElement(pLIGHT, TPoint(50, 0));
        window.linkElements(sw, light, Input::One);
        window.select({sw});
        window.cutSelection();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("5 0 0\n0 0\n"));
        // With the switch gone the light becomes element 1, and its input falls back to 0 rather
        // than naming an element that no longer exists.
        QCOMPARE(fileText(window), std::string("6 50 0\n0 0\n"));
        QVERIFY(window.selection().isEmpty());
        // One undo restores the switch in its old first place, and the light's wire with it.
        window.undo();
        QCOMPARE(fileText(window), std::string("5 0 0\n0 0\n6 50 0\n1 0\n"));
    }
};

QTEST_MAIN(ClipboardTest)
#include "ClipboardTest.moc"
