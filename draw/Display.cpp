/*
 * Breaks elements into items (icon, label, input wires) and finds, measures and draws them.
 * forEachItemOf sets the drawing order and leaves out empty labels and unconnected inputs, and the
 * walks over items all go through it. To draw, shapeOf gathers an item's data and drawShape paints
 * from that alone. The wire functions follow the link to its source without a null check, so a
 * wire item needs a connected input, as those walks ensure.
 */
#include "Display.h"

#include "Pins.h"
#include "WirePens.h"
#include "model/Circuit.h"
#include "model/ElementKinds.h"
#include "platform/TDC.h"
#include "platform/TTextMeasure.h"

#include <algorithm>

namespace {

constexpr TSize kIconBox{kIconSize, kIconSize};
// Room between a label's text and the sides of its box.
constexpr int kLabelMargin = 2;
// Between the icon and its label's box, room for the selection frame round the icon.
constexpr int kLabelGap = 2;

// Takes every part but Wire1 as input two, so callers rule out icons and labels first. Null for an
// unconnected input.
const Primitive* sourceOf(const DrawnItem& item) {
    return item.part == DrawnItem::Part::Wire1 ? item.element->getLink1()
                                               : item.element->getLink2();
}

TSize pinOf(const DrawnItem& item) {
    return inputPin(kindOf(item.element->getID()).inputs,
                    item.part == DrawnItem::Part::Wire1 ? Input::One : Input::Two);
}

// The wire's ends: its input pin, then the source's output pin.
struct WireEnds {
    TPoint from;
    TPoint to;
};

WireEnds wireEnds(const DrawnItem& item) {
    return {item.element->getPosition() + pinOf(item), sourceOf(item)->getPosition() + kOutputPin};
}

// Right and bottom edges are exclusive, so boxes that only touch, one ending at x = 10 and the
// other starting there, do not overlap.
bool overlaps(const TRect& a, const TRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Which side of the line through the wire a point lies on: the sign of a cross product.
long long side(WireEnds w, long long x, long long y) {
    return (static_cast<long long>(w.to.x) - w.from.x) * (y - w.from.y) -
           (static_cast<long long>(w.to.y) - w.from.y) * (x - w.from.x);
}

// The extra 1 keeps a level or upright wire from having an empty box, since right and bottom are
// exclusive: ends (100, 49) and (32, 16) give 32, 16, 101, 50.
TRect wireBox(WireEnds w) {
    return {std::min(w.from.x, w.to.x), std::min(w.from.y, w.to.y), std::max(w.from.x, w.to.x) + 1,
            std::max(w.from.y, w.to.y) + 1};
}

// The segment meets the area when their boxes overlap and the area's corners do not all
// lie on one side of the segment's line.
bool wireMeets(WireEnds w, const TRect& area) {
    // Needed for the result, not just for speed: the corner test below is about the endless line,
    // so an area past the wire's end could pass it.
    if (!overlaps(wireBox(w), area))
        return false;
    const long long corners[] = {side(w, area.left, area.top), side(w, area.right, area.top),
                                 side(w, area.left, area.bottom), side(w, area.right, area.bottom)};
    // Zero counts for both sides, so a corner exactly on the line is a hit. For a wire from (0, 0)
    // to (10, 10) and the area 6, 0, 9, 3 the corners give -60, -90, -30 and -60: the boxes
    // overlap, but no corner reaches 0 and the wire misses.
    const bool anyAbove =
        std::any_of(std::begin(corners), std::end(corners), [](long long s) { return s >= 0; });
    const bool anyBelow =
        std::any_of(std::begin(corners), std::end(corners), [](long long s) { return s <= 0; });
    return anyAbove && anyBelow;
}

TRect united(const TRect& a, const TRect& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// The element's items in drawing order; `wanted` picks which of them are visited.
template <typename Wanted>
void forEachItemOf(const Primitive& element, const Wanted& wanted,
                   const std::function<void(const DrawnItem&)>& visit) {
    const DrawnItem icon{&element, DrawnItem::Part::Icon};
    if (wanted(icon))
        visit(icon);
    const DrawnItem label{&element, DrawnItem::Part::Label};
    if (!element.getLabel().empty() && wanted(label))
        visit(label);
    const int inputs = kindOf(element.getID()).inputs;
    for (const DrawnItem wire : {DrawnItem{&element, DrawnItem::Part::Wire1},
                                 DrawnItem{&element, DrawnItem::Part::Wire2}}) {
        // A one-input kind never shows a second wire, even if its second link is set.
        if (wire.part == DrawnItem::Part::Wire2 && inputs == 1)
            break;
        // The source is checked first because `wanted` may follow it to find the wire's ends.
        if (sourceOf(wire) && wanted(wire))
            visit(wire);
    }
}

} // namespace

// A 41 x 13 text under an icon at (100, 40) gets width 45, left 100 + 16 - 22 = 94 and top 74, so
// the box 94, 74, 139, 87.
TRect labelBox(const Primitive& element, const TTextMeasure& measure) {
    const TSize text = measure.TextExtent(element.getLabel());
    const int width = text.cx + 2 * kLabelMargin;
    const TPoint at = element.getPosition();
    const int left = at.x + kIconSize / 2 - width / 2;
    const int top = at.y + kIconSize + kLabelGap;
    return {left, top, left + width, top + text.cy};
}

ItemShape shapeOf(const DrawnItem& item, const TTextMeasure& measure) {
    ItemShape shape{.part = item.part,
                    .icon = IconId{},
                    .high = false,
                    .from = {},
                    .to = {},
                    .box = itemBox(item, measure),
                    .text = {}};
    if (item.part == DrawnItem::Part::Icon) {
        shape.from = item.element->getPosition();
    } else if (item.part == DrawnItem::Part::Label) {
        shape.text = item.element->getLabel();
    } else {
        const WireEnds ends = wireEnds(item);
        shape.from = ends.from;
        shape.to = ends.to;
    }
    if (item.part == DrawnItem::Part::Icon)
        shape.icon = item.element->getIcon().id();
    else if (item.part != DrawnItem::Part::Label)
        shape.high = sourceOf(item)->getOutput() != 0;
    return shape;
}

const Primitive& shownElement(const DrawnItem& item) {
    if (item.part == DrawnItem::Part::Wire1 || item.part == DrawnItem::Part::Wire2)
        return *sourceOf(item);
    return *item.element;
}

// Must give the same numbers as the overload for DrawnItem. They compare only between states of
// one item: a label and a low wire both give 0.
int shownState(const ItemShape& shape) {
    if (shape.part == DrawnItem::Part::Icon)
        return shape.icon;
    if (shape.part == DrawnItem::Part::Label)
        return 0;
    return shape.high ? 1 : 0;
}

bool shapeReaches(const ItemShape& shape, const TRect& area) {
    if (shape.part == DrawnItem::Part::Wire1 || shape.part == DrawnItem::Part::Wire2)
        return wireMeets({shape.from, shape.to}, area);
    return overlaps(shape.box, area);
}

void forEachItem(const Circuit& circuit, const std::function<void(const DrawnItem&)>& visit) {
    for (std::size_t i = 0; i < circuit.size(); ++i)
        forEachItemOf(
            *circuit.at(i), [](const DrawnItem&) { return true; }, visit);
}

void drawShape(const ItemShape& shape, TDC& dc) {
    if (shape.part == DrawnItem::Part::Icon) {
        dc.DrawIcon(shape.from.x, shape.from.y, TIcon(shape.icon));
        return;
    }
    if (shape.part == DrawnItem::Part::Label) {
        dc.DrawLabel(shape.box, shape.text);
        return;
    }
    dc.MoveTo(shape.from);
    dc.SelectObject(wirePen(static_cast<Level>(shape.high)));
    dc.LineTo(shape.to);
    dc.RestorePen();
}

// At zoom 0.5 exactly everything is still in layer 0; at 0.4 wires get 0, a LIGHT's icon 2, and
// its label 1 like other labels and icons.
int itemLayer(const ItemShape& shape, double zoom) {
    if (zoom >= kLayeredBelow || shape.part == DrawnItem::Part::Wire1 ||
        shape.part == DrawnItem::Part::Wire2)
        return 0;
    // The shape holds no element, so a LIGHT is recognised by either of its two icons.
    const ElementKind& light = kindOf(pLIGHT);
    const bool lightIcon = shape.part == DrawnItem::Part::Icon &&
                           (shape.icon == light.icon || shape.icon == light.activeIcon);
    return lightIcon ? 2 : 1;
}

void displayItem(const DrawnItem& item, TDC& dc) {
    drawShape(shapeOf(item, dc), dc);
}

int shownState(const DrawnItem& item) {
    if (item.part == DrawnItem::Part::Icon)
        return item.element->getIcon().id();
    if (item.part == DrawnItem::Part::Label)
        return 0;
    return sourceOf(item)->getOutput() != 0 ? 1 : 0;
}

void display(const Primitive& element, TDC& dc) {
    forEachItemOf(
        element, [](const DrawnItem&) { return true; },
        [&dc](const DrawnItem& item) { displayItem(item, dc); });
}

void displayAll(const Circuit& circuit, TDC& dc) {
    for (std::size_t i = 0; i < circuit.size(); ++i)
        display(*circuit.at(i), dc);
}

TRect itemBox(const DrawnItem& item, const TTextMeasure& measure) {
    if (item.part == DrawnItem::Part::Icon)
        return TRect(item.element->getPosition(), kIconBox);
    if (item.part == DrawnItem::Part::Label)
        return labelBox(*item.element, measure);
    return wireBox(wireEnds(item));
}

void forEachItemIn(const Circuit& circuit, const TRect& area, const TTextMeasure& measure,
                   const std::function<void(const DrawnItem&)>& visit) {
    // Must agree with shapeReaches, which gives the same answer from a finished shape; here no
    // shape is built.
    const auto reaches = [&area, &measure](const DrawnItem& item) {
        if (item.part == DrawnItem::Part::Wire1 || item.part == DrawnItem::Part::Wire2)
            return wireMeets(wireEnds(item), area);
        return overlaps(itemBox(item, measure), area);
    };
    for (std::size_t i = 0; i < circuit.size(); ++i)
        forEachItemOf(*circuit.at(i), reaches, visit);
}

TRect circuitBounds(const Circuit& circuit, const TTextMeasure& measure) {
    if (circuit.empty())
        return {};
    // Starts from a real icon, because uniting with an empty box would pull the origin in: a lone
    // unlabelled element at (200, 100) would give 0, 0, 232, 132 instead of 200, 100, 232, 132.
    TRect bounds(circuit.at(0)->getPosition(), kIconBox);
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const Primitive& element = *circuit.at(i);
        bounds = united(bounds, TRect(element.getPosition(), kIconBox));
        if (!element.getLabel().empty())
            bounds = united(bounds, labelBox(element, measure));
    }
    return bounds;
}
