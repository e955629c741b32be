/*
 * Turns each drawing call into a Call value appended to one list, so the list's order is the order
 * of drawing. The static builders make the same values for the expected side, and a test compares
 * the two by equality. The stream operator writes a Call as text. Text is measured with fixed
 * sizes, so layout computed from it does not depend on installed fonts.
 */
#pragma once

#include "platform/TDC.h"

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A drawing surface that keeps the calls it receives, so tests can assert what was drawn.
// Its font is kCharWidth pixels a byte wide and kLineHeight high.
class RecordingDC : public TDC {
public:
    static constexpr int kCharWidth = 6;
    static constexpr int kLineHeight = 12;

    struct Call {
        enum Kind { Icon, Move, Line, Select, Restore, Rop, Label } kind;
        TPoint point;
        IconId icon = IDI_AND;
        TPen pen;
        RasterOp rop = RasterOp::CopyPen;
        TRect box;
        std::string text;

        Call(Kind k, TPoint p, IconId id, TPen withPen, RasterOp op, TRect labelBox = {},
             std::string labelText = {})
            : kind(k), point(p), icon(id), pen(withPen), rop(op), box(labelBox),
              text(std::move(labelText)) {}
        // Compares every field, even those a kind has no use for, so recorded and expected calls
        // must fill these alike: IDI_AND for the icon, empty braces for the rest.
        friend bool operator==(const Call&, const Call&) = default;
    };

    // The flag only sets what IsValid answers. Calls are recorded even when it is false, so a test
    // can tell whether a caller drew anyway.
    explicit RecordingDC(bool valid = true) : valid(valid) {}

    bool IsValid() const override { return valid; }
    void DrawIcon(int x, int y, const TIcon& icon) override {
        calls.push_back({Call::Icon, TPoint::fromInts(x, y), icon.id(), {}, {}});
    }
    void MoveTo(TPoint p) override { calls.push_back({Call::Move, p, IDI_AND, {}, {}}); }
    void LineTo(TPoint p) override { calls.push_back({Call::Line, p, IDI_AND, {}, {}}); }
    void SelectObject(const TPen& pen) override {
        calls.push_back({Call::Select, {}, IDI_AND, pen, {}});
    }
    void RestorePen() override { calls.push_back({Call::Restore, {}, IDI_AND, {}, {}}); }
    void SetROP2(RasterOp op) override { calls.push_back({Call::Rop, {}, IDI_AND, {}, op}); }
    void DrawLabel(const TRect& box, std::string_view text) override {
        calls.push_back(label(box, text));
    }
    // Counts bytes, not characters: "AND" measures 18 by 12, and a two-byte UTF-8 letter is 12
    // wide.
    TSize TextExtent(std::string_view text) const override {
        return {kCharWidth * static_cast<int>(text.size()), kLineHeight};
    }

    static Call icon(IconId id, TPoint at) { return {Call::Icon, at, id, {}, {}}; }
    // Copies the text, since the view may not outlive the call. DrawLabel records through this
    // too.
    static Call label(const TRect& box, std::string_view text) {
        return {Call::Label, {}, IDI_AND, {}, {}, box, std::string(text)};
    }
    // The four calls of one wire: move to the input pin, select, line to the source's pin,
    // restore.
    static std::vector<Call> wire(TPoint from, TPoint to, const TPen& pen) {
        return {{Call::Move, from, IDI_AND, {}, {}},
                {Call::Select, {}, IDI_AND, pen, {}},
                {Call::Line, to, IDI_AND, {}, {}},
                {Call::Restore, {}, IDI_AND, {}, {}}};
    }

    std::vector<Call> calls;

private:
    bool valid;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingDC::Call& call) {
    // Indexed by Kind, so the names must keep the enum's order: Select is 3 and gives "select".
    static const char* names[] = {"icon", "move", "line", "select", "restore", "rop", "label"};
    out << names[call.kind] << " (" << call.point.x << ", " << call.point.y << ")";
    if (call.kind == RecordingDC::Call::Label)
        out << " box (" << call.box.left << ", " << call.box.top << ", " << call.box.right << ", "
            << call.box.bottom << ") \"" << call.text << '"';
    if (call.kind == RecordingDC::Call::Icon)
        out << " id " << call.icon;
    if (call.kind == RecordingDC::Call::Select)
        out << " rgb(" << int(call.pen.color.red) << "," << int(call.pen.color.green) << ","
            << int(call.pen.color.blue) << ") w" << call.pen.width;
    return out;
}
