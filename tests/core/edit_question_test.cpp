// What is asked before a code's answers go into the wizard: from the decoder into a new run, or
// by Ctrl+V into the run on screen.

#include "answers/edit_question.h"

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
         {NoCode, "The text holds no QLV code to edit."}},
        {"no code for the run on screen", TEditTarget::CurrentRun, false, 0, true,
         {NoCode, "The text holds no QLV code to edit."}},
        {"a clean code opens a new run", TEditTarget::NewRun, true, 0, false, {None, ""}},
        {"a new run does not mind the answers on screen", TEditTarget::NewRun, true, 0, true,
         {None, ""}},
        {"notes ask before a new run", TEditTarget::NewRun, true, 2, false,
         {OpenWithRest, "note 1\nnote 2\n\nOpen the wizard with the rest?"}},
        {"a clean code into an empty run", TEditTarget::CurrentRun, true, 0, false, {None, ""}},
        {"notes for an empty run are only told", TEditTarget::CurrentRun, true, 2, false,
         {Notes, "note 1\nnote 2"}},
        {"answers on screen are not replaced unasked", TEditTarget::CurrentRun, true, 0, true,
         {ReplaceAnswers, "Replace your answers with those of this code?"}},
        {"the notes come before the question", TEditTarget::CurrentRun, true, 1, true,
         {ReplaceAnswers, "note 1\n\nReplace your answers with those of this code?"}},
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

    std::string listed;
    for (int k = 1; k <= 10; ++k)
        listed += "note " + std::to_string(k) + "\n";
    EXPECT_EQ(EditQuestion(TEditTarget::CurrentRun, true, notes, false, TLanguage::English).Text,
              listed + "… and 2 more");
    EXPECT_EQ(EditQuestion(TEditTarget::NewRun, true, notes, false, TLanguage::Russian).Text,
              listed + "… и ещё 2\n\nОткрыть мастер с остальными ответами?");
    EXPECT_EQ(EditQuestion(TEditTarget::CurrentRun, true, NotesOf(11), true, TLanguage::English)
                  .Text.substr(listed.size()),
              "… and 1 more\n\nReplace your answers with those of this code?");
}

TEST(EditQuestion, RussianTexts)
{
    EXPECT_EQ(EditQuestion(TEditTarget::NewRun, false, {}, false, TLanguage::Russian).Text,
              "В тексте нет кода QLV, который можно изменить.");
    EXPECT_EQ(EditQuestion(TEditTarget::CurrentRun, true, NotesOf(1), true, TLanguage::Russian),
              (TEditQuestion{TEditQuestionKind::ReplaceAnswers,
                             "note 1\n\nЗаменить ваши ответы ответами из этого кода?"}));
}

} // namespace
} // namespace qlv
