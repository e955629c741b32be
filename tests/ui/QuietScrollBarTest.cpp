// A quiet scroll bar repaints when what it shows changes, and only then: a range that grows
// by less than a pixel of the slider leaves it be, a slider that moves, or one that reaches
// or leaves an end (the arrows' look), repaints it.

#include "ui/QuietScrollBar.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

namespace {

class PaintCount final : public QObject {
public:
    explicit PaintCount(QWidget& watched) { watched.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

} // namespace

class QuietScrollBarTest : public QObject {
    Q_OBJECT
private slots:
    void repaintsOnlyWhatShows_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("repaints");
        // From a range of 100,000 at its end, a page of 20,000, on a bar 200 pixels long.
        QTest::newRow("range and value grow a little") << 100'010 << 100'010 << false;
        QTest::newRow("range grows a little, value stays") << 100'010 << 100'000 << true;
        QTest::newRow("value leaves the end a little") << 100'000 << 99'990 << true;
        QTest::newRow("slider moves") << 100'000 << 50'000 << true;
        QTest::newRow("range doubles at the end") << 200'000 << 200'000 << true;
        QTest::newRow("nothing changes") << 100'000 << 100'000 << false;
    }
    void repaintsOnlyWhatShows() {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(bool, repaints);
        QuietScrollBar bar(Qt::Horizontal, nullptr);
        bar.resize(200, bar.sizeHint().height());
        bar.setRange(0, 100'000);
        bar.setPageStep(20'000);
        bar.setValue(100'000);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QApplication::processEvents();
        PaintCount count(bar);
        bar.setRange(0, maximum);
        bar.setValue(value);
        // The bar looks at itself once the caller is done, then repaints.
        QTest::qWait(50);
        QCOMPARE(count.paints > 0, repaints);
        QCOMPARE(bar.value(), value);
    }
};

QTEST_MAIN(QuietScrollBarTest)
#include "QuietScrollBarTest.moc"
