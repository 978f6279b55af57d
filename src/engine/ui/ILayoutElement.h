#pragma once
// Something on an interface object that knows how tall it wants to be (a Text from its wrapped
// lines, a LayoutElement from its setting). Components implement it alongside Component; look it up
// with FindLayoutElement, since GameObject::GetComponent only takes component types.
namespace engine {

class GameObject;

class ILayoutElement {
public:
  virtual ~ILayoutElement() = default;
  // Canvas units; negative means "no preference".
  virtual float PreferredHeight() = 0;
  virtual float PreferredWidth() = 0;
  // Higher wins when an object has several (LayoutElement 1, Text 0).
  virtual int LayoutPriority() const { return 0; }
};

// The enabled layout element of highest priority on `object` (the first of equals), or nullptr.
ILayoutElement* FindLayoutElement(const GameObject& object);

}  // namespace engine
