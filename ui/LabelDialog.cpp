/*
 * Builds the label prompt and judges its text at every change. check writes the verdict into the
 * fault label, and problem and accept read it back from there, so that label's text is the
 * dialog's only record of whether the input is valid.
 */
#include "LabelDialog.h"

#include "ModelTexts.h"
#include "model/Label.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

LabelDialog::LabelDialog(QWidget* parent, const QString& current)
    : QDialog(parent), field(new QLineEdit(current, this)), fault(new QLabel(this)) {
    setWindowTitle(tr("Label"));
    auto* prompt = new QLabel(tr("&Label (empty for none):"), this);
    prompt->setBuddy(field);
    field->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &LabelDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &LabelDialog::reject);
    connect(field, &QLineEdit::textChanged, this, &LabelDialog::check);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(field);
    layout->addWidget(fault);
    layout->addWidget(buttons);
    // Room for the longest label, so that the dialog keeps its size while the user types.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(32, QLatin1Char('M'))));
    // The field got its text before textChanged was connected, so the first verdict has to be
    // asked for here.
    check();
}

QString LabelDialog::label() const {
    return field->text().trimmed();
}

QString LabelDialog::problem() const {
    return fault->text();
}

void LabelDialog::accept() {
    if (problem().isEmpty())
        QDialog::accept();
}

void LabelDialog::check() {
    const QString text = label();
    // An empty text skips the rules, as it stands for no label; blanks alone are trimmed to the
    // same.
    QString why =
        text.isEmpty() ? QString() : translatedReason(label_rules::faultReason(text.toStdString()));
    if (!why.isEmpty())
        why[0] = why[0].toUpper();
    fault->setText(why);
    ok->setEnabled(why.isEmpty());
}
