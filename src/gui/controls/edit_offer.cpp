#include "controls/edit_offer.h"

#include "answers/code_answers.h"
#include "controls/message_box.h"

#include <QByteArray>

#include <string_view>

namespace qlv {

std::optional<TAnswerRecords> OfferCodeAnswers(const QString &text, TEditTarget target,
                                               bool runHasAnswers, TLanguage language)
{
    const QByteArray utf8 = text.toUtf8();
    TEditNotes notes;
    bool carriedAnything = false;
    TAnswerRecords records = AnswersFromCode(
        std::string_view(utf8.constData(), std::size_t(utf8.size())), language,
        [&](const TAnswerNote &note) { notes.Take(note, language); }, &carriedAnything);
    if (!AskEditQuestion(EditQuestion(target, carriedAnything, notes, runHasAnswers, language),
                         language))
        return std::nullopt;
    return records;
}

bool AskEditQuestion(const TEditQuestion &question, TLanguage language)
{
    const QString title = MessageTitle(language);
    const QString text = QString::fromStdString(question.Text);
    switch (question.Kind) {
    case TEditQuestionKind::NoCode:
        TMessageBoxes::Show(title, text, TMessageIcon::Information);
        return false;
    case TEditQuestionKind::None:
        return true;
    case TEditQuestionKind::Notes:
        TMessageBoxes::Show(title, text, TMessageIcon::Information);
        return true;
    case TEditQuestionKind::OpenWithRest:
        return TMessageBoxes::Ask(title, text, TMessageIcon::Question, TAskButtons::OkCancel);
    case TEditQuestionKind::ReplaceAnswers:
        return TMessageBoxes::Ask(title, text, TMessageIcon::Question, TAskButtons::YesNo);
    }
    return false;
}

} // namespace qlv
