#include "shell/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace qlv {

void ApplyQtTranslation(TLanguage language)
{
    // Loaded once and owned by the application object. However often it is installed, one removal
    // takes it away; removing it when it is not installed does nothing.
    static QPointer<QTranslator> russian;
    if (language == TLanguage::English) {
        if (russian)
            QCoreApplication::removeTranslator(russian);
        return;
    }
    if (!russian) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QStringLiteral("qtbase_ru"),
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return;
        }
        russian = translator;
    }
    QCoreApplication::installTranslator(russian);
}

} // namespace qlv
