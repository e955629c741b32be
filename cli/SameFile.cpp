#include "SameFile.h"

#include <filesystem>

namespace fs = std::filesystem;

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code errorA;
    std::error_code errorB;
    if (fs::equivalent(a, b, errorA))
        return true;
    const fs::path pathA = fs::weakly_canonical(a, errorA);
    const fs::path pathB = fs::weakly_canonical(b, errorB);
    return errorA || errorB ? a == b : pathA == pathB;
}
