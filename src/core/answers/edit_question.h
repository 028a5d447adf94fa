#pragma once
// What to ask before the answers read from a code go into the wizard.

#include "answers/code_reading.h"
#include "catalogue/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qlv {

// Where a code's answers go: into a new wizard run (the decoder's Edit in wizard), or into the run
// on screen (Ctrl+V in the wizard).
enum class TEditTarget { NewRun, CurrentRun };

// The notes of reading a code into answers as a question lists them: the first Listed messages,
// and how many there were in all.
struct TEditNotes {
    static constexpr std::size_t Listed = 10;

    std::vector<std::string> First;
    std::uint64_t Count = 0;

    void Add(std::string message);
    // A note of the reading, named with the word it lies in; the reader's line for the notes it
    // did not give counts as those notes.
    void Take(const TAnswerNote &note, TLanguage language);
};

enum class TEditQuestionKind {
    NoCode,         // nothing could be carried over: say so, take nothing
    None,           // take the answers without a word
    Notes,          // say what was left out, then take the answers
    OpenWithRest,   // say what was left out and ask whether to go on (OK, Cancel)
    ReplaceAnswers, // ask whether the run's answers are to be replaced (Yes, No), after the notes
};

struct TEditQuestion {
    TEditQuestionKind Kind = TEditQuestionKind::None;
    std::string Text; // the box's text in the interface language; empty for None

    friend bool operator==(const TEditQuestion &, const TEditQuestion &) = default;
};

// What to ask before the answers of a code go to target: carriedAnything and notes are what
// reading the code gave, runHasAnswers whether the run on screen holds any answer.
TEditQuestion EditQuestion(TEditTarget target, bool carriedAnything, const TEditNotes &notes,
                           bool runHasAnswers, TLanguage language);

} // namespace qlv
