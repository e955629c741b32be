#pragma once

#include <QList>
#include <QString>

// One example circuit shipped with the program: its title and one-line lesson (the first
// line of its vector file, "# Title: lesson"), and the circuit file.
struct Example {
    QString title;
    QString description;
    QString path;
};

// The folder of the examples: installed beside the program (share/torvane/examples), or,
// for a program run where it was built, the source tree's.
QString examplesFolder();

// The examples in the folder, by file name; an example without its vector file is left out.
QList<Example> examplesIn(const QString& folder);
