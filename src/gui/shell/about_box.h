#pragma once
// The about box: the code's and the program's authors and versions.

#include <QString>

namespace qlv {

// Title and eight lines separated by line feeds, for language index 0 (English) or 1 (Russian);
// empty texts for any other index.
QString AboutTitle(int languageIndex);
QString AboutText(int languageIndex);

// The modal about box with the information icon and one OK button; nothing for an index other than
// 0 or 1.
void ShowAboutBox(int languageIndex);

} // namespace qlv
