/*
 * Serves a truth table to a view straight out of its text, without splitting the rows into cells.
 * setTable measures the header and the fixed line length, and cell turns a row and column into an
 * offset from those numbers; data and csv read their values through it. Until setTable has run,
 * the model has no rows and no columns.
 */
#include "TruthTableModel.h"

#include <QColor>
#include <QStringList>

namespace {

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    // A quote inside a quoted field is written twice: A"B becomes "A""B".
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

void TruthTableModel::setTable(std::string text, int inputColumns) {
    beginResetModel();
    table = std::move(text);
    inputs = inputColumns;
    // Counts the line break too, so the first row starts at this index.
    headerLength = table.find('\n') + 1;
    names.clear();
    for (const QString& word :
         QString::fromUtf8(table.data(), static_cast<qsizetype>(headerLength - 1))
             .split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word != QLatin1String("|"))
            names.push_back(word);
    }
    // Each value and the bar take two characters, the line break one more.
    lineLength = 2 * names.size() + 2;
    endResetModel();
}

char TruthTableModel::cell(int row, int column) const {
    // The bar after the inputs pushes each output two characters on. With the header A B | X and
    // the row 0 1 | 1, a line is 8 characters with its break, and column 2 is at 2 * 2 + 2 = 6,
    // the last 1.
    const std::size_t offset = 2 * static_cast<std::size_t>(column) + (column < inputs ? 0 : 2);
    return table[headerLength + static_cast<std::size_t>(row) * lineLength + offset];
}

QString TruthTableModel::csv() const {
    QStringList header;
    for (const QString& name : names)
        header.append(csvField(name));
    QString text = header.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (int row = 0; row < rowCount(); ++row) {
        for (int column = 0; column < columnCount(); ++column) {
            text += QLatin1Char(cell(row, column));
            text += column + 1 < columnCount() ? QLatin1Char(',') : QLatin1Char('\n');
        }
    }
    return text;
}

int TruthTableModel::rowCount(const QModelIndex& parent) const {
    // Before setTable lineLength is 0, so an empty table must return here, ahead of the division.
    if (parent.isValid() || table.empty())
        return 0;
    return static_cast<int>((table.size() - headerLength) / lineLength);
}

int TruthTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(names.size());
}

QVariant TruthTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const char value = cell(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return QString(QLatin1Char(value));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::BackgroundRole:
        if (value == '~')
            return QColor(255, 205, 120);
        return index.column() < inputs ? QVariant(QColor(235, 235, 235)) : QVariant();
    case Qt::ToolTipRole:
        return value == '~' ? tr("Does not settle: it keeps changing") : QVariant();
    default:
        return {};
    }
}

QVariant TruthTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows are numbered from 0, where Qt's default header starts at 1.
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section) : QVariant();
    if (section < 0 || static_cast<std::size_t>(section) >= names.size())
        return {};
    if (role == Qt::DisplayRole)
        return names[static_cast<std::size_t>(section)];
    if (role == Qt::ToolTipRole)
        return section < inputs ? tr("Input (SWITCH)") : tr("Output (LIGHT)");
    return {};
}
