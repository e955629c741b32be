/*
 * Gives Qt the application's names, defines the options and reads the file arguments back.
 * asksOnlyForText sets up a parser of its own through addOptions, so it judges the arguments by
 * the same options as any other parser set up that way.
 */
#include "CommandLine.h"

#include "SystemPath.h"
#include "resources/Version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>

void describeApplication() {
    // The settings live in $XDG_CONFIG_HOME/torvane/torvane.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("torvane"));
    QCoreApplication::setApplicationName(QStringLiteral("torvane"));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(kTorvaneVersion));
    // Lets the desktop match the windows to the menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("torvane"));
}

void addOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Digital logic circuit simulator"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "FILE.cir"),
        QCoreApplication::translate("CommandLine",
                                    "Circuit files, each opened in a window of its own."),
        QCoreApplication::translate("CommandLine", "[FILE.cir...]"));
}

QStringList circuitFiles(const QCommandLineParser& parser, const QDir& currentFolder) {
    QStringList files;
    for (const QString& name : parser.positionalArguments())
        files.append(systemPath(name, currentFolder));
    return files;
}

bool asksOnlyForText(const QStringList& arguments) {
    QCommandLineParser parser;
    addOptions(parser);
    // parse() returns false on an unknown option, where process() would end the program.
    // "--version" alone gives true; "--help a.cir" gives false because of the file, and so does a
    // mistyped option. The first argument is taken as the program's name.
    return parser.parse(arguments) && parser.positionalArguments().isEmpty() &&
           (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")));
}
