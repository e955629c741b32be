#pragma once

#include <QMainWindow>

class QTextBrowser;

// The user guide's first page: installed beside the program (share/torvane/guide), or, for
// a program run where it was built, the one the build made; empty when there is neither.
QString userGuideFile();

// Help > User Guide: the guide's pages in a browser of their own, with Back, Forward and
// Home, beside the circuit windows. Links out of the guide open in the desktop's browser.
class UserGuide final : public QMainWindow {
    Q_OBJECT
public:
    UserGuide(const QString& file, QWidget* parent);

    QTextBrowser* browser() const { return pages; }

private:
    QTextBrowser* pages;
};
