// Labels in a circuit window: set, changed and removed through the dialog as one edit
// each, drawn below their icons at every zoom without being redrawn by steps, counted in
// the view's range, carried by the clipboard and shown in pictures.
#define QTEST_QPA_MOUSE_HANDLING

#include "draw/Display.h"
#include "model/ElementKinds.h"
#include "model/Simulation.h"
#include "resources/CommandIds.h"
#include "tests/support/EditedWindow.h"
#include "ui/CircuitPicture.h"
#include "ui/LabelDialog.h"
#include "ui/MainFrame.h"
#include "ui/TVexaClient.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Labels are driven as a user would, through menu and key events on real windows, or set directly
// with setLabel, and the outcome is read from the model's text, the undo stack and the drawn
// pixels. The label dialog is modal, so the code that answers it has to be in place before the
// menu item or key that opens it; LabelAnswer does this, with openLabelDialog telling it when the
// dialog is up. For drawing, labelOnViewport turns the model's label box into viewport pixels and
// pixelsUnlike counts what is inked there.
QWidget* openLabelDialog() {
    return qobject_cast<LabelDialog*>(QApplication::activeModalWidget());
}

// Types the text into the label dialog when it opens and presses Return; returns what the
// dialog showed selected when it opened.
struct LabelAnswer {
    // Create it before the action that opens the dialog, and keep it alive until that action
    // returns: the callback holds this object's address and writes its results here.
    LabelAnswer(const QString& typed)
        : dialog(openLabelDialog, [this, typed](QWidget& widget) {
              // The cast holds because openLabelDialog returns null for a modal widget of another
              // class.
              QLineEdit* field = static_cast<LabelDialog&>(widget).textField();
              // Read before clear(), which would drop the selection.
              selectedWhenOpened = field->selectedText();
              // Waiting runs the event loop until the focus arrives or the wait times out. The
              // outcome is stored, not checked here, so that a test that cares about focus can
              // check it.
              fieldHadFocus = QTest::qWaitFor([field] { return field->hasFocus(); });
              // Typing alone would replace the selected text, but an empty answer types nothing;
              // without this the old label would stay and could not be removed.
              field->clear();
              QTest::keyClicks(field, typed);
              QTest::keyClick(field, Qt::Key_Return);
          }) {}
    QString selectedWhenOpened;
    bool fieldHadFocus = false;
    // Declared last so that the two results its callback writes are initialised before it and
    // destroyed after it.
    WhenShown dialog;
};

// The label is UTF-8 in a string_view, which need not end in a null, so its length is passed
// along.
QString labelOf(const Primitive* element) {
    const std::string_view label = element->getLabel();
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

// The label's box on the window's viewport.
QRect labelOnViewport(const TVexaChild& window, const Primitive& element) {
    // The box is in circuit coordinates and its right and bottom lie just outside it, while a
    // QRect made of two corners includes both. Hence the pixel taken off: at 100%, a box from 10
    // to 50 becomes pixels 10 to 49, 40 wide.
    const TRect box = labelBox(element, window.view().labelStyle());
    return QRect(window.view().toViewport(TPoint::fromInts(box.left, box.top)),
                 window.view().toViewport(TPoint::fromInts(box.right, box.bottom)) - QPoint(1, 1));
}

// The area must lie inside the picture, as the pixels are read without a bounds check. Shades at
// the edges of letters count as well as full ink.
int pixelsUnlike(const QImage& picture, const QRect& area, QRgb background) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside it, so both loops include
    // them.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += picture.pixel(x, y) != background;
    return count;
}

} // namespace

class LabelTest : public QObject {
    Q_OBJECT

private slots:
    // Rows given here are global: Qt Test runs each test function once per row, combined with the
    // function's own rows. The four zooms below therefore make eight runs.
    void initTestCase_data() {
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("view at the origin") << QPoint(0, 0);
        QTest::newRow("view scrolled") << QPoint(-120, 75);
    }

    // Through the element's menu: set, change and remove, each one edit named Label, each
    // undone and redone, the dialog opening with the current label selected.
    void setChangeAndRemoveThroughTheElementMenu() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* sw = w.add(pSWITCH, 100, 80);
        // Makes the state after the Add the unmodified one, so undoing just the three labels must
        // bring the window back to it.
        w.window.undoStack().setClean();
        const auto labelThroughMenu = [&](const QString& typed) {
            // A fresh answer for each call, set up before the menu opens the dialog. By the time
            // chooseFromMenu returns the dialog has been answered, so the selection can be
            // returned.
            LabelAnswer answer(typed);
            w.chooseFromMenu(EditedWindow::on(sw, 5, 5), "Label...");
            return answer.selectedWhenOpened;
        };

        // Nothing was selected because there was no label yet; QCOMPARE takes a null and an empty
        // QString as equal.
        QCOMPARE(labelThroughMenu("A in"), QString());
        QCOMPARE(labelOf(sw), QStringLiteral("A in"));
        QVERIFY(w.window.isModified());
        QCOMPARE(w.window.undoStack().undoText(), QStringLiteral("Label"));
        QCOMPARE(labelThroughMenu("Carry"), QStringLiteral("A in"));
        QCOMPARE(labelOf(sw), QStringLiteral("Carry"));
        QCOMPARE(labelThroughMenu(""), QStringLiteral("Carry"));
        QCOMPARE(labelOf(sw), QString());
        QCOMPARE(w.window.undoStack().count(), 4); // the Add, then three labels

        w.window.undo();
        QCOMPARE(labelOf(sw), QStringLiteral("Carry"));
        w.window.undo();
        QCOMPARE(labelOf(sw), QStringLiteral("A in"));
        w.window.undo();
        QCOMPARE(labelOf(sw), QString());
        QVERIFY(!w.window.isModified());
        // Two of the three label edits are redone, so the removal stays undone and the label is
        // the second one typed.
        w.window.redo();
        w.window.redo();
        QCOMPARE(labelOf(sw), QStringLiteral("Carry"));
        QVERIFY(w.window.isModified());
    }

    // The same text again, and Cancel, are no edits.
    void theSameTextOrCancelChangesNothing() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* light = w.add(pLIGHT, 100, 80);
        w.window.setLabel(light, QStringLiteral("Sum"));
        w.setUpDone();
        // Counted after the set-up, so the edit that set the label first is not taken for one made
        // by the dialog.
        const int edits = w.window.undoStack().count();
        {
            // This answer and the cancelling one below wait for the same dialog, so each has its
            // own scope and the first is gone before the second is made.
            LabelAnswer answer(QStringLiteral("Sum"));
            w.chooseFromMenu(EditedWindow::on(light, 5, 5), "Label...");
        }
        {
            WhenShown cancel(openLabelDialog, [](QWidget& widget) {
                // The x is typed over the selected text, so a Cancel that still applied the field
                // would leave the label "x" and fail the comparison below.
                QTest::keyClicks(static_cast<LabelDialog&>(widget).textField(), "x");
                QTest::keyClick(&widget, Qt::Key_Escape);
            });
            w.chooseFromMenu(EditedWindow::on(light, 5, 5), "Label...");
            // Without this check a dialog that never opened would pass too, since the label would
            // be unchanged then as well.
            QVERIFY(cancel.happened());
        }
        QCOMPARE(labelOf(light), QStringLiteral("Sum"));
        QCOMPARE(w.window.undoStack().count(), edits);
        QVERIFY(!w.edited());
    }

    // F2 is Edit/Label, which works on exactly one selected element.
    void f2LabelsTheOneSelectedElement() {
        MainFrame frame;
        frame.show();
        // A shortcut works only in an active window, so the frame is exposed and the child given
        // the focus before any key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        TVexaChild* window = frame.client()->InitChild();
        window->setFocus();
        QTRY_VERIFY(window->hasFocus());
        Primitive* a = window->AddElement(pAND, TPoint(50, 50));
        Primitive* b = window->AddElement(pOR, TPoint(150, 50));
        QAction* label = frame.action(CM_EDITLABEL);
        QVERIFY(!label->isEnabled());
        // Two selected elements must disable the command just as no single selection does; only
        // the next select leaves one.
        window->select({a, b});
        QVERIFY(!label->isEnabled());
        window->select({b});
        QVERIFY(label->isEnabled());
        {
            LabelAnswer answer(QStringLiteral("Gate 2"));
            // The key goes to the viewport, where the user's focus would be, and has to reach the
            // frame's action from there.
            QTest::keyClick(window->viewport(), Qt::Key_F2);
            QVERIFY(answer.dialog.happened());
            QVERIFY(answer.fieldHadFocus);
        }
        QCOMPARE(labelOf(b), QStringLiteral("Gate 2"));
        QCOMPARE(labelOf(a), QString());
        QCOMPARE(frame.action(CM_EDITUNDO)->text(), QStringLiteral("&Undo Label"));
    }

    // Text that cannot be a label is refused in the dialog, with the reason; spaces at
    // the ends are dropped rather than refused.
    void theDialogTakesOnlyWhatCanBeALabel_data() {
        // The columns are the text put in the field, what label() must return for it, and a part
        // of the expected message, empty where the text is accepted.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a label") << "Carry out"
                                 << "Carry out"
                                 << "";
        QTest::newRow("32 characters") << QString(32, 'x') << QString(32, 'x') << "";
        // The limit counts characters, not bytes: these 32 take three bytes each in UTF-8, 96 in
        // all, and are accepted.
        QTest::newRow("32 letters beyond Latin")
            << QString(32, QChar(0x548C)) << QString(32, QChar(0x548C)) << "";
        QTest::newRow("spaces around") << "  Sum "
                                       << "Sum"
                                       << "";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "";
        QTest::newRow("spaces only") << "   "
                                     << ""
                                     << "";
        // One over the limit. The text is refused but not cut: label() still returns all 33
        // characters.
        QTest::newRow("33 characters")
            << QString(33, 'x') << QString(33, 'x') << "The label is longer than 32 characters";
        QTest::newRow("a line separator")
            << QStringLiteral("A\u2028B") << QStringLiteral("A\u2028B") << "control";
    }

    void theDialogTakesOnlyWhatCanBeALabel() {
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, problem);
        LabelDialog dialog(nullptr, QStringLiteral("Old"));
        QCOMPARE(dialog.textField()->selectedText(), QStringLiteral("Old"));
        dialog.textField()->setText(typed);
        QCOMPARE(dialog.label(), label);
        QPushButton* ok = nullptr;
        // Found by its text with contains(), so that a mnemonic's '&' in front of OK does not
        // matter.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            ok = button->text().contains("OK") ? button : ok;
        QVERIFY(ok);
        QCOMPARE(ok->isEnabled(), problem.isEmpty());
        QVERIFY(problem.isEmpty() ? dialog.problem().isEmpty()
                                  : dialog.problem().contains(problem));
        // Shown with show() and not exec(), which would block here until the dialog closed.
        dialog.show();
        QTest::keyClick(dialog.textField(), Qt::Key_Return);
        QCOMPARE(dialog.isVisible(), !problem.isEmpty());
        // Rejected is also the result of a dialog that has not been closed, so for a refused text
        // the check above, that it is still visible, is what shows Return did nothing.
        QCOMPARE(dialog.result(), problem.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
    }

    // Drawn below the icon at every zoom; removing it leaves the background there.
    void aLabelIsDrawnBelowItsIconAtEveryZoom_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("25%") << 0.25;
        QTest::newRow("100%") << 1.0;
        QTest::newRow("250%") << 2.5;
        QTest::newRow("400%") << 4.0;
    }

    void aLabelIsDrawnBelowItsIconAtEveryZoom() {
        QFETCH(double, zoom);
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* gate = w.add(pAND, 20, 20);
        w.window.view().setZoom(zoom);
        // Aims to place the gate 100 pixels from the left and 10 from the top at any zoom, leaving
        // room for a label wider than its icon. At 400% the gate's corner scales to (80, 80), so
        // the scroll position is (-20, 70).
        w.window.view().scrollTo(
            w.window.view().transform().scaled(TRect(gate->getPosition(), TSize{1, 1})).topLeft() -
            QPoint(100, 10));
        w.window.setLabel(gate, QStringLiteral("WWWW"));
        const QRect box = labelOnViewport(w.window, *gate);
        // The icon is 32 circuit pixels tall, and one pixel is allowed for rounding: at 250% the
        // label must start at least 79 pixels below the gate's top.
        QVERIFY(box.top() >= w.window.view().toViewport(gate->getPosition()).y() + 32 * zoom - 1);
        QVERIFY(w.window.view().picture().rect().contains(box));
        // At least a twentieth of the box must differ from the background, so a few stray pixels
        // do not pass for text: a box of 40 x 12 needs 24.
        const int inked = pixelsUnlike(w.window.view().picture(), box, w.background());
        QVERIFY2(inked >= box.width() * box.height() / 20, qPrintable(QString::number(inked)));
        w.window.setLabel(gate, QString());
        // Uses the box measured while the label was there; one pixel left behind is enough to
        // fail.
        QCOMPARE(pixelsUnlike(w.window.view().picture(), box, w.background()), 0);
    }

    // A step redraws what changed, the icon of a light whose label stays as it was.
    void aStepRedrawsNoLabel() {
        Simulation simulation;
        // A clock, and a light that takes its first input from element 1, the clock. The file
        // counts elements from 1, so the label of element 2 belongs to circuit.at(1) below.
        QVERIFY(simulation.readText("7 0 0\n1 \n0 0\n6 100 100\n1 0\nlabels\n2 Lamp\n").ok());
        const Circuit& circuit = simulation.circuit();
        const QFont font;
        CircuitPicture picture;
        picture.resize(QSize(300, 300), Qt::white, font);
        const ViewTransform view(1.0, QPoint(0, 0));
        picture.repaint(circuit, view);
        picture.drawOver(circuit, view); // the view kept still: the pixels are mapped next
        picture.drawOver(circuit, view);
        const TRect box = labelBox(*circuit.at(1), picture.labelStyle());
        // At zoom 1 with no scroll, circuit coordinates are picture pixels, so the box can be
        // compared with the area drawOver returns.
        const QRect label(box.left, box.top, box.Width(), box.Height());
        int redrawn = 0;
        for (int step = 0; step < 30; ++step) {
            simulation.step();
            const QRect changed = picture.drawOver(circuit, view);
            QVERIFY(!changed.intersects(label));
            redrawn += !changed.isEmpty();
        }
        // Also proves that something was redrawn at all; otherwise the check in the loop would
        // pass on empty areas. A light redrawn in a later step than its clock would raise the
        // count.
        QCOMPARE(redrawn, 3); // the clock changes every ten steps
    }

    // The scroll range reaches a label's edges, and Fit circuit shows the whole label.
    void theScrollRangeAndFitCoverLabels() {
        EditedWindow w;
        QVERIFY(w.exposed);
        Primitive* gate = w.window.AddElement(pAND, TPoint(3000, 3000));
        w.window.setLabel(gate, QString(32, 'W'));
        const TRect box = labelBox(*gate, w.window.view().labelStyle());
        // The icon ends at 3000 + 32, so the label must stick out past it; otherwise the scroll
        // range could match without counting the label.
        QVERIFY(box.right > 3032);
        QCOMPARE(w.window.horizontalScrollBar()->maximum(), box.right);
        QCOMPARE(w.window.verticalScrollBar()->maximum(), box.bottom);

        w.window.fitCircuit();
        const QRect shown = labelOnViewport(w.window, *gate);
        QVERIFY2(w.view()->rect().contains(shown), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                                  .arg(shown.left())
                                                                  .arg(shown.top())
                                                                  .arg(shown.right())
                                                                  .arg(shown.bottom())));
        // Fitting must not zoom out further than needed. The label is the widest thing in the
        // circuit, so it has to fill more than nine tenths of the view's width.
        QVERIFY(shown.width() > w.view()->width() * 9 / 10);
    }

    // Copy and Paste carry labels from one window to another, renumbered with the part;
    // Duplicate carries them too.
    void theClipboardCarriesLabelsBetweenWindows() {
        TVexaChild from(noDialogs());
        Primitive* a = from.AddElement(pSWITCH, TPoint(10, 10));
        Primitive* b = from.AddElement(pSWITCH, TPoint(10, 60));
        Primitive* sum = from.AddElement(pLIGHT, TPoint(100, 40));
        from.linkElements(b, sum, Input::One);
        from.setLabel(a, QStringLiteral("A"));
        from.setLabel(sum, QStringLiteral("\u00dcbertrag"));
        // Selected in reverse, yet copied in the circuit's order.
        from.select({sum, b});
        from.copySelection();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("5 10 60\n0 0\n6 100 40\n1 0\nlabels\n2 \u00dcbertrag\n"));

        TVexaChild to(noDialogs());
        // An element already here shifts the numbers of what is pasted, so a link or label pasted
        // without renumbering would show.
        to.setLabel(to.AddElement(pHIGH, TPoint(0, 0)), QStringLiteral("Vcc"));
        to.paste();
        QCOMPARE(fileText(to), std::string("3 0 0\n0 0\n5 26 76\n0 0\n6 116 56\n2 0\n"
                                           "labels\n1 Vcc\n3 \xC3\x9C"
                                           "bertrag\n"));
        // One undo takes back both parts with their link and label, so a paste is a single edit.
        to.undo();
        QCOMPARE(fileText(to), std::string("3 0 0\n0 0\nlabels\n1 Vcc\n"));

        from.select({a});
        from.duplicateSelection();
        QCOMPARE(from.circuit().size(), std::size_t(4));
        QCOMPARE(labelOf(from.circuit().at(3)), QStringLiteral("A"));
    }

    // Pictures hold labels: the PNG is tall enough for them and has their text's pixels,
    // the SVG the text itself.
    void picturesShowLabels() {
        QTemporaryDir folder;
        auto chooser = noDialogs();
        TVexaChild window(chooser);
        Primitive* gate = window.AddElement(pAND, TPoint(0, 0));
        window.setLabel(gate, QStringLiteral("Carry"));
        const TRect box = labelBox(*gate, window.view().labelStyle());
        // One answer for each of the two exports below, in this order; the file name's ending
        // tells the format.
        chooser->pictureAnswers << folder.filePath("c.png") << folder.filePath("c.svg");
        QVERIFY(window.exportPicture());
        const QImage png(folder.filePath("c.png"));
        QCOMPARE(png.height(), box.bottom);
        // A label wider than its icon can reach left of 0, and the picture starts at whichever is
        // further left. A box from -4 to 36 gives a width of 40, and one inside the icon's width
        // gives 32.
        QCOMPARE(png.width(), std::max(32, box.right) - std::min(0, box.left));
        // The label's box moves right by the same overhang: with a left edge of -4 it starts at 0
        // in the picture.
        const QRect inPicture(box.left - std::min(0, box.left), box.top, box.Width(), box.Height());
        QVERIFY(pixelsUnlike(png, inPicture, qRgb(255, 255, 255)) > 10);

        QVERIFY(window.exportPicture());
        QFile svg(folder.filePath("c.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        // The label must be the content of a text element, not letters turned into outlines.
        QVERIFY(svg.readAll().contains(">Carry<"));
    }
};

QTEST_MAIN(LabelTest)
#include "LabelTest.moc"
