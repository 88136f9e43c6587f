#include "platform/widgets/InputField.h"

#include <utility>

#include "platform/core/World.h"
#include "platform/widgets/PointerDispatcher.h"

void InputField::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  const std::string changed = text_;  // a listener may destroy the field
  onValueChanged.invoke(changed);
}

bool InputField::isFocused() const { return world().pointers().focusedField() == this; }

void InputField::insertText(const std::string& typed) {
  if (!typed.empty()) setText(text_ + typed);
}

void InputField::eraseLastCharacter() {
  if (text_.empty()) return;
  // Steps back to the character's first byte: for "aé", bytes 61 C3 A9, cut moves from 2 to 1 and
  // "a" remains.
  std::size_t cut = text_.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;  // continuation bytes
  setText(text_.substr(0, cut));
}

void InputField::submit() {
  const std::string submitted = text_;  // a listener may destroy the field
  onSubmit.invoke(submitted);
}

void InputField::endEdit() {
  const std::string finished = text_;  // a listener may destroy the field
  onEndEdit.invoke(finished);
}
