#pragma once
// What screen readers announce for a window's buttons.
class QString;
class QWidget;

namespace kavendro {

// A button under `root` that shows only a picture or a sign ("...", "X", ">>") is named by its
// tool tip, else by its status text; a name a window gave itself stays.
void nameControls(QWidget* root);

// A text that says nothing when read aloud: empty, a single character or signs only.
bool saysNothing(const QString& text);

} // namespace kavendro
