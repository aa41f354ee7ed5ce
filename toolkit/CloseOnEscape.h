#pragma once

class wxTopLevelWindow;

namespace quillmark {

// Makes Escape (without modifiers) close `window` as its close box does, for
// a window that has no Cancel or Close button for the toolkit to press. Any
// other key goes on to the focused control.
void CloseOnEscape(wxTopLevelWindow& window);

}  // namespace quillmark
