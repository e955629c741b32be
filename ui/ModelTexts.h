#pragma once

#include "model/FileResult.h"
#include "platform/Reason.h"

#include <QString>
#include <string_view>

// The user's language for the fixed texts that the model marks with translatable(): each
// is looked up in the context its mark names.

// The Add menu texts and hints of the kind table ("ElementKind").
QString translatedKindText(std::string_view text);

// The entries of an element's context menu ("ElementMenu").
QString translatedMenuText(std::string_view text);

// A reason with its arguments filled in ("Reason"); empty for none.
QString translatedReason(const Reason& reason);

// A failure's reason, translated where it has a pattern (the system's reasons for failed
// reads and writes have none and stay English).
QString translatedReasonOf(const FileResult& result);

// "FILE:LINE: reason", as FileResult::describe puts it, with the reason translated where
// it has a pattern.
QString describedFailure(const FileResult& result, const QString& fileName);
