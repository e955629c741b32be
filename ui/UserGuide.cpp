/*
 * Finds the guide's first page and shows it in a window with its own navigation. The text browser
 * keeps the history of pages; the tool bar's actions call its slots, and Back and Forward follow
 * its signals.
 */
#include "UserGuide.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

QString userGuideFile() {
    const QString installed = QCoreApplication::applicationDirPath() +
                              QStringLiteral("/../share/torvane/guide/index.html");
    for (const QString& file : {installed, QStringLiteral(TORVANE_BUILT_GUIDE)}) {
        // The installed copy is tried first; canonicalFilePath takes the .. out of its path and
        // resolves links.
        if (QFileInfo(file).isFile())
            return QFileInfo(file).canonicalFilePath();
    }
    return {};
}

UserGuide::UserGuide(const QString& file, QWidget* parent)
    : QMainWindow(parent, Qt::Window), pages(new QTextBrowser(this)) {
    setWindowTitle(tr("Torvane User Guide"));
    // The window deletes itself when closed, so it must be made with new, and a plain pointer kept
    // to it dangles afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    pages->setOpenExternalLinks(true);
    pages->setSource(QUrl::fromLocalFile(file));
    setCentralWidget(pages);

    QToolBar* navigation = addToolBar(tr("Navigation"));
    navigation->setMovable(false);
    QAction* back = navigation->addAction(tr("Back"), pages, &QTextBrowser::backward);
    QAction* forward = navigation->addAction(tr("Forward"), pages, &QTextBrowser::forward);
    navigation->addAction(tr("Contents"), pages, &QTextBrowser::home);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    // With no history at the start both are off; the signals connected below switch them from then
    // on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(pages, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(pages, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // A window of its own, so it closes from the keys as a dialog does, also where the
    // desktop draws no title bar to click.
    for (const QKeySequence& key :
         {QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)})
        new QShortcut(key, this, this, &QWidget::close);
    resize(760, 640);
}
