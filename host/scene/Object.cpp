/*
 * Hands out and takes back the slots by which references tell whether their object is alive.
 */
#include "host/scene/Object.h"

namespace host {

unsigned LiveSlots::Take() {
    LiveSlots& slots = Get();
    if (slots.free.empty()) {
        slots.generations.push_back(0);
        return static_cast<unsigned>(slots.generations.size() - 1);
    }
    unsigned slot = slots.free.back();
    slots.free.pop_back();
    return slot;
}

void LiveSlots::Release(unsigned slot, unsigned generation) {
    // Ended before reuse, so old references cannot match the next object.
    End(slot, generation);
    instance->free.push_back(slot);
}

}  // namespace host
