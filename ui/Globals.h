#pragma once

class StatusLine;

// The main window's status bar, through which the circuit commands report; null while
// there is no main window.
extern StatusLine* statusLine;
