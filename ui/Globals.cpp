/*
 * Defines the shared status bar pointer, null until it is set.
 */
#include "Globals.h"

StatusLine* statusLine = nullptr;
