#include "shell/about_box.h"

#include "catalogue/program_texts.h"
#include "controls/message_box.h"
#include "shell/interface_language.h"

#include <QStringList>

#include <optional>

namespace qlv {

namespace {

// Names are the same in both languages.
constexpr char CodeAuthors[] = "Ilse Varro, Quentin Lamberth";
constexpr char ProgramAuthor[] = "Tomas Ferrant";
constexpr char ContactAddress[] = "qlvcode@example.org";

} // namespace

QString AboutTitle(int languageIndex)
{
    const std::optional<TLanguage> language = LanguageOfIndex(languageIndex);
    return language ? InterfaceText(Texts::AboutCaption, *language) : QString();
}

QString AboutText(int languageIndex)
{
    const std::optional<TLanguage> language = LanguageOfIndex(languageIndex);
    if (!language)
        return {};
    const auto line = [&](const TBilingualText &text) { return InterfaceText(text, *language); };
    const QString author = QString::fromUtf8(ProgramAuthor);
    const QStringList lines{line(Texts::CodeAuthorsLine).arg(QString::fromUtf8(CodeAuthors)),
                            line(Texts::CodeVersionLine),
                            QString(),
                            line(Texts::ProgramAuthorLine).arg(author),
                            line(Texts::ProgramVersionLine).arg(QStringLiteral(QLV_VERSION_SHORT)),
                            line(Texts::EmailLine).arg(QString::fromUtf8(ContactAddress)),
                            QString(),
                            line(Texts::CopyrightLine).arg(author)};
    return lines.join(QLatin1Char('\n'));
}

void ShowAboutBox(int languageIndex)
{
    if (languageIndex != 0 && languageIndex != 1)
        return;
    TMessageBoxes::Show(AboutTitle(languageIndex), AboutText(languageIndex), TMessageIcon::Information);
}

} // namespace qlv
