#include "MainFrame.h"

#include <QApplication>

// The program opens no file named on its command line; Qt reads its own options there.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MainFrame frame;
    frame.show();
    return app.exec();
}
