#pragma once
// Components told when their object becomes, or stops being, the event system's selected object:
// a press on an interface object selects the handler object it reached; a press anywhere else
// deselects it (an input field ends its edit there).
namespace engine {

class ISelectHandler {
public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() {}
  virtual void OnDeselect() {}
};

}  // namespace engine
