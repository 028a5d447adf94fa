#pragma once
// A code's answers offered to the wizard: read from the text, and the questions asked first in
// message boxes. The decoder's Edit in wizard and the wizard's Ctrl+V go through here.

#include "answers/answer_record.h"
#include "answers/edit_question.h"
#include "catalogue/catalogue.h"

#include <QString>

#include <optional>

namespace qlv {

// Reads text (its lines not yet joined) into answers and asks what needs asking before they go to
// target; runHasAnswers tells whether the run on screen holds any. None when the user cancels or
// nothing is to be taken.
std::optional<TAnswerRecords> OfferCodeAnswers(const QString &text, TEditTarget target,
                                               bool runHasAnswers, TLanguage language);

// The message box of question, if it needs one, titled in language; true when the answers are to
// be taken.
bool AskEditQuestion(const TEditQuestion &question, TLanguage language);

} // namespace qlv
