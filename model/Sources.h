#pragma once

#include "Primitive.h"

// Elements without inputs refuse every link: the input stays empty and null is returned.
class Source : public Primitive {
public:
    Primitive* link_input1(Primitive* link1) override;
    Primitive* link_input2(Primitive* link2) override;

protected:
    using Primitive::Primitive;
};

// The kind numbers (which files store, so they never change), the Add command ids and
// the picture ids.
inline constexpr primID pHIGH{3};
inline constexpr primID pLOW{4};
inline constexpr AddCommandId CM_ADDHIGH{4};
inline constexpr AddCommandId CM_ADDLOW{5};
inline constexpr IconId IDI_HIGH{4};
inline constexpr IconId IDI_LOW{5};

// Constant sources. Like every element they read low until their first step.
class HIGH final : public Source {
public:
    HIGH() : Source(pHIGH) {}
    void evaluate() override;
    static constexpr Level kLevel = 1;
};

class LOW final : public Source {
public:
    LOW() : Source(pLOW) {}
    void evaluate() override;
    static constexpr Level kLevel = 0;
};
