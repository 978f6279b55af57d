#pragma once
// A one-line text entry. A press on it selects it in the event system and starts editing (SDL text
// input is switched on for the on-screen keyboard), also when it was selected already; while editing, the event system hands it the
// frame's typed text (Input::TextThisFrame), Backspace removes the last character and Return ends
// the edit. A press anywhere else ends the edit too. Ending raises OnEndEdit with the text.
//
// `characterLimit` (0 = none) counts characters (UTF-8 code points), not bytes; typed control
// characters are dropped. The text is shown in `textComponent` escaped, so whatever the player
// types is displayed literally and never read as markup; `placeholder` is enabled while the text is
// empty. OnValueChanged is raised for every change, typed or set.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/ISelectHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable, public ISelectHandler {
public:
  static void Describe(TypeBuilder<InputField>& t) {
    t.Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit, 0, 10000)
        .Field("text", &InputField::text_);
  }

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  int characterLimit = 0;

  Event<const std::string&> OnValueChanged;
  Event<const std::string&> OnEndEdit;

  const std::string& GetText() const { return text_; }
  // Cut to the character limit.
  void SetText(std::string_view value);
  void SetTextWithoutNotify(std::string_view value);

  bool IsFocused() const { return focused_; }
  void ActivateInputField();
  // Ends the edit (raising OnEndEdit) when editing.
  void DeactivateInputField();

  // One frame of typing while focused: `typed` is appended (up to the limit), then `backspace`
  // removes one character, then `submit` ends the edit.
  void ProcessTyping(std::string_view typed, bool backspace, bool submit);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;

  static size_t CountCharacters(std::string_view utf8);

private:
  void Assign(std::string_view value, bool notify);
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace engine
