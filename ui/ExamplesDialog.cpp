/*
 * Lists the examples of a folder and gives the circuit file of the chosen one. The rows are added
 * in the order of the examples, so a row number is also the index that finds the path.
 */
#include "ExamplesDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ExamplesDialog::ExamplesDialog(QWidget* parent, const QString& folder)
    : QDialog(parent), examples(examplesIn(folder)), choices(new QListWidget(this)) {
    setWindowTitle(tr("Examples"));
    for (const Example& example : examples)
        choices->addItem(example.title + QStringLiteral(" \u2014 ") + example.description);
    // Open then has an answer from the start; in an empty list the current row stays -1.
    choices->setCurrentRow(0);
    // A lesson is one line of text however long: wrapped to the list's width, not cut off.
    choices->setWordWrap(true);
    choices->setResizeMode(QListView::Adjust);
    choices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Open)->setEnabled(!examples.isEmpty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Activating a row accepts the dialog just as Open does.
    connect(choices, &QListWidget::itemActivated, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(examples.isEmpty()
                       ? tr("No examples were found in %1.").arg(folder)
                       : tr("Each opens as a new, untitled circuit; Save asks where to put it."),
                   this));
    layout->addWidget(choices);
    layout->addWidget(buttons);
    resize(760, 420);
}

QString ExamplesDialog::chosenPath() const {
    const int row = choices->currentRow();
    // The answer follows the current row even after Cancel, so a caller must check the dialog's
    // result first.
    return row < 0 || row >= examples.size() ? QString() : examples[row].path;
}
