// Every answer text of both catalogue halves must fit the wizard's 297 x 32 answer button (two
// wrapped lines, centred, within the style's margins), every question the wizard's 569 x 39
// question label (three lines), every option text one row of the wizard's 265-pixel option list,
// and every title, numbered, one row of the wizard's page list, all in view at once, in the
// program's font and style. A text that does not fit is cut off on screen (or, on an answer
// button, drawn smaller), so each one found is reported with its category key (or
// option list) and slot.

#include "catalogue/catalogue.h"
#include "controls/dialog_font.h"
#include "shell/interface_language.h"
#include "wizard/wizard.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <string>
#include <string_view>

namespace {

using qlv::TLanguage;

constexpr QSize AnswerButtonSize(297, 32);
constexpr QRect QuestionLabelRect(0, 0, 569, 39);
constexpr QSize OptionListSize(265, 169);
constexpr int OptionRowHeight = 13;

constexpr std::array<std::string_view, qlv::OptionListCount> OptionListNames{
    "Mucks", "PhileCharacters", "TransformationCharacters", "Occupations", "OperatingSystems",
    "Interests", "Pets", "Genders", "WebPage", "Games"};

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

std::string ToStd(const QString &text)
{
    return text.toStdString();
}

const char *LanguageName(TLanguage language)
{
    return language == TLanguage::Russian ? "Russian" : "English";
}

// The area a push-like answer button gives its caption in the program's font: the style's contents
// less its button margin on each side. (A caption that does not fit it is drawn smaller.)
QRect AnswerContentsRect()
{
    QStyleOptionButton option;
    option.rect = QRect(QPoint(0, 0), AnswerButtonSize);
    option.fontMetrics = QFontMetrics(qlv::DialogFont());
    const QStyle *style = QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option);
    return style->subElementRect(QStyle::SE_PushButtonContents, &option)
        .adjusted(margin, 0, -margin, 0);
}

// Why text, wrapped at word boundaries and centred, does not fit contents, or an empty text when it
// fits.
QString WrappedMisfit(const QString &text, const QRect &contents)
{
    const QFontMetrics metrics(qlv::DialogFont());
    QString why;
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const int width = metrics.horizontalAdvance(word);
        if (width > contents.width())
            why += QStringLiteral("the word \"%1\" is %2 px wide; ").arg(word).arg(width);
    }
    const QRect bounds = metrics.boundingRect(contents, Qt::TextWordWrap | Qt::AlignCenter, text);
    if (bounds.height() > contents.height() || bounds.width() > contents.width()) {
        why += QStringLiteral("wrapped it takes %1 x %2 px")
                   .arg(bounds.width())
                   .arg(bounds.height());
    }
    if (!why.isEmpty())
        why += QStringLiteral(" (room: %1 x %2 px)").arg(contents.width()).arg(contents.height());
    return why;
}

QString AnswerMisfit(const QString &text)
{
    return WrappedMisfit(text, AnswerContentsRect());
}

// The width an option row gives its text: the option list with its vertical scroll bar (the longer
// lists have one), minus the row's check indicator and the margins the style draws the text within.
int OptionTextRoom()
{
    QListWidget list;
    list.setFont(qlv::DialogFont());
    list.setFixedSize(OptionListSize);
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list.ensurePolished();
    QStyle *style = list.style();
    const int frame = list.frameWidth();
    const int scrollBar =
        style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list.verticalScrollBar());
    const int viewportWidth = OptionListSize.width() - 2 * frame - scrollBar;

    QStyleOptionViewItem row;
    row.initFrom(list.viewport());
    row.widget = &list;
    row.font = list.font();
    row.fontMetrics = QFontMetrics(row.font);
    row.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    row.checkState = Qt::Unchecked;
    row.text = QString(200, QLatin1Char('m')); // longer than any row, so the text rect is the room
    row.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    row.rect = QRect(0, 0, viewportWidth, OptionRowHeight);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &row, &list);
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return textRect.width() - 2 * textMargin;
}

// Option texts the catalogue fixes word for word; where one of them is too long for a row it is
// reported by name instead of failing, since it cannot be shortened here.
bool IsFixedOptionText(TLanguage language, int list, int slot)
{
    struct TFixed {
        TLanguage language;
        int list;
        int slot;
    };
    static constexpr std::array<TFixed, 1> fixedTexts{{
        // "Компьютеры и информационные технологии"
        {TLanguage::Russian, qlv::OccupationsList, 4},
    }};
    for (const TFixed &fixed : fixedTexts) {
        if (fixed.language == language && fixed.list == list && fixed.slot == slot)
            return true;
    }
    return false;
}

TEST(CatalogueFitMeasureTest, UsesTheProgramFont)
{
    // Another family has other widths, and every measurement below would be about the wrong font.
    const QFontInfo info(qlv::DialogFont());
    ASSERT_EQ(ToStd(info.family()), "Liberation Sans") << "install fonts-liberation2";
    ASSERT_EQ(info.pixelSize(), 11);
    EXPECT_EQ(QFontMetrics(qlv::DialogFont()).lineSpacing(), 12);
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
}

TEST(CatalogueFitMeasureTest, TellsFittingFromOverlongTexts)
{
    struct TCase {
        const char *name;
        QString text;
        QRect room;
        bool fits;
    };
    // Runs of short words just over one and just over two widths of the room: two and three lines,
    // or, in the question label, just over three widths: four lines.
    const QFontMetrics metrics(qlv::DialogFont());
    const QRect button = AnswerContentsRect();
    const auto wordsWiderThan = [&metrics](int pixels) {
        QString text = QStringLiteral("lantern");
        while (metrics.horizontalAdvance(text) <= pixels)
            text += QStringLiteral(" lantern");
        return text;
    };
    const int label = QuestionLabelRect.width();
    const TCase cases[] = {
        {"short", QStringLiteral("Art is my life."), button, true},
        {"two lines", wordsWiderThan(button.width() * 5 / 4), button, true},
        {"three lines", wordsWiderThan(button.width() * 9 / 4), button, false},
        {"one overlong word", QString(80, QLatin1Char('m')), button, false},
        {"overlong word in short text", QStringLiteral("I ") + QString(60, QChar(0x0416)), button,
         false},
        {"three label lines", wordsWiderThan(label * 9 / 4), QuestionLabelRect, true},
        {"four label lines", wordsWiderThan(label * 13 / 4), QuestionLabelRect, false},
    };
    for (const TCase &c : cases) {
        const QString why = WrappedMisfit(c.text, c.room);
        EXPECT_EQ(why.isEmpty(), c.fits) << c.name << ": " << ToStd(why);
    }

    const int room = OptionTextRoom();
    EXPECT_GT(room, 150) << "the option row leaves implausibly little room";
    EXPECT_LT(room, OptionListSize.width() - 20)
        << "the check indicator or the scroll bar was not deducted";
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Windows 95/98/ME/NT")), room);
}

class TCatalogueFitTest : public testing::TestWithParam<TLanguage> {};

TEST_P(TCatalogueFitTest, AnswersFitTheirButton)
{
    const qlv::TCategories &categories = qlv::CategoriesOf(GetParam());
    int measured = 0;
    for (const qlv::TCategory &category : categories) {
        for (int slot = 0; slot < qlv::LevelCount; ++slot) {
            const std::string_view answer = category.Answers[slot];
            if (answer.empty())
                continue;
            ++measured;
            const QString why = AnswerMisfit(ToQString(answer));
            if (!why.isEmpty()) {
                ADD_FAILURE() << category.Key << " answer " << slot << " \"" << answer
                              << "\" does not fit its button: " << ToStd(why);
            }
        }
    }
    ASSERT_GT(measured, 0) << "no answer texts in this half";
}

TEST_P(TCatalogueFitTest, QuestionsFitTheirLabel)
{
    for (const qlv::TCategory &category : qlv::CategoriesOf(GetParam())) {
        const QString why = WrappedMisfit(ToQString(category.Question), QuestionLabelRect);
        if (!why.isEmpty()) {
            ADD_FAILURE() << category.Key << " question \"" << category.Question
                          << "\" does not fit its label: " << ToStd(why);
        }
    }
}

TEST_P(TCatalogueFitTest, OptionTextsFitOneRow)
{
    const qlv::TOptionLists &lists = qlv::OptionListsOf(GetParam());
    const QFontMetrics metrics(qlv::DialogFont());
    const int room = OptionTextRoom();
    int measured = 0;
    for (int list = 0; list < qlv::OptionListCount; ++list) {
        for (int slot = 0; slot < qlv::OptionCount(lists[list]); ++slot) {
            const std::string_view text = lists[list][slot].Text;
            ++measured;
            const int width = metrics.horizontalAdvance(ToQString(text));
            if (width <= room)
                continue;
            if (IsFixedOptionText(GetParam(), list, slot)) {
                std::cout << "note: fixed text " << OptionListNames[list] << " " << slot << " \""
                          << text << "\" is " << width << " px wide, the row has " << room << '\n';
                continue;
            }
            ADD_FAILURE() << OptionListNames[list] << " option " << slot << " \"" << text
                          << "\" is " << width << " px wide; the row has " << room << " px";
        }
    }
    ASSERT_GT(measured, 0) << "no option texts in this half";
}

// Reaches the view's own style option for its rows, as its delegate gets it.
struct TViewOptionAccess : QListWidget {
    using QListWidget::initViewItemOption;
};

// The wizard measures its page list for the titles of both halves; each row, in the window as it
// is shown, gives its text the room it needs, and no row lies out of view.
TEST_P(TCatalogueFitTest, TitlesFitThePageList)
{
    qlv::TInterfaceLanguage language;
    language.SetLanguage(GetParam());
    qlv::TFEncode wizard(language);
    wizard.ShowCategory(0);
    wizard.show();
    QApplication::processEvents();
    const QListWidget *list = wizard.PageList;
    ASSERT_EQ(list->count(), qlv::CategoryCount);
    const QStyle *style = list->style();
    const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QFontMetrics metrics(list->font());
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem *row = list->item(i);
        const std::string_view title = qlv::CategoriesOf(GetParam())[std::size_t(i)].Title;
        ASSERT_EQ(ToStd(row->text()), std::to_string(i + 1) + ". " + std::string(title));
        QStyleOptionViewItem option;
        (list->*&TViewOptionAccess::initViewItemOption)(&option);
        option.rect = list->visualItemRect(row);
        option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        option.text = row->text();
        option.icon = row->icon();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &option, list);
        const int room = textRect.width() - 2 * textMargin;
        const int width = metrics.horizontalAdvance(row->text());
        if (width > room) {
            ADD_FAILURE() << "page " << i + 1 << " \"" << ToStd(row->text()) << "\" is " << width
                          << " px wide; its row has " << room << " px";
        }
        EXPECT_TRUE(list->viewport()->rect().contains(option.rect))
            << "page " << i + 1 << " is out of view";
    }
    const QPushButton *done = wizard.BDone;
    EXPECT_LT(QFontMetrics(done->font()).horizontalAdvance(done->text()) + 8, done->width());
    wizard.hide();
}

INSTANTIATE_TEST_SUITE_P(BothHalves, TCatalogueFitTest,
                         testing::Values(TLanguage::English, TLanguage::Russian),
                         [](const testing::TestParamInfo<TLanguage> &info) {
                             return std::string(LanguageName(info.param));
                         });

} // namespace
