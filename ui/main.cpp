#include "CommandLine.h"
#include "MainFrame.h"
#include "Pictures.h"
#include "TVexaClient.h"
#include "TerminationSignals.h"
#include "Translations.h"
#include "platform/ProcessGuards.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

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
    // process() prints the help or the version, in the user's language, and ends the
    // program.
    if (asksOnlyForText(argumentList(argc, argv))) {
        QCoreApplication textOnly(argc, argv);
        installTranslations(textOnly);
        QCommandLineParser parser;
        addOptions(parser);
        parser.process(textOnly);
    }
    QApplication app(argc, argv);
    installTranslations(app);
    QApplication::setWindowIcon(applicationIcon());
    QCommandLineParser parser;
    addOptions(parser);
    parser.process(app);
    MainFrame frame;
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::arrived, [&frame](int signal) {
        frame.client()->keepRecoveryCopies();
        TerminationSignals::endBy(signal);
    });
    frame.show();
    const QStringList files = circuitFiles(parser, QDir::current());
    // Once the main window is up: the circuits left unsaved last time first.
    QTimer::singleShot(0, &frame, [&frame, files] {
        frame.client()->offerRecovery();
        frame.openFiles(files);
    });
    return app.exec();
}
