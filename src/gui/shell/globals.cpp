#include "shell/globals.h"

#include "shell/main_form.h"

#include <QComboBox>

namespace qlv {

TMainForm *MainForm = nullptr;
TFEncode *FEncode = nullptr;
TFDecode *FDecode = nullptr;
TFEncodeP *FEncodeP = nullptr;

int LanguageIndex()
{
    if (!MainForm || !MainForm->Lng)
        return 0;
    return MainForm->Lng->currentIndex();
}

TLanguage CurrentLanguage()
{
    return LanguageIndex() == 0 ? TLanguage::English : TLanguage::Russian;
}

std::optional<TLanguage> LanguageOfIndex(int index)
{
    switch (index) {
    case 0:
        return TLanguage::English;
    case 1:
        return TLanguage::Russian;
    default:
        return std::nullopt;
    }
}

QString InterfaceText(const TBilingualText &text, TLanguage language)
{
    const std::string_view utf8 = text.In(language);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace qlv
