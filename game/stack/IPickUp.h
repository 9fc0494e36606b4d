#pragma once
// Something that can be picked up by a collector of type T.

template <class T>
class IPickUp {
public:
    virtual ~IPickUp() = default;
    /// Hands this object to the collector.
    virtual void PickUp(T& pickUpObj) = 0;
};
