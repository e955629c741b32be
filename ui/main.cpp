#include "CommandLine.h"
#include "MainFrame.h"
#include "Pictures.h"
#include "platform/ProcessGuards.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

namespace {

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace

int main(int argc, char** argv) {
    // Before Qt opens anything: a save must not land on a closed standard descriptor, nor
    // a signal end the program with unsaved circuits.
    if (!ensureStandardDescriptorsOpen())
        return 1;
    ignoreWriteSignals();
    describeApplication();
    QCommandLineParser parser;
    addOptions(parser);
    // process() prints the help or the version and ends the program.
    if (asksOnlyForText(argumentList(argc, argv))) {
        QCoreApplication textOnly(argc, argv);
        parser.process(textOnly);
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(applicationIcon());
    parser.process(app);
    MainFrame frame;
    frame.show();
    frame.openFiles(circuitFiles(parser, QDir::current()));
    return app.exec();
}
