#pragma once

#include <QStringList>

class QCommandLineParser;
class QDir;

// The program's names, version and desktop entry, as the command line, the settings and
// the window system see them. Needs no application object.
void describeApplication();

// The options and arguments torvane understands.
void addOptions(QCommandLineParser& parser);

// The circuit files the parsed command line names, as absolute paths that lead where the
// system would go (systemPath): a relative name is taken from currentFolder.
QStringList circuitFiles(const QCommandLineParser& parser, const QDir& currentFolder);

// Whether the arguments ask for the help or the version text and nothing else: those
// need no display, so they can be answered before the window system is opened.
bool asksOnlyForText(const QStringList& arguments);
