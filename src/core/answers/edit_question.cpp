#include "answers/edit_question.h"

#include "answers/code_answers.h"
#include "catalogue/counted_text.h"
#include "catalogue/program_texts.h"

#include <string_view>

namespace qlv {

namespace {

// The heading that says what the list is, then the notes, then how many more there are.
std::string NotesText(const TEditNotes &notes, TLanguage language)
{
    if (notes.Count == 0)
        return {};
    std::string text(Texts::LeftOutHeading.In(language));
    for (const std::string &message : notes.First) {
        text += '\n';
        text += message;
    }
    if (notes.Count > notes.First.size()) {
        const std::string_view more = Texts::MoreNotesText.In(language);
        const std::string count = GroupedNumber(notes.Count - notes.First.size(), language);
        const std::size_t at = more.find("%1");
        text += '\n';
        if (at == std::string_view::npos) {
            text += more;
        } else {
            text += more.substr(0, at);
            text += count;
            text += more.substr(at + 2);
        }
    }
    return text;
}

} // namespace

void TEditNotes::Add(std::string message)
{
    if (First.size() < Listed)
        First.push_back(std::move(message));
    ++Count;
}

void TEditNotes::Take(const TAnswerNote &note, TLanguage language)
{
    if (note.MoreNotes > 0)
        Count += note.MoreNotes;
    else
        Add(NoteWithWord(note, language));
}

TEditQuestion EditQuestion(TEditTarget target, bool carriedAnything, const TEditNotes &notes,
                           bool runHasAnswers, TLanguage language)
{
    if (!carriedAnything)
        return {TEditQuestionKind::NoCode, std::string(Texts::NoCodeText.In(language))};
    const std::string listed = NotesText(notes, language);
    const auto withNotes = [&listed](std::string_view question) {
        return listed.empty() ? std::string(question) : listed + "\n\n" + std::string(question);
    };
    if (target == TEditTarget::NewRun) {
        if (notes.Count == 0)
            return {};
        return {TEditQuestionKind::OpenWithRest, withNotes(Texts::OpenWithRestText.In(language))};
    }
    if (runHasAnswers)
        return {TEditQuestionKind::ReplaceAnswers,
                withNotes(Texts::ReplaceAnswersText.In(language))};
    if (notes.Count == 0)
        return {};
    return {TEditQuestionKind::Notes, listed};
}

} // namespace qlv
