#include "LabelDialog.h"

#include "model/Label.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cctype>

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
    std::string why = text.isEmpty() ? std::string() : label_rules::fault(text.toStdString());
    if (!why.empty())
        why[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(why[0])));
    fault->setText(QString::fromStdString(why));
    ok->setEnabled(why.empty());
}
