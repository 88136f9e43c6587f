#pragma once

#include <string>

#include "platform/widgets/Selectable.h"

// A one-line text box. Pressing it gives it the keyboard focus; while focused it takes the
// typed text, Backspace removes the last character, and Return submits the text (the field
// keeps the focus, so that a refused text can be mended at once). A press elsewhere or the
// loss of focus ends the edit, which runs the end-edit listeners with the text.
class InputField : public Selectable {
 public:
  Listeners<const std::string&> onValueChanged;
  Listeners<const std::string&> onSubmit;
  Listeners<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void setText(std::string text);  // runs the value-changed listeners if the text changes
  bool isFocused() const;

  // Called by the pointer dispatcher while the field has the focus.
  void insertText(const std::string& typed);
  void eraseLastCharacter();  // one whole UTF-8 character
  void submit();
  void endEdit();

 private:
  std::string text_;
};
