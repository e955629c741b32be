#pragma once

class QCoreApplication;

// Installs the translations the user's locale asks for (QLocale::system(), which Qt takes
// from LC_ALL, LC_MESSAGES, LANG and LANGUAGE): Qt's own for the standard dialogs and
// buttons, where the system has them, and the program's, compiled in. English, the
// language of the sources, needs neither. Call it before any window is made: the command
// table keeps the texts it was made with.
void installTranslations(QCoreApplication& application);
