#include "CircuitState.h"

#include <algorithm>

namespace {

constexpr std::size_t kPage = 4096 / sizeof(int16_t);

// Room for `capacity` levels per array; from a page's size on, arrays start half a page
// apart modulo the page.
std::size_t strideFor(std::size_t capacity) {
    if (capacity < kPage)
        return capacity;
    return (capacity + kPage - 1) / kPage * kPage + kPage / 2;
}

} // namespace

void CircuitState::reserve(std::size_t capacity) {
    const std::size_t newStride = strideFor(capacity);
    if (newStride <= stride)
        return;
    std::vector<int16_t> moved(newStride * kFieldCount);
    for (std::size_t f = 0; f < kFieldCount; ++f)
        std::copy_n(block.data() + f * stride, count, moved.data() + f * newStride);
    block.swap(moved);
    stride = newStride;
}

void CircuitState::insert(std::size_t position, const ElementState& state) {
    if (count == stride)
        reserve(std::max<std::size_t>(16, 2 * count));
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        int16_t* array = block.data() + f * stride;
        // A load appends every element: no call to move nothing.
        if (position < count)
            std::copy_backward(array + position, array + count, array + count + 1);
        array[position] = state[f];
    }
    ++count;
}

ElementState CircuitState::erase(std::size_t position) {
    ElementState state{};
    for (std::size_t f = 0; f < kFieldCount; ++f) {
        int16_t* array = block.data() + f * stride;
        state[f] = array[position];
        std::copy(array + position + 1, array + count, array + position);
    }
    --count;
    return state;
}

ElementState CircuitState::get(std::size_t position) const {
    ElementState state{};
    for (std::size_t f = 0; f < kFieldCount; ++f)
        state[f] = block[f * stride + position];
    return state;
}

void CircuitState::commit() {
    std::copy_n(column(Field::Pending), count, column(Field::Output));
}
