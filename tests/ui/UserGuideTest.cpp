// Help > User Guide: F1 opens the guide the build made, every link and picture in it
// resolves, and it names every command of the menus and every option of torvane-sim, so
// that a command or option added or renamed without the guide learning it fails here.

#include "ui/UserGuide.h"
#include "cli/SimOptions.h"
#include "model/ElementKinds.h"
#include "resources/CommandIds.h"
#include "ui/Commands.h"
#include "ui/MainFrame.h"
#include "ui/TVexaChild.h"
#include "ui/TVexaClient.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

namespace {

QList<UserGuide*> openGuides() {
    QList<UserGuide*> guides;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* guide = qobject_cast<UserGuide*>(widget); guide && guide->isVisible())
            guides << guide;
    }
    return guides;
}

// A menu item's text as the guide writes it: "Save &as" is "Save as", "XNOR (&E)" is XNOR.
QString plainItemText(QString text) {
    static const QRegularExpression mnemonicInBrackets(QStringLiteral("\\s*\\(&.\\)"));
    return text.remove(mnemonicInBrackets).remove(QLatin1Char('&'));
}

// Every fragment of the document, as its text format says: links, anchors and pictures.
template <class Visit> void forEachFragment(const QTextDocument& document, Visit visit) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it)
            visit(it.fragment());
    }
}

} // namespace

class UserGuideTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        frame = std::make_unique<MainFrame>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }
    void cleanup() {
        qDeleteAll(openGuides());
        frame.reset();
    }

    // F1 from a circuit window opens the guide's first page; again, it raises the same
    // window rather than opening a second one.
    void f1OpensTheGuide() {
        TVexaChild* window = frame->client()->InitChild();
        window->setFocus();
        QTRY_VERIFY(window->hasFocus());
        QVERIFY(openGuides().isEmpty());
        QTest::keyClick(window->viewport(), Qt::Key_F1);
        QTRY_COMPARE(openGuides().size(), 1);
        UserGuide* guide = openGuides().first();
        QVERIFY(!userGuideFile().isEmpty());
        QCOMPARE(guide->browser()->source(), QUrl::fromLocalFile(userGuideFile()));
        QCOMPARE(guide->browser()->documentTitle(), QStringLiteral("Torvane User Guide"));
        QVERIFY(guide->browser()->toPlainText().contains(QStringLiteral("Your first circuit")));

        frame->activateWindow();
        window->setFocus();
        QTest::keyClick(window->viewport(), Qt::Key_F1);
        QCOMPARE(openGuides(), QList<UserGuide*>{guide});
    }

    // Closing the guide gives the keys back to the active circuit window, as a dialog does:
    // the arrows move its selection at once.
    void closingTheGuideGivesTheKeysBack() {
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        TVexaChild* window = frame->client()->InitChild();
        window->AddElement(pAND, TPoint(40, 40));
        frame->action(CM_HELPUSERGUIDE)->trigger();
        QTRY_COMPARE(openGuides().size(), 1);
        UserGuide* guide = openGuides().first();
        guide->activateWindow();
        QTRY_VERIFY(guide->isActiveWindow());
        guide->close();
        QTRY_VERIFY(QApplication::focusWidget() &&
                    (QApplication::focusWidget() == window ||
                     window->isAncestorOf(QApplication::focusWidget())));
        window->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(window->circuit().at(0)->getPosition(), TPoint(41, 40));
    }

    // Escape or the Close key closes the guide, even where no title bar offers a button.
    void theKeysCloseTheGuide_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Close") << QKeySequence(QKeySequence::Close);
    }
    void theKeysCloseTheGuide() {
        QFETCH(QKeySequence, key);
        frame->action(CM_HELPUSERGUIDE)->trigger();
        QTRY_COMPARE(openGuides().size(), 1);
        UserGuide* guide = openGuides().first();
        guide->activateWindow();
        QTRY_VERIFY(guide->isActiveWindow());
        guide->browser()->setFocus();
        QTest::keySequence(guide->browser(), key);
        QTRY_VERIFY(openGuides().isEmpty());
    }

    // Every link goes to an anchor of the page or to a file that exists, and every picture
    // loads as an image through the browser itself.
    void everyLinkAndPictureResolves() {
        frame->action(CM_HELPUSERGUIDE)->trigger();
        QTRY_COMPARE(openGuides().size(), 1);
        QTextBrowser* browser = openGuides().first()->browser();
        QSet<QString> anchors;
        QStringList links;
        QStringList pictures;
        forEachFragment(*browser->document(), [&](const QTextFragment& fragment) {
            const QTextCharFormat format = fragment.charFormat();
            for (const QString& name : format.anchorNames())
                anchors.insert(name);
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links << format.anchorHref();
            if (format.isImageFormat())
                pictures << format.toImageFormat().name();
        });
        QVERIFY(links.size() >= 10);
        QVERIFY(pictures.size() >= 5);
        for (const QString& link : links) {
            if (link.startsWith(QLatin1Char('#'))) {
                QVERIFY2(anchors.contains(link.mid(1)), qPrintable(link));
            } else {
                const QUrl target = browser->source().resolved(QUrl(link));
                QVERIFY2(QFileInfo(target.toLocalFile()).isFile(), qPrintable(link));
            }
        }
        for (const QString& picture : pictures) {
            const QVariant loaded =
                browser->loadResource(QTextDocument::ImageResource, QUrl(picture));
            QImage image;
            QVERIFY2(image.loadFromData(loaded.toByteArray()), qPrintable(picture));
            QVERIFY(image.width() > 40 && image.height() > 20);
        }
    }

    // Each menu, submenu and command by the text its menu shows.
    void theGuideNamesEveryMenuCommand() {
        frame->action(CM_HELPUSERGUIDE)->trigger();
        QTRY_COMPARE(openGuides().size(), 1);
        const QString guide = openGuides().first()->browser()->toPlainText();
        QStringList missing;
        for (const Command& command : commands()) {
            for (const QString& text :
                 {plainItemText(popupTitle(command.popup)), plainItemText(command.submenu),
                  plainItemText(command.text)}) {
                if (!text.isEmpty() && !guide.contains(text) && !missing.contains(text))
                    missing << text;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    // Each option of torvane-sim's usage text, with the word that follows it where it takes
    // one ("--steps N").
    void theGuideDescribesEveryTorvaneSimOption() {
        frame->action(CM_HELPUSERGUIDE)->trigger();
        QTRY_COMPARE(openGuides().size(), 1);
        const QString guide = openGuides().first()->browser()->toPlainText();
        static const QRegularExpression option(QStringLiteral("\\[(-[-a-z]+( [^\\]]+)?)\\]"));
        QStringList options;
        for (const QRegularExpressionMatch& match :
             option.globalMatch(QString::fromLatin1(kSimUsage)))
            options << match.captured(1);
        QVERIFY(options.size() >= 8);
        for (const QString& usage : options)
            QVERIFY2(guide.contains(usage), qPrintable(usage));
        for (const QString& mode :
             {QStringLiteral("--truth-table"), QStringLiteral("--test VECTORS")})
            QVERIFY2(guide.contains(mode), qPrintable(mode));
    }

private:
    std::unique_ptr<MainFrame> frame;
};

QTEST_MAIN(UserGuideTest)
#include "UserGuideTest.moc"
