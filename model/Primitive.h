#pragma once

#include "platform/Geometry.h"
#include "platform/TIcon.h"

#include <cstdint>

class Circuit;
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
// An element held by a circuit tells it of every change to what the file stores (links,
// position, rate), so that the circuit can count its edits and keep its plans current.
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
    virtual int16_t getRate() const;
    virtual void evaluate() = 0;

    void commit() { Output = Temp_output; }
    void move(TPoint p);
    Level getOutput() const { return Output; }
    Level getTempOutput() const { return Temp_output; }
    Primitive* getLink1() const { return Link_to_input1; }
    Primitive* getLink2() const { return Link_to_input2; }
    TPoint getPosition() const { return position; }
    primID getID() const { return ID; }
    const TIcon& getIcon() const { return myIcon; }

    // Equal in levels, position, links (by identity) and kind; icons and the extra state
    // of a kind are not compared.
    bool operator==(const Primitive& temp) const;

protected:
    // The icon is the kind's picture at rest.
    explicit Primitive(primID kind);

    // Tells the circuit holding this element that the file's content changed.
    void edited();

    Level Output = 0;
    TIcon myIcon;
    Primitive* Link_to_input1 = nullptr;
    Primitive* Link_to_input2 = nullptr;
    Level Temp_output = 0;
    TPoint position;
    primID ID = pAND;

private:
    friend class Circuit;
    Circuit* owner = nullptr;
};
