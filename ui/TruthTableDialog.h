#pragma once

#include "TruthTableModel.h"

#include <QDialog>
#include <QTimer>
#include <atomic>
#include <cstdint>
#include <string>

class BackgroundJob;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

// Circuit > Truth Table...: the table of a circuit as a file of its text would open,
// computed in the background with a progress bar and Cancel, then shown with `~` cells
// marked and copied as text (as torvane-sim prints it) or as CSV.
class TruthTableDialog final : public QDialog {
    Q_OBJECT
public:
    // Tables of more inputs are for torvane-sim: 16 inputs are already 65536 rows.
    static constexpr std::size_t kMostInputs = 16;

    // `circuitText` is the circuit as its file holds it.
    TruthTableDialog(std::string circuitText, const QString& title, QWidget* parent);
    ~TruthTableDialog() override;

    const TruthTableModel& table() const { return model; }
    bool isComputing() const { return computing; }
    void cancel();
    void copyAsText() const;
    void copyAsCsv() const;

signals:
    // The table is shown, or its computation ended by Cancel.
    void computed();

private:
    void compute(const std::string& circuitText, const std::atomic<bool>& stop);
    void showProgress();
    void finish();

    TruthTableModel model;
    QLabel* status;
    QProgressBar* progress;
    QPushButton* cancelButton;
    QPushButton* copyTextButton;
    QPushButton* copyCsvButton;
    QTableView* view;
    QTimer progressPoll;
    // Written by the computation, read here once it finished (progress: while it runs).
    std::atomic<uint64_t> batchesDone{0};
    std::atomic<uint64_t> batchCount{1};
    std::string result;
    int inputCount = 0;
    bool computing = true;
    BackgroundJob* job;
};
