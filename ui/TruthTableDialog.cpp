/*
 * Computes a circuit's truth table in a background job and shows it when the job ends. The
 * constructor builds the widgets and starts the job; compute then works on a Simulation of its own
 * and touches no widget, while a timer on the dialog's thread polls two atomic counters for the
 * progress bar. When the job reports its end, finish moves the text into the model or marks the
 * run as cancelled.
 */
#include "TruthTableDialog.h"

#include "BackgroundJob.h"
#include "model/TruthTable.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
constexpr int kProgressMilliseconds = 50;
}

TruthTableDialog::TruthTableDialog(std::string circuitText, const QString& title, QWidget* parent)
    : QDialog(parent), status(new QLabel(tr("Settling every row..."), this)),
      progress(new QProgressBar(this)), cancelButton(new QPushButton(tr("Cancel"))),
      copyTextButton(new QPushButton(tr("Copy as &Text"))),
      copyCsvButton(new QPushButton(tr("Copy as &CSV"))), view(new QTableView(this)),
      job(new BackgroundJob([this, text = std::move(circuitText)](
                                const std::atomic<bool>& stop) { compute(text, stop); },
                            this)) {
    setWindowTitle(tr("Truth Table - %1").arg(title));
    view->setModel(&model);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 4);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(cancelButton, QDialogButtonBox::ActionRole);
    buttons->addButton(copyTextButton, QDialogButtonBox::ActionRole);
    buttons->addButton(copyCsvButton, QDialogButtonBox::ActionRole);
    copyTextButton->setEnabled(false);
    copyCsvButton->setEnabled(false);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(cancelButton, &QPushButton::clicked, this, &TruthTableDialog::cancel);
    connect(copyTextButton, &QPushButton::clicked, this, &TruthTableDialog::copyAsText);
    connect(copyCsvButton, &QPushButton::clicked, this, &TruthTableDialog::copyAsCsv);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(progress);
    layout->addWidget(view);
    layout->addWidget(buttons);
    resize(560, 480);
    progressPoll.setInterval(kProgressMilliseconds);
    connect(&progressPoll, &QTimer::timeout, this, &TruthTableDialog::showProgress);
    connect(job, &BackgroundJob::finished, this, &TruthTableDialog::finish);
    progressPoll.start();
    // Started last: compute writes members of this dialog, and the finished signal must already be
    // connected.
    job->start();
}

TruthTableDialog::~TruthTableDialog() {
    // The job's function uses this dialog's members, so the job is deleted here while they still
    // exist; left to QObject's deletion of children, it would outlive them.
    delete job;
}

// On the job's thread: a circuit of its own, read from the text as a file is opened.
void TruthTableDialog::compute(const std::string& circuitText, const std::atomic<bool>& stop) {
    Simulation simulation;
    if (!simulation.readText(circuitText).ok())
        return;
    TruthTable table(simulation.circuit());
    inputCount = static_cast<int>(table.inputCount());
    // Set before the first batch, so that the bar gets its real maximum in place of the initial 1.
    batchCount = table.batchCount();
    std::string text = table.header() + '\n';
    // The stop flag is looked at between batches, so a cancel takes effect once the current batch
    // is done; the text then holds only the rows made so far.
    for (uint64_t batch = 0; batch < table.batchCount() && !stop; ++batch) {
        table.settleBatch(batch);
        for (uint64_t row = batch * kRowsPerWord; row < table.batchEnd(batch); ++row)
            table.appendRow(row, text);
        // Counted only after the batch's rows are in the text, so that batchesDone equal to
        // batchCount means a whole table.
        batchesDone = batch + 1;
    }
    result = std::move(text);
}

void TruthTableDialog::showProgress() {
    progress->setMaximum(static_cast<int>(batchCount));
    progress->setValue(static_cast<int>(batchesDone));
}

void TruthTableDialog::cancel() {
    job->stop();
}

void TruthTableDialog::finish() {
    progressPoll.stop();
    computing = false;
    cancelButton->setEnabled(false);
    progress->hide();
    // A stop that arrives after the last batch changes nothing: the counters are equal, the table
    // is whole, and it is shown.
    if (job->stopped() && batchesDone < batchCount) {
        status->setText(tr("Cancelled."));
    } else {
        model.setTable(std::move(result), inputCount);
        status->setText(tr("%1 rows; ~ marks an output that does not settle (it keeps changing).")
                            .arg(model.rowCount()));
        copyTextButton->setEnabled(true);
        copyCsvButton->setEnabled(true);
    }
    emit computed();
}

void TruthTableDialog::copyAsText() const {
    QApplication::clipboard()->setText(QString::fromStdString(model.text()));
}

void TruthTableDialog::copyAsCsv() const {
    QApplication::clipboard()->setText(model.csv());
}
