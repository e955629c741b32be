/*
 * Sorts a file mode into a kind and uses that kind as the index into a table of message texts. The
 * three public functions differ only in the column they return. A regular file's row holds nulls,
 * so callers can take a null as "nothing against this file".
 */
#include "FileKind.h"

#include "Translatable.h"

#include <array>

namespace {

// The order is that of the rows in kKindTexts, since the enumerator's value is the row number; a
// new kind needs its row at the same place.
enum class Kind { Regular, Folder, NamedPipe, Device, Socket, Special };

Kind kindOf(mode_t mode) {
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::NamedPipe;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Special;
}

// Whole sentences rather than "cannot read " and the kind's name, so that each translates
// whole.
struct KindTexts {
    const char* name;
    const char* cannotRead;
    const char* cannotReplace;
};

constexpr std::array<KindTexts, 6> kKindTexts{{
    {nullptr, nullptr, nullptr},
    {"a folder", translatable("Reason", "cannot read a folder"),
     translatable("Reason", "cannot replace a folder")},
    {"a named pipe", translatable("Reason", "cannot read a named pipe"),
     translatable("Reason", "cannot replace a named pipe")},
    {"a device", translatable("Reason", "cannot read a device"),
     translatable("Reason", "cannot replace a device")},
    {"a socket", translatable("Reason", "cannot read a socket"),
     translatable("Reason", "cannot replace a socket")},
    {"a special file", translatable("Reason", "cannot read a special file"),
     translatable("Reason", "cannot replace a special file")},
}};

const KindTexts& textsOf(mode_t mode) {
    // A FIFO's mode gives NamedPipe, which is 2, and so the third row, "a named pipe".
    return kKindTexts[static_cast<std::size_t>(kindOf(mode))];
}

} // namespace

const char* nonRegularKind(mode_t mode) {
    return textsOf(mode).name;
}

const char* cannotReadReason(mode_t mode) {
    return textsOf(mode).cannotRead;
}

const char* cannotReplaceReason(mode_t mode) {
    return textsOf(mode).cannotReplace;
}
