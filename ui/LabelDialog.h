#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Asks for an element's label: one line of text, the current label selected so that typing
// replaces it, an empty text to remove it. OK takes only text that can be a label; what is
// wrong with any other is said beneath it.
class LabelDialog final : public QDialog {
    Q_OBJECT

public:
    LabelDialog(QWidget* parent, const QString& current);

    // The text as it would be set: without white space at either end.
    QString label() const;
    // Why the text cannot be a label, empty while it can.
    QString problem() const;
    QLineEdit* textField() const { return field; }
    // Closes the dialog only while the text can be a label.
    void accept() override;

private:
    void check();

    QLineEdit* field;
    QLabel* fault;
    QPushButton* ok;
};
