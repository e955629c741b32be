#pragma once

#include "platform/Geometry.h"
#include "platform/TIcon.h"

#include <cstdint>
#include <functional>
#include <string_view>

class Circuit;
class Primitive;
class TDC;
class TTextMeasure;

// How elements and circuits look. Each element draws its icon, its label just below the
// icon if it has one, and then the wires into its inputs; a wire belongs to the element it
// feeds and shows the level of the one feeding it. Drawing reads levels and never changes
// them.
void display(const Primitive& element, TDC& dc);
// Every element in circuit order, so that later elements are drawn over earlier ones.
void displayAll(const Circuit& circuit, TDC& dc);

// One thing a circuit's picture is made of, drawn by one call: an element's icon, its
// label or the wire into one of its inputs. A circuit draws its items element by element,
// each element's icon, then its label, then its wires, input one before input two.
struct DrawnItem {
    enum class Part : uint8_t { Icon, Label, Wire1, Wire2 };
    const Primitive* element;
    Part part;
};

// What drawing an item takes, read from its element once: so that it can be drawn without
// the element, later or on another thread. Its box (see itemBox), a label's text, a wire's
// ends (its input pin, then its source's output pin), and its state: the icon shown, or
// the level of the wire's source.
struct ItemShape {
    DrawnItem::Part part;
    IconId icon;
    bool high;
    TPoint from;
    TPoint to;
    TRect box;
    std::string_view text;
};

// How deep an item lies in a picture at the zoom, the deepest drawn first, each layer in
// circuit order. Zoomed out below kLayeredBelow, where an icon is a few pixels and wires
// cross it by the hundred, every wire lies under every icon and label, and the LIGHTs'
// icons over them all, so that every element, and every lit light, shows; from there up
// every item lies in layer 0, in circuit order.
inline constexpr double kLayeredBelow = 0.5;
inline constexpr int kLayers = 3;
int itemLayer(const ItemShape& shape, double zoom);

void displayItem(const DrawnItem& item, TDC& dc);
// The label's text is the element's own: it lasts as long as the element keeps it.
ItemShape shapeOf(const DrawnItem& item, const TTextMeasure& measure);
// The element whose state the item shows: the wire's source, else the item's own.
const Primitive& shownElement(const DrawnItem& item);
// What the shape shows, as shownState gives it for its item.
int shownState(const ItemShape& shape);
void drawShape(const ItemShape& shape, TDC& dc);
// Whether the shape reaches into the area, as forEachItemIn finds items.
bool shapeReaches(const ItemShape& shape, const TRect& area);
// Every item in drawing order.
void forEachItem(const Circuit& circuit, const std::function<void(const DrawnItem&)>& visit);
// What the item shows: its icon, or the level of the wire's source; a label always shows
// the same. An item looks the same as long as this stays the same and the circuit is not
// edited.
int shownState(const DrawnItem& item);
// The box an item covers: its icon's or label's box, or the box of the wire's two ends (a
// pen widens it by half its width).
TRect itemBox(const DrawnItem& item, const TTextMeasure& measure);
// The items that reach into the area, in drawing order. An icon counts with its 32 x 32
// box, a label with its box and a wire as the line between its pins, so the caller widens
// the area by whatever a pen and the rounding to pixels add.
void forEachItemIn(const Circuit& circuit, const TRect& area, const TTextMeasure& measure,
                   const std::function<void(const DrawnItem&)>& visit);

// The box a label fills: as high as a line of the font, as wide as its text and a margin
// on either side, centred two pixels below the icon.
TRect labelBox(const Primitive& element, const TTextMeasure& measure);
// The smallest box holding every element's icon and label; empty (all edges 0) for no
// elements.
TRect circuitBounds(const Circuit& circuit, const TTextMeasure& measure);
