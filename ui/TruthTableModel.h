#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

// A truth table as the window shows it, kept as the text torvane-sim prints (a header
// line, then one line per row), which is also what Copy as text gives. Every row line has
// the same length, so a cell is found from its row and column alone.
class TruthTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The table's text, and how many of its columns are inputs.
    void setTable(std::string text, int inputColumns);
    const std::string& text() const { return table; }
    // The same table as comma-separated values: a line of names, then the rows.
    QString csv() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    char cell(int row, int column) const;

    std::string table;
    std::vector<QString> names;
    int inputs = 0;
    std::size_t headerLength = 0, lineLength = 0;
};
