#pragma once

#include <string>

// An exclusive lock on a file, held until this object goes. The system lets it go when the
// process ends in any way, kill -9 included, so a lock that can be taken is one whose
// holder is no longer running, whatever process numbers came and went meanwhile.
class FileLock {
public:
    FileLock() = default;
    // Creates the file (private to the user) when needed and takes the lock if nobody
    // holds it; held() says whether it did.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};
