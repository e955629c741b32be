/*
 * Gathers stream output in a fixed array and writes it out when that fills, on flush or on close.
 * All three paths go through drain. The first error sticks and stops later writes.
 */
#include "DescriptorBuffer.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

DescriptorBuffer::DescriptorBuffer(int descriptor, bool ownsIt) : fd(descriptor), owns(ownsIt) {
    setp(buffer.data(), buffer.data() + buffer.size());
}

DescriptorBuffer::~DescriptorBuffer() {
    close();
}

bool DescriptorBuffer::drain() {
    const char* from = pbase();
    while (failed == 0 && from < pptr()) {
        const ssize_t written = ::write(fd, from, static_cast<std::size_t>(pptr() - from));
        // Interrupted before anything was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            failed = written == 0 ? EIO : errno;
        else
            from += written;
    }
    // Empties the buffer even after a failure, so unwritten characters are dropped.
    setp(buffer.data(), buffer.data() + buffer.size());
    return failed == 0;
}

DescriptorBuffer::int_type DescriptorBuffer::overflow(int_type c) {
    if (!drain())
        return traits_type::eof();
    // The array is empty again, so this sputc cannot re-enter overflow.
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        sputc(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

int DescriptorBuffer::sync() {
    return drain() ? 0 : -1;
}

bool DescriptorBuffer::close() {
    drain();
    if (owns && fd >= 0 && ::close(fd) != 0 && failed == 0)
        failed = errno;
    // Makes a second close, such as the destructor's, skip the descriptor.
    if (owns)
        fd = -1;
    return failed == 0;
}

std::string cannotWrite(const std::ostream& stream) {
    const auto* buffer = dynamic_cast<const DescriptorBuffer*>(stream.rdbuf());
    if (!buffer || buffer->error() == 0)
        return "cannot write";
    return std::string("cannot write: ") + std::strerror(buffer->error());
}
