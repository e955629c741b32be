#pragma once

class QToolButton;
class StatusLine;

// The main window's status bar, through which the circuit commands report; null while
// there is no main window.
extern StatusLine* statusLine;
// The Run/Stop button of the tool bar.
extern QToolButton* runstopbutton;
