#pragma once
// Qt's own texts (the text boxes' context menus, the standard buttons of message boxes) in the
// interface language.

#include "catalogue/catalogue.h"

namespace qlv {

// Installs Qt's Russian translation for Russian and removes it for English; every open window
// follows at once. Without the translation file (package qt6-translations-l10n) Qt's texts stay
// English. Needs the application object.
void ApplyQtTranslation(TLanguage language);

} // namespace qlv
