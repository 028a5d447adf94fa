#include "shell/interface_language.h"

#include "shell/qt_translation.h"

namespace qlv {

TInterfaceLanguage::TInterfaceLanguage(QObject *parent)
    : QObject(parent)
{
    ApplyQtTranslation(m_language);
}

QString TInterfaceLanguage::Text(const TBilingualText &text) const
{
    return InterfaceText(text, m_language);
}

void TInterfaceLanguage::SetIndex(int index)
{
    if (const std::optional<TLanguage> language = LanguageOfIndex(index))
        SetLanguage(*language);
}

void TInterfaceLanguage::SetLanguage(TLanguage language)
{
    if (language == m_language)
        return;
    m_language = language;
    ApplyQtTranslation(language);
    emit Changed();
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
