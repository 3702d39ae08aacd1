#pragma once

namespace kavex::ui {

// Screen readers see what a sighted user sees. In our dialogs and in every
// ControlPanel, hidden widgets (the labels that only hold translatable text
// parts, buttons nothing shows), pictures and labels without text, and bevel
// lines are left out of the accessibility tree; Qt would expose them all.
// Installs the accessibility factory that does it; once is enough.
void exposeShownControlsOnly();

}  // namespace kavex::ui
