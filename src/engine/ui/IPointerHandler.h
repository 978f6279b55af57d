#pragma once
// Marks a component type as taking pointer presses in the interface. The event system delivers
// OnPointerDown/Up/Click to the nearest object, from the one hit upwards, that has an enabled
// component implementing this (a button's label passes the press to its button); when no object
// up the chain has one, the hit object itself gets them. The callbacks are Component's own
// OnPointerDown/Up/Click; every active and enabled component of the receiving object is called.
namespace engine {

class IPointerHandler {
public:
  virtual ~IPointerHandler() = default;
};

}  // namespace engine
