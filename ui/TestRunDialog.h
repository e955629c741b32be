#pragma once

#include "model/TestVectors.h"
#include "model/VectorRunner.h"

#include <QDialog>
#include <string>

class BackgroundJob;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

// Circuit > Run Tests...: a vector file run in the background on a copy of a circuit (as
// a file of its text would open), listing each row's line, pass or fail, expected and
// actual outputs, and a summary line. The circuit window is not touched.
class TestRunDialog final : public QDialog {
    Q_OBJECT
public:
    TestRunDialog(std::string circuitText, TestVectors vectors, const QString& vectorsName,
                  const QString& title, QWidget* parent);
    ~TestRunDialog() override;

    bool isRunning() const { return running; }
    const QTableWidget& rows() const { return *list; }
    QString summary() const;
    void cancel();

signals:
    // The rows are listed, all or those run until Cancel.
    void finished();

private:
    void run(const std::string& circuitText, const std::atomic<bool>& stop);
    void showOutcome();
    void addRow(const RowOutcome& row);
    QString levels(const std::string& values) const;

    const TestVectors vectors;
    const QString vectorsName;
    CircuitTestRun outcome; // written by the run, read once it finished
    QLabel* status;
    QProgressBar* busy;
    QPushButton* cancelButton;
    QTableWidget* list;
    bool running = true;
    BackgroundJob* job;
};
