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
    // The steps of the active circuit, and how many it makes a second while it runs (0
    // for none shown); nothing while there is no circuit.
    void showStepCount(std::optional<uint64_t> steps, double stepsPerSecond = 0);
    QString stepCountText() const;
    // The active circuit's zoom; nothing while there is none.
    void showZoom(std::optional<double> zoom);
    QString zoomText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followKeyboardLocks();

    QLabel* textArea;
    QLabel* stepCounter;
    QLabel* zoomIndicator;
    QLabel* capsIndicator;
    QLabel* numIndicator;
};
