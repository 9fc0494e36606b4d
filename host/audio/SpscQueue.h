#pragma once
// A fixed-size ring for one producer thread and one consumer thread, without locks: each side
// owns one index and publishes it with a release store that the other side reads with acquire.
// Push fails (the item is dropped) when the ring is full; neither side ever waits.
#include <array>
#include <atomic>
#include <cstddef>

namespace host {

template <class T, std::size_t Capacity>
class SpscQueue {
public:
    /// Producer side; false when full.
    bool Push(const T& item) {
        std::size_t tail = _tail.load(std::memory_order_relaxed);
        std::size_t next = (tail + 1) % Capacity;
        if (next == _head.load(std::memory_order_acquire)) return false;
        _items[tail] = item;
        _tail.store(next, std::memory_order_release);
        return true;
    }

    /// Consumer side; false when empty.
    bool Pop(T& item) {
        std::size_t head = _head.load(std::memory_order_relaxed);
        if (head == _tail.load(std::memory_order_acquire)) return false;
        item = _items[head];
        _head.store((head + 1) % Capacity, std::memory_order_release);
        return true;
    }

private:
    std::array<T, Capacity> _items{};
    alignas(64) std::atomic<std::size_t> _head{0};  ///< next to read; written by the consumer
    alignas(64) std::atomic<std::size_t> _tail{0};  ///< next to write; written by the producer
};

}  // namespace host
