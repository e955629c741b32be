#include "MainFrame.h"
#include "platform/ProcessGuards.h"

#include <QApplication>

// The program opens no file named on its command line; Qt reads its own options there.
int main(int argc, char** argv) {
    // Before Qt opens anything: a save must not land on a closed standard descriptor, nor
    // a signal end the program with unsaved circuits.
    if (!ensureStandardDescriptorsOpen())
        return 1;
    ignoreWriteSignals();
    QApplication app(argc, argv);
    MainFrame frame;
    frame.show();
    return app.exec();
}
