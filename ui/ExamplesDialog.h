#pragma once

#include "ExampleCatalogue.h"

#include <QDialog>

class QListWidget;

// Help/Examples: the example circuits, each with its lesson; Open (or a double-click)
// chooses one.
class ExamplesDialog final : public QDialog {
    Q_OBJECT
public:
    explicit ExamplesDialog(QWidget* parent, const QString& folder = examplesFolder());

    QListWidget* list() const { return choices; }
    // The circuit file of the example chosen; empty before one is.
    QString chosenPath() const;

private:
    QList<Example> examples;
    QListWidget* choices;
};
