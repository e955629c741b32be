#pragma once

// A shown circuit window driven the way a user's mouse drives it, for the editing tests.
// Tests that use it define the global data column "scroll" (the view's scroll offset)
// and define QTEST_QPA_MOUSE_HANDLING, so that a double-click arrives as press, release,
// double-click, release.

#include "tests/support/UiTestSupport.h"
#include "ui/TRateDialog.h"
#include "ui/TVexaChild.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

inline TPoint operator+(TPoint p, QPoint offset) {
    return TPoint::fromInts(p.x + offset.x(), p.y + offset.y());
}

// Acts on a menu or dialog from inside the modal loop that shows it. Whatever the action
// leaves open (a failed check returns early) is closed, so no test can hang.
class WhenShown {
public:
    using Finder = std::function<QWidget*()>;

    WhenShown(Finder find, std::function<void(QWidget&)> act) {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this, find, act] {
            QWidget* shown = find();
            if (!shown || !shown->isVisible())
                return;
            poll.stop();
            seen = true;
            act(*shown);
            if (shown->isVisible())
                shown->close();
        });
        poll.start();
    }
    bool happened() const { return seen; }

private:
    QTimer poll;
    bool seen = false;
};

inline QWidget* openMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

inline QWidget* openRateDialog() {
    return qobject_cast<TRateDialog*>(QApplication::activeModalWidget());
}

inline QStringList entriesOf(QWidget& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->text();
    return texts;
}

inline void click(QWidget& menu, const QString& entry) {
    auto& qmenu = static_cast<QMenu&>(menu);
    for (QAction* action : qmenu.actions()) {
        if (action->text() == entry) {
            QTest::mouseClick(&qmenu, Qt::LeftButton, {}, qmenu.actionGeometry(action).center());
            return;
        }
    }
    QFAIL(qPrintable("no entry " + entry));
}

// A shown circuit window whose view stands at the scroll offset of the current global
// data row; elements are placed relative to that offset so that they are in view.
class EditedWindow {
public:
    EditedWindow() : window(std::make_shared<ScriptedFileChooser>()) {
        QFETCH_GLOBAL(QPoint, scroll);
        window.resize(480, 380);
        window.show();
        exposed = QTest::qWaitForWindowExposed(&window);
        window.horizontalScrollBar()->setValue(scroll.x());
        window.verticalScrollBar()->setValue(scroll.y());
    }

    Primitive* add(primID kind, int dx, int dy) {
        Primitive* element =
            window.AddElement(kind, TPoint::fromInts(dx, dy) + window.view().scrollOffset());
        setUpDone();
        return element;
    }
    void setUpDone() { editsAfterSetUp = window.circuit().changes(); }
    // Whether what the file holds changed since the elements were added.
    bool edited() const { return window.circuit().changes() != editsAfterSetUp; }
    // A point of the element's icon, counted from its top-left corner.
    static TPoint on(const Primitive* element, int dx, int dy) {
        return element->getPosition() + QPoint(dx, dy);
    }
    TPoint inView(int dx, int dy) const {
        return TPoint::fromInts(dx, dy) + window.view().scrollOffset();
    }

    void press(TPoint p) { QTest::mousePress(view(), Qt::LeftButton, {}, onViewport(p)); }
    void release(TPoint p) { QTest::mouseRelease(view(), Qt::LeftButton, {}, onViewport(p)); }
    void move(TPoint p) { QTest::mouseMove(view(), onViewport(p)); }
    void click(TPoint p) { QTest::mouseClick(view(), Qt::LeftButton, {}, onViewport(p)); }
    void doubleClick(TPoint p) { QTest::mouseDClick(view(), Qt::LeftButton, {}, onViewport(p)); }
    void drag(TPoint from, TPoint to) {
        press(from);
        move(to);
        release(to);
    }
    void wire(TPoint from, TPoint to) {
        doubleClick(from);
        move(to);
        doubleClick(to);
    }

    // Right-clicks p, then picks the entry (none: closes the menu with Escape); returns the
    // entries the menu offered, or nothing when no menu came up. The menu opens while the
    // button is down, so it is the menu that sees the button come up, as with a real mouse.
    std::optional<QStringList> chooseFromMenu(TPoint p, const QString& entry) {
        std::optional<QStringList> offered;
        const QPoint pointer = view()->mapToGlobal(onViewport(p));
        WhenShown menu(openMenu, [&](QWidget& shown) {
            offered = entriesOf(shown);
            // X11 puts the menu's corner just beside the pointer; the button comes up there.
            QTest::mouseRelease(&shown, Qt::RightButton, {},
                                shown.mapFromGlobal(pointer) - QPoint(1, 1));
            if (entry.isEmpty())
                QTest::keyClick(&shown, Qt::Key_Escape);
            else
                ::click(shown, entry);
        });
        QTest::mousePress(view(), Qt::RightButton, {}, onViewport(p));
        if (!menu.happened())
            QTest::mouseRelease(view(), Qt::RightButton, {}, onViewport(p));
        return offered;
    }

    QRgb pixel(TPoint p) { return window.view().picture().pixel(onViewport(p)); }
    QRgb background() const {
        return window.viewport()->palette().color(window.viewport()->backgroundRole()).rgb();
    }
    QPoint onViewport(TPoint p) const { return QPoint(p.x, p.y) - window.view().scrollOffset(); }
    QWidget* view() { return window.viewport(); }

    TVexaChild window;
    bool exposed = false;
    uint64_t editsAfterSetUp = 0;
};
