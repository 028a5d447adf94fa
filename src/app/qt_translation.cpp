#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace qlv {

void ApplyQtTranslation(Language language)
{
    // Loaded once and owned by the application object. Qt keeps a translator as often as it is
    // installed, so it is installed only when it is not.
    static QPointer<QTranslator> russian;
    static bool installed = false;
    if (!russian)
        installed = false;
    if (language == Language::English) {
        if (installed)
            QCoreApplication::removeTranslator(russian);
        installed = false;
        return;
    }
    if (installed)
        return;
    if (!russian) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_ru"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return;
        }
        russian = translator;
    }
    installed = QCoreApplication::installTranslator(russian);
}

} // namespace qlv
