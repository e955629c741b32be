/*
 * Runs a set of test vectors through a background job and lists the outcome in a table. The
 * constructor builds the widgets and starts the job, whose function, run, fills outcome from a
 * simulation read from the circuit's text. When the job reports that it finished, showOutcome
 * turns outcome into rows and a summary line and then emits finished. Until then outcome belongs
 * to the job, so the widgets take nothing from it.
 */
#include "TestRunDialog.h"

#include "BackgroundJob.h"
#include "ModelTexts.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TestRunDialog::TestRunDialog(std::string circuitText, TestVectors testVectors,
                             const QString& vectorsFileName, const QString& title, QWidget* parent)
    : QDialog(parent), vectors(std::move(testVectors)), vectorsName(vectorsFileName),
      status(new QLabel(tr("Running %1...").arg(vectorsFileName), this)),
      busy(new QProgressBar(this)), cancelButton(new QPushButton(tr("Cancel"))),
      list(new QTableWidget(0, 4, this)),
      job(new BackgroundJob(
          [this, text = std::move(circuitText)](const std::atomic<bool>& stop) { run(text, stop); },
          this)) {
    setWindowTitle(tr("Tests - %1").arg(title));
    busy->setRange(0, 0);
    list->setHorizontalHeaderLabels({tr("Line"), tr("Result"), tr("Expected"), tr("Actual")});
    list->horizontalHeader()->setStretchLastSection(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(cancelButton, QDialogButtonBox::ActionRole);
    // The Close button has the reject role, so its click arrives as rejected. Closing also deletes
    // the dialog when the caller set WA_DeleteOnClose, as CmRunTests does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    connect(cancelButton, &QPushButton::clicked, this, &TestRunDialog::cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(busy);
    layout->addWidget(list);
    layout->addWidget(buttons);
    resize(640, 420);
    connect(job, &BackgroundJob::finished, this, &TestRunDialog::showOutcome);
    // Started last, so that the widgets and the connection to showOutcome exist before the job can
    // finish.
    job->start();
}

TestRunDialog::~TestRunDialog() {
    // Deleted here and not left to the QObject parent, which would delete it only after vectors
    // and outcome, which the job's function uses, were destroyed.
    delete job;
}

// On the job's thread, on a circuit of its own.
void TestRunDialog::run(const std::string& circuitText, const std::atomic<bool>& stop) {
    Simulation simulation;
    if (!simulation.readText(circuitText).ok())
        return;
    outcome = runTestVectors(vectors, simulation, &stop);
}

void TestRunDialog::cancel() {
    // Only asks the job to stop; the table and the summary still wait for showOutcome.
    job->stop();
}

QString TestRunDialog::summary() const {
    return status->text();
}

// "NAME=V" for each output the values give (an unchecked one, x, left out).
QString TestRunDialog::levels(const std::string& values) const {
    // Position o in values belongs to outputNames[o]: with outputs S and C, "10" gives "S=1 C=0"
    // and "1x" gives "S=1".
    QStringList shown;
    for (std::size_t o = 0; o < values.size(); ++o) {
        if (values[o] != 'x')
            shown.append(QString::fromStdString(vectors.outputNames[o]) + QLatin1Char('=') +
                         QLatin1Char(values[o]));
    }
    return shown.join(QLatin1Char(' '));
}

void TestRunDialog::addRow(const RowOutcome& row) {
    const int at = list->rowCount();
    list->insertRow(at);
    // A row that did not pass counts as a plain failure only if the circuit settled; otherwise its
    // text says that it did not.
    const QString result = row.passed()  ? tr("pass")
                           : row.settled ? tr("fail")
                                         : tr("fail: does not settle");
    const QString cells[] = {QString::number(row.line), result, levels(row.expected),
                             levels(row.actual)};
    for (int column = 0; column < 4; ++column) {
        auto* item = new QTableWidgetItem(cells[column]);
        if (!row.passed())
            item->setBackground(QColor(255, 205, 190));
        list->setItem(at, column, item);
    }
}

void TestRunDialog::showOutcome() {
    // Cleared before finished is emitted, so that a receiver asking isRunning gets false.
    running = false;
    busy->hide();
    cancelButton->setEnabled(false);
    for (const RowOutcome& row : outcome.rows)
        addRow(row);
    list->resizeColumnsToContents();
    // A problem is reported against the header line of the vector file, as in "adder.txt:3: " and
    // the reason; the counts are then left out.
    const QString where = vectorsName + QLatin1Char(':') + QString::number(vectors.headerLine);
    if (!outcome.problem.empty())
        status->setText(where + QStringLiteral(": ") + translatedReason(outcome.problemReason));
    else
        status->setText(tr("%1 passed, %2 failed%3")
                            .arg(outcome.passed())
                            .arg(outcome.failed())
                            .arg(job->stopped() ? tr(" (cancelled)") : QString()));
    emit finished();
}
