#pragma once

#include <QStatusBar>

class QLabel;

// The status bar: the last status text on the left, CAPS and NUM on the right. Hints are
// shown as temporary messages over the text, which shows again when the hint ends.
class StatusLine final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    ~StatusLine() override;

    void SetText(const QString& text);
    QString text() const;
    bool capsShown() const;
    bool numShown() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followKeyboardLocks();

    QLabel* textArea;
    QLabel* capsIndicator;
    QLabel* numIndicator;
};
