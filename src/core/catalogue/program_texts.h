#pragma once
// Every fixed text the program shows in both interface languages outside the catalogue: window
// captions, messages, the decoder's own lines and the command-line tool's headings. Each one is
// also listed in ProgramTexts, so that tests can check them all.

#include "catalogue/bilingual_text.h"

#include <array>

namespace qlv::Texts {

// Captions that the language switch sets, in the main window, the wizard and the decoder.
inline constexpr TBilingualText MainTitle{"QLV Code 1.6", "QLV Код 1.6"};
inline constexpr TBilingualText GenerateCaption{"Generate", "Создать код"};
inline constexpr TBilingualText DecodeCaption{"Decode", "Декодировать"}; // also the decoder's title
inline constexpr TBilingualText AboutCaption{"About", "О программе"};    // also the about box's title
inline constexpr TBilingualText CloseCaption{"Close", "Закрыть"};
inline constexpr TBilingualText ChooseLanguageCaption{"Choose language", "Выберите язык"};
inline constexpr TBilingualText WizardTitle{"Generate QLV Code", "Создание КЛВ-кода"};
inline constexpr TBilingualText AnswerGroupTitle{" Answer ", " Ответ "};
inline constexpr TBilingualText AdditionalGroupTitle{" Additional ", " Дополнительно "};
inline constexpr TBilingualText GoToGroupTitle{" Go to ", " Переход "};
inline constexpr TBilingualText MoneyCaption{"I make money off of it", "На этом я делаю деньги"};
inline constexpr TBilingualText UndecidedCaption{
    "I haven't decided whether or not I fit into this category", "Не знаю, еще не решил(а)"};
inline constexpr TBilingualText NotParticipatingCaption{
    "I don't want to participate in this category",
    "В этом вопросе я не участвую, мне это безразлично"};
inline constexpr TBilingualText PrivateCaption{"I want to keep the information personal",
                                               "Я хочу сохранить информацию об этом в секрете"};
inline constexpr TBilingualText PreviousCaption{"Previous", "Назад"};
inline constexpr TBilingualText EditInWizardCaption{"Edit in wizard", "Изменить в мастере"};

// The wizard's own texts: its pages, its messages and its input box.
inline constexpr TBilingualText HeadingPrefix{" Question #", " Вопрос №"};
inline constexpr TBilingualText NextCaption{"Next", "Далее"};
inline constexpr TBilingualText DoneCaption{"Done", "Готово"};
inline constexpr TBilingualText FutureCaption{"It will be different in the future",
                                              "А в будущем это будет по-другому..."};
inline constexpr TBilingualText FutureCaptionRealLife{
    "Working/learning as smth other than what I've trained for",
    "Переучиваюсь или работаю по другой профессии..."};
inline constexpr TBilingualText FutureCaptionAge{"Enter age as number", "Ввести точный возраст..."};
inline constexpr TBilingualText ErrorTitle{"Error", "Ошибка"};
inline constexpr TBilingualText UnansweredText{
    "You haven't answered question. To continue choose one of the answers.",
    "Вы не ответили на вопрос. Чтобы продолжить, вы должны выбрать один из вариантов."};
inline constexpr TBilingualText AgeTitle{"Input", "Ввод"};
inline constexpr TBilingualText AgePrompt{"Enter your age", "Ведите ваш возраст"};
inline constexpr TBilingualText CancelCaption{"Cancel", "Отмена"};
inline constexpr TBilingualText NotIntegerText{
    "String can't be converted into integer.",
    "Введенная строка не может быть преобразована к целому числу."};
inline constexpr TBilingualText NegativeAgeText{"Age can't be negative.",
                                                "Возраст не может быть отрицательным."};
inline constexpr TBilingualText NoCodeText{"No QLV code found in the text.",
                                           "В тексте не найден КЛВ-код."};
inline constexpr TBilingualText MoreNotesText{"… and %1 more", "… и ещё %1"};
inline constexpr TBilingualText OpenWithRestText{"Open the wizard with the rest of the answers?",
                                                 "Открыть мастер с остальными ответами?"};
inline constexpr TBilingualText ReplaceAnswersText{"Replace your answers with those of this code?",
                                                   "Заменить ваши ответы ответами из этого кода?"};
inline constexpr TBilingualText ResultTip{
    "The code of your answers. Press Ctrl+V in this window to take the answers from a code on the "
    "clipboard instead.",
    "Код, составленный по вашим ответам. Чтобы взять ответы из кода в буфере обмена, нажмите Ctrl+V "
    "в этом окне."};
// The error box of an error that brings no message of its own.
inline constexpr TBilingualText UnexpectedErrorText{"An unexpected error has occurred.",
                                                    "Произошла непредвиденная ошибка."};
inline constexpr TBilingualText CloseRunText{"Close the wizard and lose your answers?",
                                             "Закрыть мастер? Ваши ответы будут потеряны."};
inline constexpr TBilingualText DoneTip{"Finish the code now, from any page (Ctrl+Return)",
                                        "Завершить код сейчас, с любой страницы (Ctrl+Return)"};
// What a screen reader says of a row of the page list whose page is answered.
inline constexpr TBilingualText AnsweredPageText{"answered", "есть ответ"};
// What a screen reader calls the controls that have no caption of their own.
inline constexpr TBilingualText PageListName{"Questions", "Вопросы"};
inline constexpr TBilingualText OptionListName{"Options", "Опции"};
inline constexpr TBilingualText ResultName{"Your code", "Ваш код"};
inline constexpr TBilingualText DecoderInputName{"Code to decode", "Код для декодирования"};
inline constexpr TBilingualText DescriptionName{"Description", "Описание"};
inline constexpr TBilingualText EditInWizardTip{
    "Open the wizard with this code's answers, on the page of the item after the cursor (Ctrl+E)",
    "Открыть мастер с ответами этого кода на странице элемента после курсора (Ctrl+E)"};
inline constexpr TBilingualText FinishTitle{"Congratulations!", "Поздравления!"};
inline constexpr TBilingualText FinishText{
    "Thank you! Your QLV Code is copied into clipboard:",
    "Спасибо, что ответили на все вопросы! Ваш КЛВ Код скопирован в буфер обмена:"};

// The future-value dialog's close button says the same in both languages.
inline constexpr TBilingualText FutureDialogCloseCaption{"Закрыть", "Закрыть"};

// The about box's lines; %1 is a name, an address or the program's version.
inline constexpr TBilingualText CodeAuthorsLine{"Code authors: %1", "Авторы кода: %1"};
inline constexpr TBilingualText CodeVersionLine{"Code version: 1.6", "Версия кода: 1.6"};
inline constexpr TBilingualText ProgramAuthorLine{"Program author: %1", "Автор программы: %1"};
inline constexpr TBilingualText ProgramVersionLine{"Program version: %1", "Версия программы: %1"};
inline constexpr TBilingualText EmailLine{"E-mail: %1", "Е-мейл: %1"};
inline constexpr TBilingualText CopyrightLine{"Copyright © 2026 %1, MIT licence",
                                              "© 2026 %1, лицензия MIT"};

// The decoder's line above its output box while the input is too long to be described as it is
// typed.
inline constexpr TBilingualText LongTextNotice{
    "Press Decode to describe a text this long.",
    "Нажмите „Декодировать“, чтобы описать такой длинный текст."};

// The decoder's own lines of a description.
inline constexpr TBilingualText UnknownSection{"Unknown section name: ",
                                               "Неизвестное имя секции: "}; // ends in a space
inline constexpr TBilingualText UnknownOption{"Unknown option name: ",
                                              "Неизвестное имя опции: "}; // ends in a space
inline constexpr TBilingualText NotParticipating{"I don't want to participate in this category.",
                                                 "В этом вопросе я не участвую, мне это безразлично"};
inline constexpr TBilingualText Private{"I want to keep the information personal",
                                        "Я хочу сохранить информацию об этом в секрете"};
inline constexpr TBilingualText Undecided{"I haven't decided whether or not I fit into this category",
                                          "Не знаю, еще не решил(а)"};
inline constexpr TBilingualText FutureHeading{"But it will be different in the nearest future...",
                                              "А в будущем это будет по-другому..."};
inline constexpr TBilingualText Paid{"I make money off of it", "На этом я делаю деньги"};
inline constexpr TBilingualText ExactAge{"Exact age: ", "Точный возраст: "}; // ends in a space
// The line that ends a description cut at its limit.
inline constexpr TBilingualText LimitNotice{
    "The description stops here: the rest of the text is too long to show. The command "
    "qlvcode-cli decode describes a text of any length.",
    "Описание обрывается здесь: остаток текста слишком длинный, чтобы его показать. Текст любой "
    "длины можно декодировать командой qlvcode-cli decode."};

// The notes of reading a code back into answers; the prefixes end in a space. Unknown keys and
// options are noted with the decoder's messages.
inline constexpr TBilingualText NoCodeNote{"No QLV code found in the text",
                                           "В тексте не найден КЛВ-код"};
inline constexpr TBilingualText TextBefore{"Text before the code was left out: ",
                                           "Текст перед кодом пропущен: "};
inline constexpr TBilingualText TextAfter{"Text after the code was left out: ",
                                          "Текст после кода пропущен: "};
inline constexpr TBilingualText SecondCode{"A second code was left out", "Второй код пропущен"};
inline constexpr TBilingualText Repeated{"Category given again: ", "Категория указана повторно: "};
inline constexpr TBilingualText SingleChoice{
    "Only one option can be chosen in this category: ",
    "В этой категории можно выбрать только одну опцию: "};
inline constexpr TBilingualText NotRead{"Could not be read: ", "Не удалось прочитать: "};
// The line after the notes shown, at the first one left out; %1 is the count, grouped. The three
// forms of the noun after a number (one, few, many: 1, 2 to 4, 5 to 20 in Russian).
inline constexpr TBilingualText MoreNotesOne{"… and %1 more note", "… и ещё %1 замечание"};
inline constexpr TBilingualText MoreNotesFew{"… and %1 more notes", "… и ещё %1 замечания"};
inline constexpr TBilingualText MoreNotesMany{"… and %1 more notes", "… и ещё %1 замечаний"};
// The list of notes in the windows, and a note that names the word it is in: the note, then this,
// then the word in double quotes.
inline constexpr TBilingualText LeftOutHeading{"Left out of the code:", "Из кода не перенесено:"};
inline constexpr TBilingualText InWord{" in ", " в слове "};

// The comparison of two codes: the main window's button, the compare window and the words of a
// comparison, which qlvcode-cli compare prints too. %1 of %2 categories are the same, %3 is the
// closeness figure.
inline constexpr TBilingualText CompareCaption{"Compare", "Сравнить"};
inline constexpr TBilingualText CompareTitle{"Compare", "Сравнение"};
inline constexpr TBilingualText FirstCodeCaption{"First code", "Первый код"};
inline constexpr TBilingualText SecondCodeCaption{"Second code", "Второй код"};
inline constexpr TBilingualText CategoryColumn{"Category", "Категория"};
inline constexpr TBilingualText VerdictColumn{"Verdict", "Итог"};
inline constexpr TBilingualText ComparisonTableName{"Categories compared",
                                                    "Сравнение по категориям"};
inline constexpr TBilingualText CompareNotesName{"Notes", "Замечания"};
inline constexpr TBilingualText SameVerdict{"same", "совпадает"};
inline constexpr TBilingualText CloseVerdict{"close", "близко"};
inline constexpr TBilingualText ApartVerdict{"apart", "далеко"};
inline constexpr TBilingualText OnlyFirstVerdict{"only the first", "только в первом"};
inline constexpr TBilingualText OnlySecondVerdict{"only the second", "только во втором"};
inline constexpr TBilingualText NotComparableVerdict{"not comparable", "несравнимо"};
inline constexpr TBilingualText ComparisonSummaryText{
    "%1 of %2 categories the same; closeness %3", "Одинаковых категорий: %1 из %2; близость %3"};

// The headings of the command-line tool's catalogue listing.
inline constexpr TBilingualText LevelSymbolsHeading{"Level symbols, levels 0 to 6:",
                                                    "Символы уровней, от 0 до 6:"};
inline constexpr TBilingualText MarksHeading{"Marks:", "Знаки:"};
inline constexpr TBilingualText OptionsHeading{"Options", "Опции"};

inline constexpr std::array ProgramTexts{
    &MainTitle, &GenerateCaption, &DecodeCaption, &AboutCaption, &CloseCaption,
    &ChooseLanguageCaption, &WizardTitle, &AnswerGroupTitle, &AdditionalGroupTitle,
    &GoToGroupTitle, &MoneyCaption, &UndecidedCaption, &NotParticipatingCaption, &PrivateCaption,
    &PreviousCaption, &EditInWizardCaption,
    &HeadingPrefix, &NextCaption, &DoneCaption, &FutureCaption, &FutureCaptionRealLife,
    &FutureCaptionAge, &ErrorTitle, &UnansweredText, &AgeTitle, &AgePrompt, &CancelCaption,
    &NotIntegerText, &NegativeAgeText, &NoCodeText, &MoreNotesText, &OpenWithRestText,
    &ReplaceAnswersText, &ResultTip, &FinishTitle, &FinishText,
    &UnexpectedErrorText, &CloseRunText, &DoneTip, &AnsweredPageText, &PageListName,
    &OptionListName, &ResultName, &DecoderInputName, &DescriptionName, &EditInWizardTip,
    &FutureDialogCloseCaption,
    &CodeAuthorsLine, &CodeVersionLine, &ProgramAuthorLine, &ProgramVersionLine, &EmailLine,
    &CopyrightLine,
    &UnknownSection, &UnknownOption, &NotParticipating, &Private, &Undecided, &FutureHeading,
    &Paid, &ExactAge, &LimitNotice,
    &LongTextNotice,
    &NoCodeNote, &TextBefore, &TextAfter, &SecondCode, &Repeated, &SingleChoice, &NotRead,
    &MoreNotesOne, &MoreNotesFew, &MoreNotesMany, &LeftOutHeading, &InWord,
    &LevelSymbolsHeading, &MarksHeading, &OptionsHeading,
    &CompareCaption, &CompareTitle, &FirstCodeCaption, &SecondCodeCaption, &CategoryColumn,
    &VerdictColumn, &ComparisonTableName, &CompareNotesName, &SameVerdict, &CloseVerdict,
    &ApartVerdict, &OnlyFirstVerdict, &OnlySecondVerdict, &NotComparableVerdict,
    &ComparisonSummaryText,
};

} // namespace qlv::Texts
