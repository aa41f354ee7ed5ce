#pragma once

#include <wx/colour.h>

class wxListCtrl;
class wxWindow;

#include "display/ChartInks.h"
#include "display/Rgb.h"
#include "display/RowStripes.h"

namespace quillmark {

// The desktop theme's colours as the windows' rules take them, read when
// asked (a theme changed while the program runs is read anew).

Rgb ToRgb(const wxColour& colour);
wxColour ToColour(Rgb colour);

// The rows of a list or grid, from the theme's list colours.
RowStripes ThemeRowStripes();
// Gives each row of a report list its stripe and text colour; `greyed`
// rows take the theme's text of a disabled control.
void StripeRows(wxListCtrl& list, bool greyed = false);
// A hint's text on `window`'s background (a quieter colour than its text,
// still readable there: see contrast::QuietText).
wxColour ThemeHintText(const wxWindow& window);
// A chart's frame on the theme's window background.
ChartInks ThemeChartInks();
// A high-contrast theme (GTK's HighContrast and HighContrastInverse), named
// by GTK_THEME or the desktop's settings.
bool IsHighContrastTheme();

}  // namespace quillmark
