#pragma once

#include <QString>
#include <string_view>

// The user's language for the fixed texts that the model marks with translatable(): each
// is looked up in the context its mark names.

// The Add menu texts and hints of the kind table ("ElementKind").
QString translatedKindText(std::string_view text);

// The entries of an element's context menu ("ElementMenu").
QString translatedMenuText(std::string_view text);
