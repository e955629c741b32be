#include "Globals.h"

StatusLine* statusLine = nullptr;
QToolButton* runstopbutton = nullptr;
