/*
 * Checks that entries appended through the popup wrapper become enabled QMenu actions in the same
 * order, and that each command number can be read back from its action, while other actions yield
 * none.
 */
#include "ui/QtPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QTest>

class QtPopupMenuTest : public QObject {
    Q_OBJECT

private slots:
    void entriesBecomeActionsInOrderWithTheirCommands();
    void actionsNotMadeHereCarryNoCommand();
};

void QtPopupMenuTest::entriesBecomeActionsInOrderWithTheirCommands() {
    QMenu menu;
    QtPopupMenu popup(menu);
    popup.AppendMenu(1005, "Delete Gate");
    popup.AppendMenu(1009, "Remove Bottom Link");

    const QList<QAction*> actions = menu.actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QString("Delete Gate"));
    QCOMPARE(QtPopupMenu::commandOf(actions[0]), std::optional<uint16_t>(1005));
    QCOMPARE(actions[1]->text(), QString("Remove Bottom Link"));
    QCOMPARE(QtPopupMenu::commandOf(actions[1]), std::optional<uint16_t>(1009));
    QVERIFY(actions[1]->isEnabled());
}

void QtPopupMenuTest::actionsNotMadeHereCarryNoCommand() {
    QMenu menu;
    QAction* plain = menu.addAction("plain");
    QAction* numbered = menu.addAction("numbered");
    // QVariant would readily convert this text to the number 1005, so the lookup has to go by the
    // type of the stored data and not by whether it converts.
    numbered->setData(QString("1005"));
    QCOMPARE(QtPopupMenu::commandOf(nullptr), std::nullopt);
    QCOMPARE(QtPopupMenu::commandOf(plain), std::nullopt);
    QCOMPARE(QtPopupMenu::commandOf(numbered), std::nullopt);
}

QTEST_MAIN(QtPopupMenuTest)
#include "QtPopupMenuTest.moc"
