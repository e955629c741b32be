#pragma once

#include "platform/Geometry.h"
#include "platform/TIcon.h"

#include <cstdint>

class TDC;
class TPopupMenu;

// A logic level: 0 is low, anything else is high. Elements produce only 0 and 1.
using Level = int16_t;

// Element kinds. The values are stored in circuit files and never change.
enum primID : int16_t {
    pAND = 0,
    pOR = 1,
    pNOT = 2,
    pHIGH = 3,
    pLOW = 4,
    pSWITCH = 5,
    pLIGHT = 6,
    pCLOCK = 7,
};

constexpr int kKindCount = 8;

// The base of every circuit element. A step runs in two phases over the whole circuit:
// every element evaluates its next level into Temp_output from its inputs' committed
// Output, then every element commits. Links are non-owning references to the elements
// that feed the two inputs; the circuit clears them before it deletes their target.
class Primitive {
public:
    Primitive() = default;
    Primitive(const Primitive&) = delete;
    Primitive& operator=(const Primitive&) = delete;
    virtual ~Primitive() = default;

    virtual void AddToMenu(TPopupMenu* menu);
    virtual Primitive* link_input1(Primitive* link1);
    virtual Primitive* link_input2(Primitive* link2);
    virtual void setRate(int rate);
    virtual void reset();
    virtual void hit();
    virtual void display(TDC& dc);
    virtual int16_t getRate() const;
    virtual void evaluate() = 0;

    void commit() { Output = Temp_output; }
    void move(TPoint p) { position = p; }
    Level getOutput() const { return Output; }
    Level getTempOutput() const { return Temp_output; }
    Primitive* getLink1() const { return Link_to_input1; }
    Primitive* getLink2() const { return Link_to_input2; }
    TPoint getPosition() const { return position; }
    primID getID() const { return ID; }
    const TIcon& getIcon() const { return myIcon; }

    // Counts every link set or cleared on any element, so that a circuit can tell when
    // what it derived from the links is out of date.
    static uint64_t linkChanges() { return linkChangeCount; }

    // Equal in levels, position, links (by identity) and kind; icons and the extra state
    // of a kind are not compared.
    bool operator==(const Primitive& temp) const;

protected:
    Primitive(primID kind, TIcon icon) : myIcon(icon), ID(kind) {}

    // Draws the wire into one input, from its pin to the source's output pin.
    void drawInputWire(TDC& dc, const Primitive* source, TSize pin) const;

    Level Output = 0;
    TIcon myIcon;
    Primitive* Link_to_input1 = nullptr;
    Primitive* Link_to_input2 = nullptr;
    Level Temp_output = 0;
    TPoint position;
    primID ID = pAND;

private:
    static inline uint64_t linkChangeCount = 0;
};
