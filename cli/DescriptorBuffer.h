#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

// An output stream's buffer over a file descriptor that remembers why a write failed, so
// that the message can name the system's reason ("No space left on device").
class DescriptorBuffer final : public std::streambuf {
public:
    // Closes `fd` at the end when it owns it.
    DescriptorBuffer(int fd, bool owns);
    ~DescriptorBuffer() override;
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    // The error of the first write or close that failed; 0 while none did.
    int error() const { return failed; }
    // Writes what is buffered and closes the descriptor; false when either failed.
    bool close();

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool drain();

    int fd;
    bool owns;
    int failed = 0;
    std::array<char, 1 << 16> buffer;
};

// "cannot write", followed by the system's reason where the stream writes to a
// descriptor and knows it.
std::string cannotWrite(const std::ostream& stream);
