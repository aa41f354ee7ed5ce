#pragma once

class wxStaticText;
class wxWindow;

namespace quillmark {

// Makes the mnemonic of `label` (the letter after its "&") move the focus to
// `control`, or press it when `control` is a button: the toolkit gives a
// label's mnemonic no target of its own.
void SetMnemonicTarget(wxStaticText& label, wxWindow& control);

}  // namespace quillmark
