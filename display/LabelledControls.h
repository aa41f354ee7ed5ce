#pragma once

namespace quillmark {

// From the first call on, each window shown gives the controls that follow a
// label among their siblings, and have no accessible name of their own, the
// label's text as their name, the way a label that owns a mnemonic would.
// Later calls change nothing. Windows made before hold no labelled controls
// of interest.
void NameLabelledControlsOnShow();

}  // namespace quillmark
