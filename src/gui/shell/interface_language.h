#pragma once
// The interface language: the one place that holds it, and with it the half of the catalogue that
// the windows read. Start-up owns it, the main window's language list sets it, and every window
// reads it when it needs one of its texts.

#include "catalogue/bilingual_text.h"
#include "catalogue/catalogue.h"

#include <QObject>
#include <QString>

#include <optional>

namespace qlv {

class TInterfaceLanguage final : public QObject {
    Q_OBJECT

public:
    // English, as every run starts. Qt's own texts follow the language from here on.
    explicit TInterfaceLanguage(QObject *parent = nullptr);

    TLanguage Language() const { return m_language; }
    // The row of the language list that selects it: 0 English, 1 Russian.
    int Index() const { return static_cast<int>(m_language); }
    const TCategories &Categories() const { return CategoriesOf(m_language); }
    const TOptionLists &OptionLists() const { return OptionListsOf(m_language); }
    // A fixed text in this language.
    QString Text(const TBilingualText &text) const;

    // The language of a row of the language list; any other row changes nothing.
    void SetIndex(int index);
    void SetLanguage(TLanguage language);

signals:
    // The language, and with it the catalogue's half, is another one now.
    void Changed();

private:
    TLanguage m_language = TLanguage::English;
};

// The language of a row of the language list: English for 0, Russian for 1, none for any other.
std::optional<TLanguage> LanguageOfIndex(int index);

// A fixed text in the given language.
QString InterfaceText(const TBilingualText &text, TLanguage language);

} // namespace qlv
