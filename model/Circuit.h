#pragma once

#include "EvaluationPlan.h"
#include "FileResult.h"
#include "Primitive.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NumberReader;
class TDC;

// The elements of one circuit in the order they were added. The circuit owns them and
// keeps every link pointing at an element it still holds. Files number elements from 1
// in this order, which is why nothing ever reorders them.
class Circuit {
public:
    // Element numbers in a file are 16-bit signed, so no more elements can be written.
    static constexpr std::size_t kMaxSavedElements = 32767;

    Circuit() = default;
    Circuit(const Circuit&) = delete;
    Circuit& operator=(const Circuit&) = delete;

    // Appends the element and, when the surface is valid, draws it at once.
    Primitive* addgate(std::unique_ptr<Primitive> p, TDC& cdc);
    // Clears every link to p, then takes it out and deletes it. Unknown elements are ignored.
    void remove(Primitive* p);
    void step();
    void resetAll();
    void displayAll(TDC& cdc);
    // The first element whose 32 x 32 box holds p, or null.
    Primitive* find(TPoint p) const;
    // 1 + the position of p, or 0 when p is null or not held.
    int16_t findpointer(const Primitive* p) const;

    std::size_t size() const { return primitives.size(); }
    bool empty() const { return primitives.empty(); }
    Primitive* at(std::size_t position) const { return primitives[position].get(); }

    // Writes the file in place of the old one only once all of it was written.
    FileResult save(const std::string& filename) const;
    // Appends the file's elements and wires them; a refused file adds nothing.
    FileResult load(const std::string& filename);

    // The file's text, and reading it back: the same format without a file.
    FileResult writeText(std::string& text) const;
    FileResult readText(std::string_view text);

private:
    FileResult readFrom(NumberReader& numbers);
    void elementsChanged();

    std::vector<std::unique_ptr<Primitive>> primitives;
    EvaluationPlan evaluationPlan;
};
