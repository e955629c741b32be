#pragma once

class Circuit;
class Primitive;
class TDC;

// How elements and circuits look. Each element draws its icon and then the wires into its
// inputs; a wire belongs to the element it feeds and shows the level of the one feeding it.
// Drawing reads levels and never changes them.
void display(const Primitive& element, TDC& dc);
// Every element in circuit order, so that later elements are drawn over earlier ones.
void displayAll(const Circuit& circuit, TDC& dc);
