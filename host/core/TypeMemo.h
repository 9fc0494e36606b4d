#pragma once
// Answers about an object's dynamic type, worked out once per type: a cast across to an
// interface, or one that fails, walks the type's whole hierarchy comparing type names, and the
// walks that ask it meet every behaviour.  A fixed table by the type's address: meeting a new
// type takes nothing from the heap; once the table is full, other types are worked out every
// time.  Main thread only.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace host {

template <class Answer, std::size_t Slots>
class TypeMemo {
    static_assert(std::has_single_bit(Slots), "the slots are found by the hash's top bits");

public:
    /// The answer kept for `type`, or `work()`'s, kept for the next time while there is room.
    template <class Work>
    Answer Get(const std::type_info& type, Work&& work) {
        std::size_t slot = Home(type);
        for (std::size_t probe = 0; probe < Slots; ++probe, slot = (slot + 1) % Slots) {
            if (_types[slot] == &type) return _answers[slot];
            if (!_types[slot]) {
                _types[slot] = &type;
                return _answers[slot] = work();
            }
        }
        return work();
    }

private:
    static std::size_t Home(const std::type_info& type) {
        constexpr int bits = std::countr_zero(Slots);
        if constexpr (bits == 0) return 0;
        auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
        return static_cast<std::size_t>(address * 0x9E3779B97F4A7C15ull >> (64 - bits));
    }

    const std::type_info* _types[Slots] = {};
    Answer _answers[Slots] = {};
};

}  // namespace host
