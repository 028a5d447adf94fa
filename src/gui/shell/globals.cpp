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

Language CurrentLanguage()
{
    return LanguageIndex() == 0 ? Language::English : Language::Russian;
}

std::optional<Language> LanguageOfIndex(int index)
{
    switch (index) {
    case 0:
        return Language::English;
    case 1:
        return Language::Russian;
    default:
        return std::nullopt;
    }
}

QString InterfaceText(const TBilingualText &text, Language language)
{
    const std::string_view utf8 = text.In(language);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace qlv
