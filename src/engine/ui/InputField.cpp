/*
 * Edits a line of UTF-8 text and keeps its display in step. Typed and set text both pass through
 * Assign, which applies the character limit, ignores unchanged values, refreshes the text and
 * placeholder, and only then raises OnValueChanged. Focus starts on a press or selection and ends
 * on submit, deselection or disabling, with SDL text input switched along with it.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

namespace engine {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx; counting and cutting rely on
// this to keep characters whole.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Byte length of the first `n` characters of `s`.
size_t PrefixBytes(std::string_view s, size_t n) {
  size_t i = 0;
  while (i < s.size() && n > 0) {
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    --n;
  }
  return i;
}
}  // namespace

size_t InputField::CountCharacters(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) n += !IsContinuation(c);
  return n;
}

void InputField::Assign(std::string_view value, bool notify) {
  if (characterLimit > 0 && CountCharacters(value) > static_cast<size_t>(characterLimit))
    value = value.substr(0, PrefixBytes(value, static_cast<size_t>(characterLimit)));
  if (value == text_) return;
  text_.assign(value.data(), value.size());
  Refresh();
  if (notify) OnValueChanged.Raise(text_);
}

void InputField::SetText(std::string_view value) { Assign(value, true); }
void InputField::SetTextWithoutNotify(std::string_view value) { Assign(value, false); }

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->SetText(RichText::Escape(text_));
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  focused_ = true;
  SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
  // Makes repeated calls harmless: submit followed by deselection raises OnEndEdit once. The flag
  // is cleared before the event, so a handler already sees the field as unfocused.
  if (!focused_) return;
  focused_ = false;
  SDL_StopTextInput();
  OnEndEdit.Raise(text_);
}

void InputField::ProcessTyping(std::string_view typed, bool backspace, bool submit) {
  if (!focused_ || (typed.empty() && !backspace && !submit)) return;
  std::string next = text_;
  size_t limit = characterLimit > 0 ? static_cast<size_t>(characterLimit) : SIZE_MAX;
  size_t count = CountCharacters(next);
  for (size_t i = 0; i < typed.size();) {
    size_t end = i + 1;
    while (end < typed.size() && IsContinuation(typed[end])) ++end;
    bool control = end == i + 1 && (static_cast<unsigned char>(typed[i]) < 0x20 || typed[i] == 0x7f);
    // The limit is checked before backspace applies: with limit 3 and "abc", typing "d" together
    // with backspace leaves "ab".
    if (!control && count < limit) {
      next.append(typed.substr(i, end - i));
      count++;
    }
    i = end;
  }
  if (backspace && !next.empty()) {
    // Steps back over continuation bytes to the character's first byte, so a two-byte "é" goes as
    // a whole.
    size_t cut = next.size() - 1;
    while (cut > 0 && IsContinuation(next[cut])) --cut;
    next.erase(cut);
  }
  // One Assign for the whole frame raises at most one change event, and it comes before submit so
  // that OnEndEdit carries the final text.
  Assign(next, true);
  if (submit) DeactivateInputField();
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

}  // namespace engine
