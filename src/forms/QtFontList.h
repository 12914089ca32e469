#pragma once
// The installed font faces, for the layout screens that let the user pick a
// font: each screen fills its own combo while it loads, one entry per
// typeface the platform reports, in the platform's order, none left out.

class QComboBox;

namespace kovira {

// Appends every installed font family to `combo` (what it already holds
// stays). Called once by a screen while it loads.
void fillInstalledFonts(QComboBox* combo);

} // namespace kovira
