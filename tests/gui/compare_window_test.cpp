// The compare window alone with its interface language: its controls and keys, comparing through
// the real boxes, button and table in both languages, the notes, and the fit of every caption.

#include "window_test_support.h"

#include "answers/code_comparison.h"
#include "catalogue/catalogue.h"
#include "compare/compare_window.h"
#include "controls/colour_contrast.h"
#include "controls/message_box.h"
#include "shell/interface_language.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string_view>

namespace qlv {
namespace {

using test::ToStd;
using test::WhenModal;

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

class TCompareTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMessageBoxes::StartCapture();
        m_window = std::make_unique<TFCompare>(language);
        FCompare = m_window.get();
    }

    void TearDown() override
    {
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty()) << "comparing shows no message boxes";
        m_window.reset();
        FCompare = nullptr;
        TMessageBoxes::StopCapture();
        EXPECT_TRUE(test::VisibleTopLevels().empty());
    }

    void Show()
    {
        FCompare->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FCompare));
    }

    // Shows the window modally as the main window's Compare does, runs whileOpen in it, and
    // returns once it has closed.
    void OpenModally(const std::function<void()> &whileOpen)
    {
        bool ran = false;
        WhenModal([&](QWidget *modal) {
            ran = true;
            EXPECT_EQ(modal, FCompare);
            whileOpen();
            if (FCompare->isVisible())
                FCompare->Button2->click();
        });
        FCompare->exec();
        EXPECT_TRUE(ran);
    }

    void Compare(const QString &first, const QString &second)
    {
        FCompare->M1->setPlainText(first);
        FCompare->M2->setPlainText(second);
        QTest::mouseClick(FCompare->Button1, Qt::LeftButton);
    }

    QString Cell(std::string_view key, int column) const
    {
        return FCompare->Table->item(*FindCategory(EnglishCategories, key), column)->text();
    }

    TInterfaceLanguage language;
    TFCompare *FCompare = nullptr;

private:
    std::unique_ptr<TFCompare> m_window;
};

TEST_F(TCompareTest, WindowAndControls)
{
    const Qt::WindowFlags flags = FCompare->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_LT(FCompare->minimumWidth(), FCompare->maximumWidth()) << "resizable";
    EXPECT_LT(FCompare->minimumHeight(), FCompare->maximumHeight()) << "resizable";
    EXPECT_TRUE(FCompare->Button1->isDefault());
    EXPECT_FALSE(FCompare->Button2->isDefault() || FCompare->Button2->autoDefault());
    EXPECT_TRUE(FCompare->Notes->isReadOnly());
    EXPECT_EQ(FCompare->Table->rowCount(), CategoryCount);
    EXPECT_EQ(FCompare->Table->columnCount(), int(TFCompare::ColumnCount));
    EXPECT_EQ(FCompare->Table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(FCompare->Table->textElideMode(), Qt::ElideRight) << "shortened with \"…\"";
    for (int row = 0; row < CategoryCount; ++row)
        EXPECT_EQ(FCompare->Table->item(row, TFCompare::TitleColumn)->text(),
                  Q(EnglishCategories[std::size_t(row)].Title));

    Show();
    ASSERT_EQ(QApplication::focusWidget(), FCompare->M1) << "the first box has the focus";
    std::vector<QWidget *> order{QApplication::focusWidget()};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget *> expected{FCompare->M1,    FCompare->M2,    FCompare->Button1,
                                          FCompare->Table, FCompare->Notes, FCompare->Button2,
                                          FCompare->M1};
    EXPECT_EQ(order, expected) << "Tab moves between the controls instead of typing a tab";
    FCompare->hide();
}

// The captions, the table's headings and the names a screen reader gives the boxes and the table
// follow the language at once, shown or not.
TEST_F(TCompareTest, CaptionsAndNamesFollowTheLanguage)
{
    const struct {
        int row;
        QStringList headings;
        QStringList names; // M1, M2, Table, Notes
    } cases[] = {
        {1,
         {QStringLiteral("Категория"), QStringLiteral("Первый код"), QStringLiteral("Второй код"),
          QStringLiteral("Итог")},
         {QStringLiteral("Первый код"), QStringLiteral("Второй код"),
          QStringLiteral("Сравнение по категориям"), QStringLiteral("Замечания")}},
        {0,
         {QStringLiteral("Category"), QStringLiteral("First code"), QStringLiteral("Second code"),
          QStringLiteral("Verdict")},
         {QStringLiteral("First code"), QStringLiteral("Second code"),
          QStringLiteral("Categories compared"), QStringLiteral("Notes")}},
    };
    EXPECT_EQ(test::Captions(*FCompare), test::ExpectedCaptions(0, test::TCaptionsOf::Compare));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        language.SetIndex(c.row);
        EXPECT_EQ(test::Captions(*FCompare),
                  test::ExpectedCaptions(c.row, test::TCaptionsOf::Compare));
        QStringList headings;
        for (int column = 0; column < TFCompare::ColumnCount; ++column)
            headings << FCompare->Table->horizontalHeaderItem(column)->text();
        EXPECT_EQ(headings, c.headings);
        // What a screen reader is told.
        QStringList names;
        for (QWidget *widget : {static_cast<QWidget *>(FCompare->M1),
                                static_cast<QWidget *>(FCompare->M2),
                                static_cast<QWidget *>(FCompare->Table),
                                static_cast<QWidget *>(FCompare->Notes)}) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr);
            names << accessible->text(QAccessible::Name);
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(FCompare->Table->item(0, TFCompare::TitleColumn)->text(),
                  Q(CategoriesOf(TLanguage(c.row))[0].Title));
        EXPECT_EQ(FCompare->Label1->buddy(), FCompare->M1);
        EXPECT_EQ(FCompare->Label2->buddy(), FCompare->M2);
    }
    EXPECT_FALSE(FCompare->isVisible()) << "relabelling shows nothing";
    TInterfaceLanguage inRussian;
    inRussian.SetIndex(1);
    const TFCompare russian(inRussian);
    EXPECT_EQ(test::Captions(russian), test::ExpectedCaptions(1, test::TCaptionsOf::Compare));
}

// The worked example through the boxes and the button: the summary, each side's answer in words
// with the whole in a tooltip, the verdict as a symbol and a word, and rows tinted by verdict.
TEST_F(TCompareTest, ComparesTheBoxesInBothLanguages)
{
    const QString first = QStringLiteral("QLV+++ A++ B+ D? Mt+");
    const QString second = QStringLiteral("QLV+++ A+ B-- D+ U++");
    const struct {
        int row;
        QString summary;
        QStringList verdicts; // QLV A B D U M, and neither for the rest
    } cases[] = {
        {0, QStringLiteral("1 of 4 categories the same; closeness 78 %"),
         {QStringLiteral("= same"), QStringLiteral("~ close"), QStringLiteral("<> apart"),
          QStringLiteral("? not comparable"), QStringLiteral("> only the second"),
          QStringLiteral("< only the first")}},
        {1, QStringLiteral("Одинаковых категорий: 1 из 4; близость 78 %"),
         {QStringLiteral("= совпадает"), QStringLiteral("~ близко"), QStringLiteral("<> далеко"),
          QStringLiteral("? несравнимо"), QStringLiteral("> только во втором"),
          QStringLiteral("< только в первом")}},
    };
    Show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        language.SetIndex(c.row);
        Compare(first, second);
        EXPECT_EQ(FCompare->Summary->text(), c.summary);
        const char *const keys[] = {"QLV", "A", "B", "D", "U", "M"};
        std::set<QRgb> tints;
        for (std::size_t k = 0; k < std::size(keys); ++k) {
            EXPECT_EQ(Cell(keys[k], TFCompare::VerdictColumn), c.verdicts[qsizetype(k)]) << keys[k];
            const int row = *FindCategory(EnglishCategories, keys[k]);
            const QTableWidgetItem *item = FCompare->Table->item(row, TFCompare::TitleColumn);
            tints.insert(item->background().color().rgb());
            EXPECT_EQ(FCompare->Table->item(row, TFCompare::VerdictColumn)->background(),
                      item->background()) << "the whole row";
        }
        EXPECT_EQ(tints.size(), 5u) << "a tint for each verdict, the two sides sharing one";
        EXPECT_EQ(Cell("L", TFCompare::VerdictColumn), QString()) << "neither";
        EXPECT_EQ(Cell("L", TFCompare::FirstColumn), QString());

        const TLanguage inLanguage = TLanguage(c.row);
        const TAnswerRecords records = AnswersFromCode("QLV+++ A++ B+ D? Mt+", inLanguage, {});
        for (const char *key : {"A", "D", "M"}) {
            const int row = *FindCategory(EnglishCategories, key);
            const QString words = Q(AnswerInWords(row, records[std::size_t(row)], inLanguage));
            ASSERT_FALSE(words.isEmpty());
            const QTableWidgetItem *item = FCompare->Table->item(row, TFCompare::FirstColumn);
            EXPECT_EQ(item->text(), words) << key;
            EXPECT_EQ(item->toolTip(), words) << key << ": the whole in the tooltip";
        }
        EXPECT_EQ(Cell("U", TFCompare::SecondColumn),
                  Q(CategoriesOf(inLanguage)[std::size_t(*FindCategory(EnglishCategories, "U"))]
                        .Answers[2]));
        EXPECT_TRUE(FCompare->Notes->toPlainText().isEmpty());
    }
    FCompare->hide();
}

// Nothing depends on colour alone, but the tints still keep the text legible and apart from the
// plain rows.
TEST_F(TCompareTest, RowTintsKeepTheTextLegible)
{
    const QPalette palette = FCompare->Table->palette();
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    EXPECT_EQ(VerdictTint(TVerdict::Neither, palette), base);
    for (const TVerdict verdict : {TVerdict::Same, TVerdict::Close, TVerdict::Apart,
                                   TVerdict::OnlyFirst, TVerdict::NotComparable}) {
        const QColor tint = VerdictTint(verdict, palette);
        EXPECT_NE(tint, base) << VerdictName(verdict);
        EXPECT_GE(ContrastRatio(text, tint), 4.5) << VerdictName(verdict);
    }
    EXPECT_EQ(VerdictTint(TVerdict::OnlyFirst, palette),
              VerdictTint(TVerdict::OnlySecond, palette));
}

// Return and Ctrl+Return in either box compare, and Ctrl+Return anywhere else; Shift+Return breaks
// the line; Escape closes from the boxes and from the table.
TEST_F(TCompareTest, KeysCompareBreakLinesAndClose)
{
    const struct {
        const char *name;
        std::function<void()> press;
    } compares[] = {
        {"Return in the first box", [this] { QTest::keyClick(FCompare->M1, Qt::Key_Return); }},
        {"Enter in the second box",
         [this] { QTest::keyClick(FCompare->M2, Qt::Key_Enter, Qt::KeypadModifier); }},
        {"Ctrl+Return in the second box",
         [this] { QTest::keyClick(FCompare->M2, Qt::Key_Return, Qt::ControlModifier); }},
        {"Ctrl+Return in the table",
         [this] {
             FCompare->Table->setFocus();
             QTest::keyClick(FCompare->Table, Qt::Key_Return, Qt::ControlModifier);
         }},
        {"Return on the table", [this] {
             FCompare->Table->setFocus();
             QTest::keyClick(FCompare->Table, Qt::Key_Return);
         }},
    };
    OpenModally([&] {
        for (const auto &c : compares) {
            SCOPED_TRACE(c.name);
            FCompare->Summary->clear();
            FCompare->M1->setPlainText(QStringLiteral("Gtj+"));
            FCompare->M2->setPlainText(QStringLiteral("Gt+"));
            FCompare->M1->setFocus();
            c.press();
            EXPECT_EQ(FCompare->Summary->text(),
                      QStringLiteral("0 of 1 categories the same; closeness 75 %"));
            EXPECT_EQ(FCompare->M1->LogicalText(), QStringLiteral("Gtj+")) << "no line break";
            EXPECT_EQ(FCompare->M2->LogicalText(), QStringLiteral("Gt+")) << "no line break";
            EXPECT_TRUE(FCompare->isVisible());
        }
        FCompare->M1->setPlainText(QStringLiteral("QLV+"));
        FCompare->M1->moveCursor(QTextCursor::End);
        QTest::keyClick(FCompare->M1, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(FCompare->M1, QStringLiteral("A+"));
        EXPECT_EQ(FCompare->M1->LogicalText(), QStringLiteral("QLV+\nA+"));
        EXPECT_EQ(FCompare->M1->LogicalLineCount(), 2);

        FCompare->Table->setFocus();
        QTest::keyClick(FCompare->Table, Qt::Key_Escape);
        EXPECT_FALSE(FCompare->isVisible()) << "Escape in the table closes";
    });
    OpenModally([&] {
        QTest::keyClick(FCompare->M2, Qt::Key_Escape);
        EXPECT_FALSE(FCompare->isVisible()) << "Escape in a box closes";
    });
    EXPECT_EQ(FCompare->M1->LogicalText(), QStringLiteral("QLV+\nA+"))
        << "the boxes keep their text";
    EXPECT_EQ(FCompare->M2->LogicalText(), QStringLiteral("Gt+"));
}

// The notes of either side, each naming it and the word it lies in, in the order the sides are
// read, at most ListedNotes of them and a line that counts the rest.
TEST_F(TCompareTest, NotesNameTheirSideAndTheirWord)
{
    Show();
    Compare(QStringLiteral("Hi, my code:\nQLV+++ Mzt+ B+"), QStringLiteral("QLV+ D+ Bz U+\nA+ A-"));
    EXPECT_EQ(FCompare->Notes->toPlainText(),
              QStringLiteral("1:1: First code: Text before the code was left out: \"Hi, my code:\"\n"
                             "2:9: First code: Unknown option name: \"z\" in \"Mzt+\"\n"
                             "1:10: Second code: Unknown section name: \"z\" in \"Bz\"\n"
                             "2:4: Second code: Category given again: \"A\" in \"A-\""));

    language.SetIndex(1);
    EXPECT_EQ(FCompare->Notes->toPlainText().section(QLatin1Char('\n'), 0, 1),
              QStringLiteral("1:1: Первый код: Текст перед кодом пропущен: \"Hi, my code:\"\n"
                             "2:9: Первый код: Неизвестное имя опции: \"z\" в слове \"Mzt+\""))
        << "a comparison shown is shown in the new language";
    EXPECT_EQ(FCompare->Summary->text(),
              QStringLiteral("Одинаковых категорий: 0 из 1; близость 67 %"));
    language.SetIndex(0);

    const QString options(qsizetype(TFCompare::ListedNotes) + 1500, QLatin1Char('z'));
    Compare(QStringLiteral("QLV+"), QStringLiteral("QLV+ M") + options + QStringLiteral("+ A+"));
    const QStringList lines = FCompare->Notes->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), qsizetype(TFCompare::ListedNotes) + 1);
    EXPECT_EQ(lines.front(), QStringLiteral("1:7: Second code: Unknown option name: \"z\" in \"M")
                                 + QString(31, QLatin1Char('z')) + QStringLiteral("…\""));
    EXPECT_EQ(lines.back(), QStringLiteral("… and 1,500 more"));
    FCompare->hide();
}

// Every caption and heading fits its control in both languages, at the window's first size and at
// its minimum; the title and verdict columns show every text of theirs whole.
TEST_F(TCompareTest, NoCaptionIsCutOffInEitherLanguage)
{
    Show();
    for (const bool atMinimum : {false, true}) {
        if (atMinimum)
            FCompare->resize(1, 1);
        for (int row : {1, 0}) {
            SCOPED_TRACE(std::to_string(row) + (atMinimum ? " at the minimum size" : ""));
            language.SetIndex(row);
            Compare(QStringLiteral("QLV+ A+ B? U+ Gt+"), QStringLiteral("QLV+ A++ B+ Gt+ RL*"));
            QApplication::processEvents();
            for (QPushButton *button : {FCompare->Button1, FCompare->Button2})
                EXPECT_TRUE(test::CaptionFits(*button));
            for (QLabel *label : {FCompare->Label1, FCompare->Label2, FCompare->Summary})
                EXPECT_GE(label->width(), label->sizeHint().width()) << ToStd(label->text());
            QHeaderView *header = FCompare->Table->horizontalHeader();
            for (int column = 0; column < TFCompare::ColumnCount; ++column) {
                EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
                    << ToStd(FCompare->Table->horizontalHeaderItem(column)->text());
            }
            for (const int column : {int(TFCompare::TitleColumn), int(TFCompare::VerdictColumn)}) {
                const QAbstractItemView *view = FCompare->Table;
                EXPECT_GE(FCompare->Table->columnWidth(column), view->sizeHintForColumn(column))
                    << column;
            }
            EXPECT_FALSE(FCompare->Table->horizontalScrollBar()->isVisible())
                << "the columns fit the table";
        }
    }
    FCompare->hide();
}

TEST_F(TCompareTest, AtItsMinimumSizeNothingOverlaps)
{
    Show();
    language.SetIndex(1);
    Compare(QStringLiteral("QLV+++ A++"), QStringLiteral("QLV++ x"));
    FCompare->resize(1, 1);
    QApplication::processEvents();
    ASSERT_EQ(FCompare->size(), FCompare->minimumSize()) << "the window stops shrinking";
    const QWidget *parts[] = {FCompare->Label1, FCompare->M1,    FCompare->Label2,
                              FCompare->M2,     FCompare->Button1, FCompare->Summary,
                              FCompare->Table,  FCompare->Notes, FCompare->Button2};
    for (const QWidget *a : parts) {
        SCOPED_TRACE(ToStd(a->objectName()));
        EXPECT_TRUE(FCompare->rect().contains(a->geometry())) << "inside the window";
        EXPECT_FALSE(a->geometry().isEmpty());
        for (const QWidget *b : parts) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << ToStd(b->objectName());
            }
        }
    }
    // A line in each box and the notes box, and rows of the table.
    for (const QPlainTextEdit *box :
         {static_cast<QPlainTextEdit *>(FCompare->M1), static_cast<QPlainTextEdit *>(FCompare->M2),
          FCompare->Notes}) {
        const int margins = 2 * int(box->document()->documentMargin());
        EXPECT_GE(box->viewport()->height(), box->fontMetrics().lineSpacing() + margins)
            << ToStd(box->objectName());
    }
    EXPECT_GE(FCompare->Table->viewport()->height(),
              3 * FCompare->Table->verticalHeader()->defaultSectionSize());
    language.SetIndex(0);
    FCompare->hide();
}

TEST_F(TCompareTest, CompareShowsABusyCursor)
{
    Show();
    std::vector<Qt::CursorShape> shapes;
    QObject::connect(FCompare->Table, &QTableWidget::itemChanged, FCompare, [&] {
        if (shapes.empty()) {
            const QCursor *cursor = QApplication::overrideCursor();
            shapes.push_back(cursor ? cursor->shape() : Qt::ArrowCursor);
        }
    });
    Compare(QStringLiteral("A+"), QStringLiteral("A-"));
    EXPECT_EQ(shapes, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and gone afterwards";
    FCompare->hide();
}

} // namespace
} // namespace qlv
