#include "FileKind.h"

#include "Translatable.h"

#include <array>

namespace {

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

} // namespace

const char* nonRegularKind(mode_t mode) {
    static constexpr std::array<const char*, 6> kNames{nullptr,    "a folder", "a named pipe",
                                                       "a device", "a socket", "a special file"};
    return kNames[static_cast<std::size_t>(kindOf(mode))];
}

// Whole sentences rather than "cannot read " and the kind, so that each translates whole.
const char* cannotReadReason(mode_t mode) {
    static constexpr std::array<const char*, 6> kReasons{
        nullptr,
        translatable("Reason", "cannot read a folder"),
        translatable("Reason", "cannot read a named pipe"),
        translatable("Reason", "cannot read a device"),
        translatable("Reason", "cannot read a socket"),
        translatable("Reason", "cannot read a special file")};
    return kReasons[static_cast<std::size_t>(kindOf(mode))];
}
