#include "app/about_box.h"

#include "controls/message_box.h"

#include <QStringList>

namespace qlv {

namespace {

// Names are the same in both languages.
constexpr char CodeAuthors[] = "Ilse Varro, Quentin Lamberth";
constexpr char ProgramAuthor[] = "Tomas Ferrant";
constexpr char ContactAddress[] = "qlvcode@example.org";

} // namespace

QString AboutTitle(int languageIndex)
{
    switch (languageIndex) {
    case 0:
        return QStringLiteral("About");
    case 1:
        return QStringLiteral("О программе");
    default:
        return {};
    }
}

QString AboutText(int languageIndex)
{
    const QString authors = QString::fromUtf8(CodeAuthors);
    const QString author = QString::fromUtf8(ProgramAuthor);
    const QString address = QString::fromUtf8(ContactAddress);
    QStringList lines;
    switch (languageIndex) {
    case 0:
        lines = {QStringLiteral("Code authors: ") + authors,
                 QStringLiteral("Code version: 1.6"),
                 QString(),
                 QStringLiteral("Program author: ") + author,
                 QStringLiteral("Program version: " QLV_VERSION_SHORT),
                 QStringLiteral("E-mail: ") + address,
                 QString(),
                 QStringLiteral("Copyright © 2026 ") + author + QStringLiteral(", MIT licence")};
        break;
    case 1:
        lines = {QStringLiteral("Авторы кода: ") + authors,
                 QStringLiteral("Версия кода: 1.6"),
                 QString(),
                 QStringLiteral("Автор программы: ") + author,
                 QStringLiteral("Версия программы: " QLV_VERSION_SHORT),
                 QStringLiteral("Е-мейл: ") + address,
                 QString(),
                 QStringLiteral("© 2026 ") + author + QStringLiteral(", лицензия MIT")};
        break;
    default:
        return {};
    }
    return lines.join(QLatin1Char('\n'));
}

void ShowAboutBox(int languageIndex)
{
    if (languageIndex != 0 && languageIndex != 1)
        return;
    MessageBoxes::Show(AboutTitle(languageIndex), AboutText(languageIndex), MessageIcon::Information);
}

} // namespace qlv
