#pragma once

#include "model/Circuit.h"

#include <QString>
#include <vector>

// Parts of circuits on the system clipboard, as the text of a circuit file, so that they
// travel between windows, between running programs and through a text editor.

// The elements with the wires among them; wires from elements outside are left out.
QString fragmentText(const Circuit& circuit, const std::vector<Primitive*>& elements);

// A fragment read for adding to a circuit, or why it cannot be added.
struct Fragment {
    DetachedElements elements; // numbered after the circuit's own, ready for putBack
    QString refusal;           // empty when the fragment can be added
};

// Reads text as elements to append to the circuit, each moved by (offset, offset), or as
// far towards it as the coordinates allow the whole fragment.
// Text that is not a circuit, or would number more elements than a file can, is refused.
Fragment readFragment(const QString& text, const Circuit& circuit, int offset);

void putOnClipboard(const QString& text);
QString clipboardText();
// Whether the clipboard holds text at all; whether it is a circuit shows on pasting.
bool clipboardHasText();
