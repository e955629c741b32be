#pragma once

#include <QStatusBar>
#include <cstdint>
#include <optional>

class QLabel;

// The status bar: the last status text on the left; the active circuit's step counter,
// CAPS and NUM on the right. Hints are shown as temporary messages over the text, which
// shows again when the hint ends.
class StatusLine final : public QStatusBar {
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);
    ~StatusLine() override;

    void SetText(const QString& text);
    QString text() const;
    // The steps of the active circuit; nothing while there is none.
    void showStepCount(std::optional<uint64_t> steps);
    QString stepCountText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followKeyboardLocks();

    QLabel* textArea;
    QLabel* stepCounter;
    QLabel* capsIndicator;
    QLabel* numIndicator;
};
