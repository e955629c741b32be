#include "SameFile.h"

#include "platform/LinkTarget.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Where a write to the name lands: its links followed, existing or not, then dots and
// repeated slashes resolved as the system would.
fs::path landingPlace(const std::string& name) {
    const LinkTarget target = followLinks(name);
    std::error_code error;
    const fs::path place = fs::weakly_canonical(target.path.empty() ? name : target.path, error);
    return error ? fs::path(name) : place;
}

} // namespace

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) || landingPlace(a) == landingPlace(b);
}
