#pragma once
// The one instance of each window, reachable from anywhere in the program. A reference is set before
// its window's construction runs, and is empty until then.

#include "catalogue/bilingual_text.h"

#include <QString>

#include <optional>

namespace qlv {

class TMainForm;
class TFEncode;
class TFDecode;
class TFEncodeP;

extern TMainForm *MainForm;
extern TFEncode *FEncode;
extern TFDecode *FDecode;
extern TFEncodeP *FEncodeP;

// The interface language: the selected row of MainForm's language list, read at each use and never
// copied. Row 0 (or no main window yet) is English.
int LanguageIndex();

// English for index 0, Russian otherwise: the rule by which windows choose their own texts.
TLanguage CurrentLanguage();

// The language of a row of the language list: English for 0, Russian for 1, none for any other.
std::optional<TLanguage> LanguageOfIndex(int index);

// A fixed text in the current interface language, or in the one given.
QString InterfaceText(const TBilingualText &text, TLanguage language = CurrentLanguage());

} // namespace qlv
