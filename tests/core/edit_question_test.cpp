// What is asked before a code's answers go into the wizard: from the decoder into a new run, or
// by Ctrl+V into the run on screen.

#include "answers/edit_question.h"

#include "answers/code_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace qlv {

// Found by GoogleTest beside the type, to print a question that differs.
void PrintTo(const TEditQuestion &question, std::ostream *os)
{
    *os << "{kind " << int(question.Kind) << ", \"" << question.Text << "\"}";
}

namespace {

TEditNotes NotesOf(int count)
{
    TEditNotes notes;
    for (int k = 1; k <= count; ++k)
        notes.Add("note " + std::to_string(k));
    return notes;
}

TEST(EditQuestion, WhatIsAskedForEachTargetAndRun)
{
    using enum TEditQuestionKind;
    const struct {
        const char *name;
        TEditTarget target;
        bool carried;
        int notes;
        bool runHasAnswers;
        TEditQuestion expected;
    } cases[] = {
        {"no code for a new run", TEditTarget::NewRun, false, 3, false,
         {NoCode, "No QLV code found in the text."}},
        {"no code for the run on screen", TEditTarget::CurrentRun, false, 0, true,
         {NoCode, "No QLV code found in the text."}},
        {"a clean code opens a new run", TEditTarget::NewRun, true, 0, false, {None, ""}},
        {"a new run does not mind the answers on screen", TEditTarget::NewRun, true, 0, true,
         {None, ""}},
        {"notes ask before a new run", TEditTarget::NewRun, true, 2, false,
         {OpenWithRest, "Left out of the code:\nnote 1\nnote 2\n\n"
                        "Open the wizard with the rest of the answers?"}},
        {"a clean code into an empty run", TEditTarget::CurrentRun, true, 0, false, {None, ""}},
        {"notes for an empty run are only told", TEditTarget::CurrentRun, true, 2, false,
         {Notes, "Left out of the code:\nnote 1\nnote 2"}},
        {"answers on screen are not replaced unasked", TEditTarget::CurrentRun, true, 0, true,
         {ReplaceAnswers, "Replace your answers with those of this code?"}},
        {"the notes come before the question", TEditTarget::CurrentRun, true, 1, true,
         {ReplaceAnswers, "Left out of the code:\nnote 1\n\nReplace your answers with those of this code?"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EditQuestion(c.target, c.carried, NotesOf(c.notes), c.runHasAnswers,
                               TLanguage::English),
                  c.expected);
    }
}

TEST(EditQuestion, BeyondTenNotesOnlyTheirNumberIsGiven)
{
    const TEditNotes notes = NotesOf(12);
    ASSERT_EQ(notes.Count, 12u);
    ASSERT_EQ(notes.First.size(), TEditNotes::Listed);
    EXPECT_EQ(notes.First.back(), "note 10");

    std::string listed = "Left out of the code:\n";
    for (int k = 1; k <= 10; ++k)
        listed += "note " + std::to_string(k) + "\n";
    EXPECT_EQ(EditQuestion(TEditTarget::CurrentRun, true, notes, false, TLanguage::English).Text,
              listed + "… and 2 more");
    std::string russianListed = "Из кода не перенесено:\n";
    for (int k = 1; k <= 10; ++k)
        russianListed += "note " + std::to_string(k) + "\n";
    EXPECT_EQ(EditQuestion(TEditTarget::NewRun, true, notes, false, TLanguage::Russian).Text,
              russianListed + "… и ещё 2\n\nОткрыть мастер с остальными ответами?");
    EXPECT_EQ(EditQuestion(TEditTarget::CurrentRun, true, NotesOf(11), true, TLanguage::English)
                  .Text.substr(listed.size()),
              "… and 1 more\n\nReplace your answers with those of this code?");
}

TEST(EditQuestion, RussianTexts)
{
    EXPECT_EQ(EditQuestion(TEditTarget::NewRun, false, {}, false, TLanguage::Russian).Text,
              "В тексте не найден КЛВ-код.");
    EXPECT_EQ(EditQuestion(TEditTarget::CurrentRun, true, NotesOf(1), true, TLanguage::Russian),
              (TEditQuestion{TEditQuestionKind::ReplaceAnswers,
                             "Из кода не перенесено:\nnote 1\n\n"
                             "Заменить ваши ответы ответами из этого кода?"}));
}

// A note names the word it lies in, unless it quotes it whole already; the reader's line for the
// notes it did not give counts as those notes, and a count is grouped as the language groups it.
TEST(EditQuestion, NotesNameTheirWordAndCountWhatTheReaderDidNotGive)
{
    const auto note = [](std::string message, std::string word, std::uint64_t more = 0) {
        TAnswerNote n;
        n.Message = std::move(message);
        n.Word = std::move(word);
        n.MoreNotes = more;
        return n;
    };
    for (const TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        TEditNotes notes;
        notes.Take(note("Unknown option name: \"z\"", "Mzt+"), language);
        notes.Take(note("Unknown section name: \"x\"", "x"), language);
        notes.Take(note("Text after the code was left out: \"thanks\"", ""), language);
        for (int k = 0; k < 9; ++k)
            notes.Take(note("Unknown section name: \"q\"", "q"), language);
        notes.Take(note("… and 1,494,918 more notes", "", 1494918), language);
        const bool english = language == TLanguage::English;
        ASSERT_EQ(notes.First.size(), TEditNotes::Listed);
        EXPECT_EQ(notes.First[0], english ? "Unknown option name: \"z\" in \"Mzt+\""
                                          : "Unknown option name: \"z\" в слове \"Mzt+\"");
        EXPECT_EQ(notes.First[1], "Unknown section name: \"x\"");
        EXPECT_EQ(notes.First[2], "Text after the code was left out: \"thanks\"");
        EXPECT_EQ(notes.Count, 12u + 1494918u);
        const std::string text =
            EditQuestion(TEditTarget::CurrentRun, true, notes, false, language).Text;
        EXPECT_TRUE(text.ends_with(english ? "\n… and 1,494,920 more"
                                           : "\n… и ещё 1\u00A0494\u00A0920"))
            << text;
    }
}

} // namespace
} // namespace qlv
