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

// Constant sources. Like every element they read low until their first step.
class HIGH final : public Source {
public:
    HIGH();
    void evaluate() override;
    static constexpr Level kLevel = 1;
};

class LOW final : public Source {
public:
    LOW();
    void evaluate() override;
    static constexpr Level kLevel = 0;
};
