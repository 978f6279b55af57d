#pragma once
// A pressable control: OnClick is raised when a pointer goes down and comes up on it (the event
// system's click) while it is active and interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
  Event<> OnClick;

  // Clicks the button as a pointer would (play scripts, keyboard shortcuts); false, and nothing
  // raised, when it is inactive or not interactable.
  bool Press();

  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
