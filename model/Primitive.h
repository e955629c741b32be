#pragma once

#include "ElementPool.h"
#include "ElementState.h"
#include "platform/Geometry.h"
#include "platform/TIcon.h"

#include <cstdint>

class Circuit;
class TPopupMenu;

// An element kind, by the number circuit files store for it. Each kind's class header
// names its own (pAND, ...), and the kind table checks that its rows number the kinds 0,
// 1, 2, ... in order.
enum primID : int16_t {};
// The id of the command that adds an element of a kind; each kind's class header names
// its own (CM_ADDAND, ...).
enum AddCommandId : uint16_t {};

// The base of every circuit element. A step runs in two phases over the whole circuit:
// every element evaluates its next level into its pending level from its inputs'
// committed Output, then every element commits. Links are non-owning references to the
// elements that feed the two inputs; the circuit clears them before it deletes their
// target.
//
// An element held by a circuit keeps its levels in the circuit's arrays (see
// ElementState) and tells the circuit of every change to what the file stores (links,
// position, rate), so that the circuit can count its edits and keep its step plan current.
// Each kind states its rule once, as a static function that both its evaluate and the
// circuit's step use.
class Primitive {
public:
    Primitive() = default;
    Primitive(const Primitive&) = delete;
    Primitive& operator=(const Primitive&) = delete;
    virtual ~Primitive() = default;

    // Elements live in the element pool (see ElementPool); the size is the element's own,
    // through the virtual destructor.
    static void* operator new(std::size_t size) { return ElementPool::allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept {
        ElementPool::release(memory, size);
    }

    virtual void AddToMenu(TPopupMenu* menu);
    virtual Primitive* link_input1(Primitive* link1);
    virtual Primitive* link_input2(Primitive* link2);
    virtual void setRate(int rate);
    virtual void reset();
    virtual void hit();
    virtual int16_t getRate() const;
    virtual void evaluate() = 0;

    void commit() { state(Field::Output) = state(Field::Pending); }
    void move(TPoint p);
    Level getOutput() const { return state(Field::Output); }
    Level getTempOutput() const { return state(Field::Pending); }
    Primitive* getLink1() const { return Link_to_input1; }
    Primitive* getLink2() const { return Link_to_input2; }
    TPoint getPosition() const { return position; }
    primID getID() const { return ID; }
    // The kind's picture at rest, or its active one while it shows a high level.
    TIcon getIcon() const;
    // Whether every input the kind has is linked; the gates compute only then.
    bool inputsLinked() const;

    // Equal in levels, position, links (by identity) and kind; icons and the extra state
    // of a kind are not compared.
    bool operator==(const Primitive& temp) const;

protected:
    explicit Primitive(primID kind) : ID(kind) {}

    // One field of the element's state, wherever it is kept.
    Level& state(Field f);
    Level state(Field f) const;
    int16_t& state(Counter c);
    int16_t state(Counter c) const;

    // Tell the circuit holding this element that the file's content changed: a position
    // or a rate, or a link (which also changes what a step evaluates).
    void edited();
    void relinked();

    Primitive* Link_to_input1 = nullptr;
    Primitive* Link_to_input2 = nullptr;
    TPoint position;
    primID ID{};

private:
    friend class Circuit;
    friend class EvaluationPlan;
    Circuit* owner = nullptr;
    uint32_t slot = 0;       // the position in owner
    uint32_t cell = 0;       // where owner keeps the state
    ElementState ownState{}; // used while no circuit holds the element
};
