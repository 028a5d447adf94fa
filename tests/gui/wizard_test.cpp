// The question wizard driven as a user drives it: clicks on its controls, keys, the age query and
// the finish, in both interface languages.

#include "wizard_test_support.h"

#include "window_test_support.h"

#include "catalogue/catalogue.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "wizard/future_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QGroupBox>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <optional>

namespace qlv {
namespace {

using test::ToStd;
using test::WhenModal;
using test::TWizardTest;

constexpr const char *BareKeys = "QLV A B D U G L F M P W S T RL a c e h i l p s";
constexpr const char *WholeString =
    "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# RLCT>S* a25 clx++ e++++ h+++ iwt++ "
    "lmn pdc sm#";

struct TMessage {
    std::string title;
    std::string text;
    TMessageIcon icon;
    friend bool operator==(const TMessage &, const TMessage &) = default;
};

std::vector<TMessage> TakeMessages()
{
    std::vector<TMessage> messages;
    for (const TShownMessage &shown : TMessageBoxes::TakeShown())
        messages.push_back({ToStd(shown.Title), ToStd(shown.Text), shown.Icon});
    return messages;
}

void PrintTo(const TMessage &m, std::ostream *os)
{
    *os << "{" << m.title << " | " << m.text << " | icon " << int(m.icon) << "}";
}

// The texts the wizard writes itself, per interface language.
struct TLanguageTexts {
    int index;
    const char *heading;
    const char *next;
    const char *done;
    const char *future;
    const char *futureRealLife;
    const char *futureAge;
    const char *errorTitle;
    const char *unanswered;
    const char *ageTitle;
    const char *agePrompt;
    const char *notInteger;
    const char *negativeAge;
    const char *finishTitle;
    const char *finishText;
};

const TLanguageTexts English{
    0,
    " Question #",
    "Next",
    "Done",
    "It will be different in the future",
    "Working/learning as smth other than what I've trained for",
    "Enter age as number",
    "Error",
    "You haven't answered question. To continue choose one of the answers.",
    "Input",
    "Enter your age",
    "String can't be converted into integer.",
    "Age can't be negative.",
    "Congratulations!",
    "Thank you! Your QLV Code is copied into clipboard:",
};

const TLanguageTexts Russian{
    1,
    " Вопрос №",
    "Далее",
    "Готово",
    "А в будущем это будет по-другому...",
    "Переучиваюсь или работаю по другой профессии...",
    "Ввести точный возраст...",
    "Ошибка",
    "Вы не ответили на вопрос. Чтобы продолжить, вы должны выбрать один из вариантов.",
    "Ввод",
    "Ведите ваш возраст",
    "Введенная строка не может быть преобразована к целому числу.",
    "Возраст не может быть отрицательным.",
    "Поздравления!",
    "Спасибо, что ответили на все вопросы! Ваш КЛВ Код скопирован в буфер обмена:",
};

void PrintTo(const TLanguageTexts &texts, std::ostream *os)
{
    *os << (texts.index == 0 ? "English" : "Russian");
}

class TWizardLanguageTest : public TWizardTest, public ::testing::WithParamInterface<TLanguageTexts> {};

INSTANTIATE_TEST_SUITE_P(BothLanguages, TWizardLanguageTest, ::testing::Values(English, Russian),
                         [](const auto &info) {
                             return std::string(info.param.index == 0 ? "English" : "Russian");
                         });

TEST_F(TWizardTest, ControlsStandWhereTheLayoutPutsThem)
{
    StartRun();
    // The page list and Done stand at the left, and the page's controls beside them, where they
    // stand in a window without them.
    const int shift = w->G1->x() - 8;
    EXPECT_EQ(shift, w->PageList->width() + 8);
    EXPECT_EQ(w->PageList->geometry(), QRect(8, 8, shift - 8, 380));
    EXPECT_EQ(w->BDone->geometry(), QRect(8, 396, shift - 8, 33));
    EXPECT_EQ(w->size(), QSize(599 + shift, 439));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the window is not resizable";

    struct TPlace {
        const char *name;
        const char *parent;
        QRect geometry;
    };
    std::vector<TPlace> places{
        {"G1", "FEncode", {8, 8, 585, 57}},      {"Question", "G1", {8, 13, 569, 39}},
        {"G2", "FEncode", {8, 72, 585, 249}},    {"Opt", "G2", {312, 16, 265, 169}},
        {"Money", "G2", {312, 192, 265, 17}},    {"Future", "G2", {312, 216, 265, 25}},
        {"P1", "G2", {8, 16, 297, 224}},         {"G3", "FEncode", {8, 328, 305, 73}},
        {"Opt1", "G3", {8, 16, 289, 17}},        {"Opt2", "G3", {8, 32, 289, 17}},
        {"Opt3", "G3", {8, 48, 289, 17}},        {"G4", "FEncode", {320, 328, 273, 73}},
        {"BClose", "G4", {8, 24, 81, 33}},       {"BBack", "G4", {96, 24, 81, 33}},
        {"BNext", "G4", {184, 24, 81, 33}},      {"Edit1", "FEncode", {8, 408, 585, 21}},
    };
    static const char *const answerNames[] = {"Ans1", "Ans2", "Ans3", "Ans4",
                                              "Ans5", "Ans6", "Ans7"};
    for (int n = 0; n < LevelCount; ++n)
        places.push_back({answerNames[n], "P1", {0, 32 * n, 297, 32}});
    for (const TPlace &place : places) {
        auto *control = w->findChild<QWidget *>(QLatin1String(place.name));
        ASSERT_NE(control, nullptr) << place.name;
        EXPECT_EQ(ToStd(control->parentWidget()->objectName()), place.parent) << place.name;
        const QPoint beside(control->parentWidget() == w ? shift : 0, 0);
        EXPECT_EQ(control->geometry(), place.geometry.translated(beside)) << place.name;
    }

    for (TZelCheckBox *answer : w->Ans) {
        EXPECT_TRUE(answer->PushLike() && answer->MultiLine());
        EXPECT_EQ(answer->AlignVert(), avCenter);
        EXPECT_EQ(answer->AlignHorz(), ahCenter);
    }
    for (TZelCheckBox *box : {w->Money, w->Opt1, w->Opt2, w->Opt3}) {
        EXPECT_FALSE(box->PushLike() || box->MultiLine());
        EXPECT_EQ(box->Alignment(), taLeftJustify) << "text left of the box";
    }
    EXPECT_TRUE(w->BNext->isDefault());
    EXPECT_FALSE(w->BDone->isDefault());
    EXPECT_TRUE(w->Edit1->isReadOnly());

    EXPECT_EQ(test::TabChain(w->PageList, w->Edit1), test::WizardTabOrder(*w));
}

// The captions of the language switch follow the interface language at once, shown or not, and a
// wizard made for Russian shows them in Russian from the start.
TEST_F(TWizardTest, CaptionsFollowTheLanguage)
{
    EXPECT_EQ(test::Captions(*w), test::ExpectedCaptions(0, test::TCaptionsOf::Wizard));
    language.SetIndex(1);
    EXPECT_EQ(test::Captions(*w), test::ExpectedCaptions(1, test::TCaptionsOf::Wizard));
    EXPECT_EQ(&w->Categories(), &RussianCategories);
    EXPECT_EQ(&w->OptionLists(), &RussianOptionLists);
    EXPECT_EQ(&w->LevelSymbols(), &LevelSymbols);
    EXPECT_FALSE(w->isVisible()) << "relabelling shows nothing";

    const TFEncode russian(language);
    EXPECT_EQ(test::Captions(russian), test::ExpectedCaptions(1, test::TCaptionsOf::Wizard));

    language.SetIndex(0);
    EXPECT_EQ(test::Captions(*w), test::ExpectedCaptions(0, test::TCaptionsOf::Wizard));
    EXPECT_EQ(test::Captions(russian), test::ExpectedCaptions(0, test::TCaptionsOf::Wizard));
    EXPECT_EQ(&w->Categories(), &EnglishCategories);
    EXPECT_EQ(&w->OptionLists(), &EnglishOptionLists);
}

TEST_P(TWizardLanguageTest, PagesShowTheCatalogueAndTheirOwnTexts)
{
    const TLanguageTexts &t = GetParam();
    StartRun(t.index);
    const TCategories &categories = CategoriesOf(t.index == 0 ? TLanguage::English : TLanguage::Russian);
    EXPECT_EQ(Code(), BareKeys);
    EXPECT_FALSE(w->BBack->isEnabled());

    struct TPage {
        int category;
        const char *future;
        const char *next;
    };
    const TPage pages[] = {{QlvCategory, t.future, t.next},
                          {RealLifeCategory, t.futureRealLife, t.next},
                          {AgeCategory, t.futureAge, t.next},
                          {LikesCategory, t.future, t.next},
                          {SexCategory, t.future, t.done}};
    for (const TPage &page : pages) {
        GoTo(page.category);
        SCOPED_TRACE(categories[page.category].Key);
        const TCategory &c = categories[page.category];
        EXPECT_EQ(ToStd(w->G1->title()), t.heading + std::to_string(page.category + 1) + ": "
                                             + std::string(c.Title) + " ");
        EXPECT_EQ(ToStd(w->Question->text()), c.Question);
        for (int k = 0; k < LevelCount; ++k) {
            EXPECT_EQ(w->Ans[k]->isVisible(), !c.Answers[k].empty()) << "Ans" << k + 1;
            EXPECT_EQ(ToStd(w->Ans[k]->text()), c.Answers[k]);
        }
        const std::optional<int> list = OptionListOf(page.category);
        EXPECT_EQ(w->Opt->isVisible(), list.has_value());
        if (list) {
            const TOptionList &options =
                OptionListsOf(t.index == 0 ? TLanguage::English : TLanguage::Russian)[*list];
            ASSERT_EQ(w->Opt->count(), OptionCount(options));
            for (int k = 0; k < w->Opt->count(); ++k)
                EXPECT_EQ(ToStd(w->Opt->item(k)->text()), options[k].Text);
        }
        EXPECT_EQ(ToStd(w->Future->text()), page.future);
        EXPECT_EQ(ToStd(w->BNext->text()), page.next);
        EXPECT_EQ(w->BBack->isEnabled(), page.category > 0);
    }
}

// Where the caption of a button is drawn: its rendering against the same button without caption.
QRect CaptionInk(QAbstractButton *button)
{
    const QString caption = button->text();
    const QImage with = button->grab().toImage();
    button->setText(QString());
    const QImage without = button->grab().toImage();
    button->setText(caption);
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// The room a button's caption keeps to: the style's contents less its button margin on each side.
QRect CaptionRoom(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    return button->style()
        ->subElementRect(QStyle::SE_PushButtonContents, &option, button)
        .adjusted(margin, 0, -margin, 0);
}

// Every answer of the catalogue, on its own button as the page shows it, in the program's font, at
// most two lines that keep the style's margin on both sides; the Future caption is whole on its
// button with the same margins.
TEST_P(TWizardLanguageTest, EveryCaptionIsWholeOnItsButton)
{
    StartRun(GetParam().index);
    const int lineSpacing = w->Ans[0]->fontMetrics().lineSpacing();
    for (int i = 0; i < CategoryCount; ++i) {
        w->ShowCategory(i);
        for (TZelCheckBox *answer : w->Ans) {
            if (!answer->isVisible())
                continue;
            const QRect ink = CaptionInk(answer);
            const QRect room = CaptionRoom(answer);
            SCOPED_TRACE(::testing::Message() << w->Categories()[i].Key << " "
                                              << ToStd(answer->objectName()) << " \""
                                              << ToStd(answer->text()) << "\"");
            ASSERT_FALSE(ink.isEmpty());
            EXPECT_EQ(answer->CaptionFont(), answer->font()) << "shrunk to fit";
            EXPECT_LE(ink.height(), 2 * lineSpacing) << "more than two lines";
            EXPECT_GE(ink.left(), room.left()) << "in the left margin";
            EXPECT_LE(ink.right(), room.right()) << "in the right margin";
            EXPECT_GE(ink.top(), 2);
            EXPECT_LE(ink.bottom(), answer->height() - 3);
        }
        const QRect ink = CaptionInk(w->Future);
        const QRect room = CaptionRoom(w->Future);
        EXPECT_GE(ink.left(), room.left()) << "Future: " << ToStd(w->Future->text());
        EXPECT_LE(ink.right(), room.right()) << "Future: " << ToStd(w->Future->text());
    }
}

// The one option text too long for its row (a fixed catalogue text) shows whole as a tooltip.
TEST_F(TWizardTest, ShortenedOptionRowShowsItsWholeText)
{
    StartRun(1);
    GoTo(RealLifeCategory);
    const QString shortened = QStringLiteral("Компьютеры и информационные технологии");
    const QString whole = QStringLiteral("Изобразительное искусство");
    for (const QString &text : {shortened, whole}) {
        const auto found = w->Opt->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << ToStd(text);
        w->Opt->scrollToItem(found.front());
        const QPoint at = w->Opt->visualItemRect(found.front()).center();
        QHelpEvent event(QEvent::ToolTip, at, w->Opt->viewport()->mapToGlobal(at));
        QApplication::sendEvent(w->Opt->viewport(), &event);
        if (text == shortened) {
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(ToStd(QToolTip::text()), ToStd(text));
        } else {
            EXPECT_FALSE(QToolTip::isVisible()) << ToStd(text);
        }
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

TEST_P(TWizardLanguageTest, NextNeedsAnAnsweredPage)
{
    const TLanguageTexts &t = GetParam();
    StartRun(t.index);
    const TMessage unanswered{t.errorTitle, t.unanswered, TMessageIcon::Information};

    Click(w->BNext);
    EXPECT_EQ(TakeMessages(), std::vector<TMessage>{unanswered});
    EXPECT_EQ(w->CurrentCategory, 0);

    // Money alone does not answer a page; the neutral level does, though the code shows the bare key.
    Click(w->Money);
    Click(w->BNext);
    EXPECT_EQ(TakeMessages(), std::vector<TMessage>{unanswered});
    Click(w->Ans[NeutralLevel]);
    EXPECT_EQ(Item(), "QLV$");
    Click(w->BNext);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(w->CurrentCategory, 1);

    // RL's own answer is not enough; an occupation or a modifier is.
    GoTo(RealLifeCategory);
    Click(w->Ans[0]);
    EXPECT_EQ(Item(), "RL*");
    Click(w->BNext);
    EXPECT_EQ(TakeMessages(), std::vector<TMessage>{unanswered});
    Click(w->Opt3);
    EXPECT_TRUE(w->IsAnswered(RealLifeCategory));
    Click(w->Opt3);
    EXPECT_FALSE(w->IsAnswered(RealLifeCategory));
    ToggleOption("CT");
    Click(w->BNext);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(w->CurrentCategory, AgeCategory);
}

TEST_F(TWizardTest, AnswerButtonsAreIndependentToggles)
{
    StartRun();
    Click(w->Ans[1]);
    Click(w->Ans[2]);
    EXPECT_EQ(Item(), "QLV+++/++");
    EXPECT_TRUE(w->Ans[1]->isChecked() && w->Ans[2]->isChecked());
    Click(w->Ans[1]);
    EXPECT_EQ(Item(), "QLV++");
    Click(w->Ans[3]);
    Click(w->Ans[4]);
    EXPECT_EQ(Item(), "QLV++/+/");
    const std::array<bool, LevelCount> levels{false, false, true, true, true, false, false};
    EXPECT_EQ(w->AnswerRecords[0].Levels, levels);
}

TEST_F(TWizardTest, OccupationAndSexAreSingleChoice)
{
    struct TCase {
        int category;
        const char *first;
        const char *second;
        const char *item;
        bool firstStays;
    };
    const TCase cases[] = {
        {RealLifeCategory, "CT", "S", "RLS", false},
        {SexCategory, "m", "f", "sf", false},
        {InternetCategory, "t", "w", "iwt", true}, // an ordinary list keeps both, in list order
    };
    StartRun();
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.item);
        GoTo(c.category);
        ToggleOption(c.first);
        ToggleOption(c.second);
        EXPECT_EQ(Item(), c.item);
        EXPECT_EQ(RowChecked(c.first), c.firstStays);
        EXPECT_TRUE(RowChecked(c.second));
        const auto &options = w->AnswerRecords[c.category].Options;
        EXPECT_EQ(options[RowOf(c.first)], c.firstStays);
        EXPECT_EQ(std::count(options.begin(), options.end(), true), c.firstStays ? 2 : 1);
        // Unchecking the only checked row leaves nothing chosen.
        if (!c.firstStays) {
            ToggleOption(c.second);
            EXPECT_EQ(std::count(options.begin(), options.end(), true), 0);
        }
    }
}

// Each modifier box on a page that had levels, options and the paid mark chosen.
TEST_F(TWizardTest, ModifiersClearOrKeepWhatWasChosen)
{
    struct TCase {
        int category;
        int box; // 1, 2 or 3
        std::vector<const char *> options;
        const char *before;
        const char *whileSet;
        bool listUsable;
        const char *afterUnset;
    };
    const TCase cases[] = {
        {1 /* A */, 2, {}, "A++$", "!A", false, "A"},
        {1 /* A */, 1, {}, "A++$", "A?", false, "A"},
        {15 /* c */, 1, {"x", "l"}, "clx++$", "c?", false, "c"},
        {15 /* c */, 2, {"x", "l"}, "clx++$", "!c", false, "c"},
        {15 /* c */, 3, {"x", "l"}, "clx++$", "clx#", true, "clx"},
        // RL and l keep their options under every modifier, and show them again when it goes.
        {RealLifeCategory, 1, {"CT"}, "RLCT*$", "RLCT?", false, "RLCT"},
        {RealLifeCategory, 2, {"CT"}, "RLCT*$", "!RLCT", false, "RLCT"},
        {RealLifeCategory, 3, {"CT"}, "RLCT*$", "RLCT#", true, "RLCT"},
        {LikesCategory, 1, {"m", "n"}, "lmn", "lmn?", false, "lmn"},
        {LikesCategory, 2, {"m", "n"}, "lmn", "!lmn", false, "lmn"},
    };
    StartRun();
    for (const TCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " with Opt" << c.box);
        GoTo(c.category);
        TAnswerRecord &r = w->AnswerRecords[c.category];
        r = {};
        w->ShowCategory(c.category);
        for (const char *code : c.options)
            ToggleOption(code);
        if (c.category != LikesCategory) {
            Click(w->Ans[c.category == RealLifeCategory ? 0 : 2]);
            Click(w->Money);
        }
        r.FutureLevels[0] = true; // kept but not written while FutureOn is off
        ASSERT_EQ(Item(), c.before);
        const bool clearsRecord = c.box != 3 && c.category != RealLifeCategory
                                  && c.category != LikesCategory;

        TZelCheckBox *const boxes[] = {w->Opt1, w->Opt2, w->Opt3};
        TZelCheckBox *box = boxes[c.box - 1];
        Click(box);
        EXPECT_EQ(Item(), c.whileSet);
        EXPECT_EQ(int(r.Modifier), c.box);
        EXPECT_TRUE(w->IsAnswered(c.category));
        EXPECT_FALSE(r.Paid);
        EXPECT_EQ(std::count(r.Levels.begin(), r.Levels.end(), true), 0);
        EXPECT_EQ(r.FutureLevels[0], !clearsRecord);
        EXPECT_EQ(std::count(r.Options.begin(), r.Options.end(), true),
                  clearsRecord ? 0 : std::ptrdiff_t(c.options.size()));
        for (TZelCheckBox *answer : w->Ans)
            EXPECT_FALSE(answer->isChecked() || answer->isEnabled());
        EXPECT_FALSE(w->Money->isChecked() || w->Money->isEnabled());
        EXPECT_FALSE(w->Future->isEnabled());
        for (TZelCheckBox *other : boxes)
            EXPECT_EQ(other->isEnabled(), other == box);
        // What the list shows agrees with the record while it can be used.
        for (const char *code : c.options) {
            EXPECT_EQ(w->Opt->isEnabled(), c.listUsable);
            EXPECT_EQ(RowChecked(code), c.listUsable) << code;
        }

        Click(box);
        EXPECT_EQ(Item(), c.afterUnset);
        EXPECT_EQ(r.Modifier, mdNone);
        for (const char *code : c.options)
            EXPECT_EQ(RowChecked(code), r.Options[RowOf(code)]) << code;
        for (QWidget *control : {static_cast<QWidget *>(w->Opt), static_cast<QWidget *>(w->Money),
                                 static_cast<QWidget *>(w->Future), static_cast<QWidget *>(w->Opt1),
                                 static_cast<QWidget *>(w->Opt2), static_cast<QWidget *>(w->Opt3)})
            EXPECT_TRUE(control->isEnabled()) << ToStd(control->objectName());
        // Only RL and l are answered by their options alone.
        EXPECT_EQ(w->IsAnswered(c.category),
                  c.category == RealLifeCategory || c.category == LikesCategory);
    }
}

TEST_F(TWizardTest, PrivateKeepsTheListUsable)
{
    StartRun();
    GoTo(15); // c
    Click(w->Opt3);
    ToggleOption("l");
    EXPECT_EQ(Item(), "cl#");
    // A page shown again under the private mark still offers its list.
    GoTo(16);
    GoTo(15);
    EXPECT_TRUE(w->Opt->isEnabled());
    EXPECT_TRUE(RowChecked("l"));
    ToggleOption("x");
    EXPECT_EQ(Item(), "clx#");
}

TEST_F(TWizardTest, AgeQueryTakesADecimalNumberOnly)
{
    struct TCase {
        std::optional<const char *> answer; // none: Cancel
        const char *item;
        const char *message; // nullptr: none
    };
    const char *notInteger = "String can't be converted into integer.";
    const char *negative = "Age can't be negative.";
    const TCase cases[] = {
        {"25", "a25", nullptr},
        {"  25\t", "a25", nullptr},
        {"+7", "a7", nullptr},
        {"0", "a", nullptr},
        {"2147483647", "a2147483647", nullptr},
        {"abc", "a", notInteger},
        {"", "a", notInteger},
        {"2 5", "a", notInteger},
        {"25y", "a", notInteger},
        {"0x19", "a", notInteger},
        {"2147483648", "a", notInteger},
        {"-2147483649", "a", notInteger},
        {"-3", "a", negative},
        {"-2147483648", "a", negative},
        {std::nullopt, "a++", nullptr}, // the record stays as it was
    };
    StartRun();
    GoTo(AgeCategory);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.answer.value_or("(Cancel)"));
        TAnswerRecord &r = w->AnswerRecords[AgeCategory];
        r.Age = 99;
        if (!w->Ans[2]->isChecked())
            Click(w->Ans[2]);
        r.Age = 99; // choosing a level clears the age: put one back to see what the query does
        TMessageBoxes::QueueTextAnswer(c.answer ? std::optional(QString::fromUtf8(*c.answer))
                                               : std::nullopt);
        Click(w->Future);

        std::vector<TMessage> expected{{"Input", "Enter your age", TMessageIcon::Information}};
        if (c.message)
            expected.push_back({"Error", c.message, TMessageIcon::Exclamation});
        EXPECT_EQ(TakeMessages(), expected);
        EXPECT_EQ(Item(), c.item);
        EXPECT_EQ(w->Ans[2]->isChecked(), !c.answer.has_value());
        EXPECT_EQ(r.Levels[2], !c.answer.has_value());
        EXPECT_GE(r.Age, 0);
    }

    // A level chosen after the age replaces it.
    TMessageBoxes::QueueTextAnswer(QStringLiteral("31"));
    Click(w->Future);
    TakeMessages();
    EXPECT_EQ(Item(), "a31");
    EXPECT_TRUE(w->IsAnswered(AgeCategory));
    Click(w->Ans[1]);
    EXPECT_EQ(Item(), "a+++");
    EXPECT_EQ(w->AnswerRecords[AgeCategory].Age, 0);
}

TEST_P(TWizardLanguageTest, AgeQueryAndItsMessagesSpeakTheLanguage)
{
    const TLanguageTexts &t = GetParam();
    StartRun(t.index);
    GoTo(AgeCategory);
    for (const char *answer : {"-5", "five"}) {
        TMessageBoxes::QueueTextAnswer(QString::fromUtf8(answer));
        Click(w->Future);
        const std::vector<TMessage> expected{
            {t.ageTitle, t.agePrompt, TMessageIcon::Information},
            {t.errorTitle, answer[0] == '-' ? t.negativeAge : t.notInteger,
             TMessageIcon::Exclamation}};
        EXPECT_EQ(TakeMessages(), expected);
        EXPECT_EQ(Item(), "a");
    }
}

TEST_P(TWizardLanguageTest, RealAgeInputBoxHasItsButtonsInTheLanguage)
{
    const TLanguageTexts &t = GetParam();
    StartRun(t.index);
    GoTo(AgeCategory);
    TMessageBoxes::StopCapture();
    QStringList buttons;
    QString title;
    WhenModal([&](QWidget *box) {
        title = box->windowTitle();
        for (const QPushButton *button : box->findChildren<QPushButton *>())
            buttons << button->text();
        auto *field = box->findChild<QLineEdit *>();
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, QStringLiteral("42"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    Click(w->Future);
    TMessageBoxes::StartCapture();

    EXPECT_EQ(ToStd(title), t.ageTitle);
    buttons.sort();
    const QString cancel = t.index == 0 ? QStringLiteral("Cancel") : QStringLiteral("Отмена");
    QStringList expected{cancel, QStringLiteral("OK")};
    expected.sort();
    EXPECT_EQ(buttons, expected);
    EXPECT_EQ(Item(), "a42");
}

TEST_F(TWizardTest, BackAndNextKeepEveryPagesAnswers)
{
    StartRun();
    Click(w->Ans[1]);            // QLV+++
    GoTo(1);
    Click(w->Ans[6]);            // A--
    GoTo(5);
    ToggleOption("s");          // G: options survive too
    Click(w->Ans[3]);
    const std::string code = Code();
    EXPECT_EQ(code.substr(0, 13), "QLV+++ A-- B ");

    GoTo(0);
    EXPECT_EQ(Code(), code);
    EXPECT_TRUE(w->Ans[1]->isChecked());
    EXPECT_EQ(std::count_if(w->Ans.begin(), w->Ans.end(), [](auto *b) { return b->isChecked(); }),
              1);
    Click(w->BNext);
    EXPECT_TRUE(w->Ans[6]->isChecked());
    EXPECT_FALSE(w->Ans[1]->isChecked());
    GoTo(5);
    EXPECT_TRUE(RowChecked("s"));
    EXPECT_TRUE(w->Ans[3]->isChecked());
    EXPECT_EQ(Code(), code);
}

// Page Up and Page Down act once, wherever the focus is, and the key still reaches that control.
TEST_F(TWizardTest, PageKeysActWhereverTheFocusIs)
{
    struct TKeyCounter : QObject {
        int presses = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                presses += key == Qt::Key_PageDown || key == Qt::Key_PageUp;
            }
            return false;
        }
    };
    // M and P: two pages in a row with a list, so every control below is on both.
    constexpr int M = 8;
    constexpr int P = 9;
    StartRun();
    GoTo(M);
    w->AnswerRecords[M].Levels[2] = true;
    w->AnswerRecords[P].Levels[2] = true;
    w->ShowCategory(M);

    const std::vector<QWidget *> focusTargets{w->Opt,    w->Money, w->Future, w->Ans[2],
                                              w->Opt1,   w->BBack, w->BNext,  w->Edit1};
    for (QWidget *target : focusTargets) {
        SCOPED_TRACE(ToStd(target->objectName()));
        w->activateWindow();
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        TKeyCounter counter;
        target->installEventFilter(&counter);
        QTest::keyClick(target, Qt::Key_PageDown);
        EXPECT_EQ(w->CurrentCategory, P) << "Page Down moved " << w->CurrentCategory - M;
        EXPECT_EQ(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_PageUp, Qt::ShiftModifier);
        EXPECT_EQ(w->CurrentCategory, M);
        EXPECT_EQ(counter.presses, 2) << "the focused control did not get both keys";
        target->removeEventFilter(&counter);
    }

    // On an unanswered page Page Down is Next refused; on page 1 Page Up does nothing.
    w->AnswerRecords[M].Levels = {};
    w->ShowCategory(M);
    w->Edit1->setFocus();
    QTest::keyClick(w->Edit1, Qt::Key_PageDown);
    EXPECT_EQ(w->CurrentCategory, M);
    EXPECT_EQ(TakeMessages().size(), 1u);
    GoTo(0);
    QTest::keyClick(w->Edit1, Qt::Key_PageUp);
    EXPECT_EQ(w->CurrentCategory, 0);
}

TEST_F(TWizardTest, EnterPressesNextAndEscapeClosesAnUnchangedRun)
{
    StartRun();
    Click(w->Ans[0]);
    // On an answer button, a check box or the list, Enter goes to the default button.
    for (QWidget *target : {static_cast<QWidget *>(w->Ans[0]), static_cast<QWidget *>(w->Opt1)}) {
        const int before = w->CurrentCategory;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(w->CurrentCategory, before + 1) << ToStd(target->objectName());
        Click(w->Ans[0]);
    }
    const TAnswerRecords records = w->AnswerRecords;
    w->StartRun(records, w->CurrentCategory); // so that closing does not ask
    QSignalSpy finished(w, &TFEncode::RunFinished);
    QSignalSpy closed(w, &TFEncode::RunClosed);
    QTest::keyClick(w->Ans[0], Qt::Key_Escape);
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->AnswerRecords, records) << "closing clears nothing";
    EXPECT_EQ(closed.count(), 1) << "the run says it was closed";
    EXPECT_EQ(finished.count(), 0);
}

// A whole run as Generate starts it: 22 pages, the future dialog, the age query, the finish, and
// the code on the clipboard.
TEST_P(TWizardLanguageTest, FullRunPutsTheCodeOnTheClipboard)
{
    const TLanguageTexts &t = GetParam();
    language.SetIndex(t.index);
    w->AnswerRecords[3].Levels[2] = true; // left from an earlier run
    QSignalSpy finished(w, &TFEncode::RunFinished);
    QSignalSpy closed(w, &TFEncode::RunClosed);

    struct TStep {
        std::function<void()> answer;
        const char *item;
    };
    // Lists are copied into the lambdas: an initializer_list would not outlive this statement.
    const auto levels = [this](std::vector<int> ks) {
        return [this, ks] {
            for (int k : ks)
                Click(w->Ans[k]);
        };
    };
    const auto options = [this](std::vector<const char *> codes, std::vector<int> ks = {}) {
        return [this, codes, ks] {
            for (const char *code : codes)
                ToggleOption(code);
            for (int k : ks)
                Click(w->Ans[k]);
        };
    };
    const std::vector<TStep> steps{
        {levels({1}), "QLV+++"},
        {levels({2, 3}), "A++/+"},
        {[this] { Click(w->Opt1); }, "B?"},
        {[this] { Click(w->Opt2); }, "!D"},
        {[this] { Click(w->Opt3); }, "U#"},
        {options({"s", "t"}, {3}), "Gts+"},
        {[this] { Click(w->Ans[0]); Click(w->Money); }, "L++++$"},
        {[this] {
             Click(w->Ans[2]);
             WithFutureDialog([this](TFEncodeP &dialog) {
                 Click(dialog.Chk);
                 Click(w->Ans[0]);
             });
         },
         "F++>++++"},
        {options({"t"}, {3}), "Mt+"},
        {levels({4}), "P"},
        {levels({5}), "W-"},
        {levels({6}), "S--"},
        {[this] { Click(w->Opt3); }, "T#"},
        {[this] {
             ToggleOption("CT");
             Click(w->Ans[0]);
             WithFutureDialog([this](TFEncodeP &dialog) {
                 Click(dialog.Chk);
                 ToggleOption("S");
             });
         },
         "RLCT>S*"},
        {[this] {
             TMessageBoxes::QueueTextAnswer(QStringLiteral("25"));
             Click(w->Future);
             TakeMessages();
         },
         "a25"},
        {options({"x", "l"}, {2}), "clx++"},
        {levels({0}), "e++++"},
        {levels({1}), "h+++"},
        {options({"t", "w"}, {2}), "iwt++"},
        {options({"n", "m"}), "lmn"},
        {options({"d", "c"}, {4}), "pdc"},
        {[this] { ToggleOption("m"); Click(w->Opt3); }, "sm#"},
    };
    ASSERT_EQ(steps.size(), std::size_t(CategoryCount));

    bool answered = false;
    WhenModal([&](QWidget *modal) {
        ASSERT_EQ(modal, w);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            ASSERT_EQ(w->CurrentCategory, int(k));
            steps[k].answer();
            EXPECT_EQ(Item(), steps[k].item);
            Click(w->BNext);
        }
        answered = true;
    });
    w->Run(TAnswerRecords{}, 0); // returns when the wizard has closed
    ASSERT_TRUE(answered);

    EXPECT_EQ(Code(), WholeString);
    EXPECT_EQ(TakeMessages(), (std::vector<TMessage>{{t.finishTitle,
                                                     std::string(t.finishText) + "\n\n" + WholeString,
                                                     TMessageIcon::Information}}));
    EXPECT_EQ(ToStd(QGuiApplication::clipboard()->text()), WholeString);
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(finished.count(), 1) << "the run says how it ended";
    EXPECT_EQ(ToStd(finished.front().front().toString()), WholeString);
    EXPECT_EQ(closed.count(), 0);
}

} // namespace
} // namespace qlv
