// The decoder window: its layout and keys, and decoding through the real input box, Decode button
// and output box, in both interface languages.

#include "window_test_support.h"

#include "app/globals.h"
#include "app/main_form.h"
#include "app/startup.h"
#include "catalogue/catalogue.h"
#include "controls/message_box.h"
#include "decoder/decoder_window.h"
#include "decoder/description.h"
#include "encoder/wizard.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string_view>

namespace qlv {
namespace {

using testing::ChooseLanguageByKeys;
using testing::RunningProgramTest;
using testing::ToStd;
using testing::WhenModal;

constexpr char WorkedExample[] = "A++/->+$ !D Mat? x RLBM*";

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

struct FixedTexts {
    QString unknownSection;
    QString notParticipating;
    QString undecided;
    QString futureHeading;
    QString paid;
};

const FixedTexts &FixedTextsOf(int languageIndex)
{
    static const FixedTexts english{
        QStringLiteral("Unknown section name: "),
        QStringLiteral("I don't want to participate in this category."),
        QStringLiteral("I haven't decided whether or not I fit into this category"),
        QStringLiteral("But it will be different in the nearest future..."),
        QStringLiteral("I make money off of it"),
    };
    static const FixedTexts russian{
        QStringLiteral("Неизвестное имя секции: "),
        QStringLiteral("В этом вопросе я не участвую, мне это безразлично"),
        QStringLiteral("Не знаю, еще не решил(а)"),
        QStringLiteral("А в будущем это будет по-другому..."),
        QStringLiteral("На этом я делаю деньги"),
    };
    return languageIndex == 0 ? english : russian;
}

// The worked example's 31 lines, looked up in the given language's half of the catalogue.
QStringList WorkedExampleLines(int languageIndex)
{
    const Language language = languageIndex == 0 ? Language::English : Language::Russian;
    const TCategories &categories = CategoriesOf(language);
    const TOptionLists &lists = OptionListsOf(language);
    const FixedTexts &fixed = FixedTextsOf(languageIndex);
    const auto category = [&](std::string_view key) -> const TCategory & {
        return categories[*FindCategory(categories, key)];
    };
    const auto option = [&](int list, std::string_view code) {
        for (const TOption &entry : lists[list])
            if (entry.Code == code)
                return Q(entry.Text);
        ADD_FAILURE() << "no option " << code;
        return QString();
    };
    const QString tab = QStringLiteral("\t");
    const QString separator(56, QLatin1Char('_'));
    const TCategory &a = category("A");
    const TCategory &rl = category("RL");
    return {
        Q(a.Question), QString(), tab + Q(a.Answers[2]), tab + Q(a.Answers[5]), QString(),
        fixed.futureHeading, QString(), tab + Q(a.Answers[3]), QString(), fixed.paid,
        separator, QString(), Q(category("D").Question), QString(), tab + fixed.notParticipating,
        separator, QString(), Q(category("M").Question), QString(), option(MucksList, "a"),
        option(MucksList, "t"), QString(), fixed.undecided,
        fixed.unknownSection + QStringLiteral("\"x\""),
        separator, QString(), Q(rl.Question), QString(), option(OccupationsList, "BM"), QString(),
        Q(rl.Answers[0]),
    };
}

QStringList OutputLines()
{
    return FDecode->M2->toPlainText().split(QLatin1Char('\n'));
}

// The three windows as at start-up; the decoder on screen, not modal, unless a test opens it
// through the main window.
class DecoderTest : public RunningProgramTest {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(MessageBoxes::TakeShown().empty()) << "the decoder shows no message boxes";
        RunningProgramTest::TearDown();
    }

    static void ShowDecoder()
    {
        FDecode->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
        ASSERT_EQ(QApplication::focusWidget(), FDecode->M1) << "the input box has the focus";
    }

    static void Decode(const QString &input)
    {
        FDecode->M1->setPlainText(input);
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    }
};

TEST_F(DecoderTest, WindowAndControls)
{
    EXPECT_EQ(FDecode->size(), QSize(513, 361));
    EXPECT_EQ(FDecode->M2->geometry(), QRect(8, 48, 497, 265)) << "laid out before it is shown";
    const Qt::WindowFlags flags = FDecode->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_LT(FDecode->minimumWidth(), FDecode->maximumWidth()) << "resizable";

    EXPECT_FALSE(FDecode->M1->isReadOnly());
    EXPECT_TRUE(FDecode->M2->isReadOnly());
    EXPECT_EQ(FDecode->M2->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    for (QPlainTextEdit *box : {FDecode->M1, FDecode->M2})
        EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth) << ToStd(box->objectName());
    EXPECT_TRUE(FDecode->Button1->isDefault());
    EXPECT_FALSE(FDecode->Button2->isDefault());

    ShowDecoder();
    std::vector<QWidget *> order{QApplication::focusWidget()};
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget *> expected{FDecode->M1, FDecode->Button1, FDecode->M2,
                                          FDecode->Button2, FDecode->M1};
    EXPECT_EQ(order, expected) << "Tab moves between the controls instead of typing a tab";
    FDecode->hide();
}

TEST_F(DecoderTest, ControlsFollowTheEdgesTheyAreAnchoredTo)
{
    const struct {
        QSize window;
        QRect m1, button1, m2, button2;
    } cases[] = {
        {{513, 361}, {8, 8, 409, 33}, {424, 8, 81, 33}, {8, 48, 497, 265}, {424, 320, 81, 33}},
        {{800, 600}, {8, 8, 696, 33}, {711, 8, 81, 33}, {8, 48, 784, 504}, {711, 559, 81, 33}},
        {{400, 300}, {8, 8, 296, 33}, {311, 8, 81, 33}, {8, 48, 384, 204}, {311, 259, 81, 33}},
    };
    ShowDecoder();
    for (const auto &c : cases) {
        SCOPED_TRACE(ToStd(QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height())));
        FDecode->resize(c.window);
        EXPECT_EQ(FDecode->M1->geometry(), c.m1);
        EXPECT_EQ(FDecode->Button1->geometry(), c.button1);
        EXPECT_EQ(FDecode->M2->geometry(), c.m2);
        EXPECT_EQ(FDecode->Button2->geometry(), c.button2);
    }
    FDecode->hide();
}

TEST_F(DecoderTest, WorkedExampleInBothLanguages)
{
    ShowDecoder();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ChooseLanguageByKeys(row);
        FDecode->M1->clear();
        FDecode->M1->setFocus();
        QTest::keyClicks(FDecode->M1, QString::fromLatin1(WorkedExample));
        QSignalSpy outputChanges(FDecode->M2, &QPlainTextEdit::textChanged);

        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);

        const QStringList expected = WorkedExampleLines(row);
        ASSERT_EQ(expected.size(), 31);
        EXPECT_EQ(OutputLines(), expected);
        EXPECT_EQ(FDecode->M2->blockCount(), 31) << "no line after the last description line";
        EXPECT_EQ(outputChanges.count(), 1) << "the output is put into the box in one piece";
        EXPECT_EQ(FDecode->M1->toPlainText(), QString::fromLatin1(WorkedExample));
    }
    FDecode->hide();
}

TEST_F(DecoderTest, TheReaderGetsTheTextAsTyped)
{
    const struct {
        const char *name;
        QString input;
    } inputs[] = {
        {"a no-break space after !", QStringLiteral("!\u00A0A+ D+\u00A0B++")},
        {"a Cyrillic key after !", QStringLiteral("!Я A+")},
        {"a tab between items", QStringLiteral("A+\tD+")},
    };
    ShowDecoder();
    for (const auto &in : inputs) {
        SCOPED_TRACE(in.name);
        Decode(in.input);
        std::string expected;
        CodeDescriber(EnglishCategories, EnglishOptionLists, Language::English)
            .Describe(JoinLines(in.input.toStdString()), expected);
        ASSERT_FALSE(expected.empty());
        expected.pop_back();
        // toPlainText() would turn a no-break space into a space; read what the box holds.
        QString shown = FDecode->M2->document()->toRawText();
        shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        EXPECT_EQ(ToStd(shown), expected);
    }
    FDecode->hide();
}

TEST_F(DecoderTest, AQuotedInvisibleOrControlCharacterIsShownVisibly)
{
    // Shown as they are, a bidi override would turn the line around and a combining mark would sit
    // on the quotation mark; a control has no picture of its own in the box.
    ShowDecoder();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ChooseLanguageByKeys(row);
        Decode(QStringLiteral("!\u202E !\u0301 !\u200B !\u001B !\u007F"));
        const QString prefix = FixedTextsOf(row).unknownSection;
        EXPECT_EQ(OutputLines(), (QStringList{prefix + QStringLiteral("\"U+202E\""),
                                              prefix + QStringLiteral("\"U+0301\""),
                                              prefix + QStringLiteral("\"U+200B\""),
                                              prefix + QStringLiteral("\"\u241B\""),
                                              prefix + QStringLiteral("\"\u2421\"")}));
    }
    FDecode->hide();
}

TEST_F(DecoderTest, HugeInputStopsAtTheLimitWithANotice)
{
    QString input;
    for (int i = 0; i < 30; ++i)
        input += QStringLiteral("A+ ");
    ShowDecoder();
    EXPECT_EQ(FDecode->DescriptionLimit.Lines, WindowDescriptionLimit.Lines);
    Decode(input);
    EXPECT_EQ(OutputLines().size(), 30 * 3 + 29 * 2) << "the whole description under the limit";

    FDecode->DescriptionLimit = {40, WindowDescriptionLimit.Bytes};
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ChooseLanguageByKeys(row);
        Decode(input);
        const QStringList lines = OutputLines();
        EXPECT_LE(lines.size(), 40);
        const Language language = row == 0 ? Language::English : Language::Russian;
        EXPECT_EQ(ToStd(lines.back()), std::string(DecoderTexts(language).LimitNotice));
        EXPECT_EQ(ToStd(lines[lines.size() - 3]), std::string(SeparatorLine));
    }
    FDecode->hide();
}

TEST_F(DecoderTest, EmptyInputClearsTheOutput)
{
    ShowDecoder();
    Decode(QStringLiteral("A+"));
    ASSERT_FALSE(FDecode->M2->toPlainText().isEmpty());
    for (const QString &input : {QString(), QStringLiteral("  \n 123 ++ ")}) {
        Decode(input);
        EXPECT_EQ(FDecode->M2->toPlainText(), QString()) << ToStd(input);
    }
    FDecode->hide();
}

TEST_F(DecoderTest, OutputStaysInTheLanguageOfItsDecode)
{
    const auto openDecoder = [](const std::function<void()> &whileOpen) {
        WhenModal([&](QWidget *) {
            whileOpen();
            FDecode->Button2->click();
        });
        QTest::mouseClick(MainForm->Button2, Qt::LeftButton);
    };
    QString english;
    openDecoder([&] {
        Decode(QString::fromLatin1(WorkedExample));
        english = FDecode->M2->toPlainText();
    });
    ASSERT_EQ(english.split(QLatin1Char('\n')), WorkedExampleLines(0));

    ChooseLanguageByKeys(1);
    EXPECT_EQ(FDecode->M2->toPlainText(), english) << "switching language rewrites nothing";
    EXPECT_EQ(FDecode->Button1->text(), QStringLiteral("Декодировать"));

    openDecoder([&] {
        EXPECT_EQ(FDecode->M2->toPlainText(), english);
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
        EXPECT_EQ(OutputLines(), WorkedExampleLines(1)) << "the next decode is in the new language";
    });
}

TEST_F(DecoderTest, BothBoxesKeepTheirTextBetweenOpenings)
{
    const struct {
        const char *name;
        std::function<void()> close;
    } ways[] = {
        {"Close", [] { QTest::mouseClick(FDecode->Button2, Qt::LeftButton); }},
        {"Escape in the input box", [] { QTest::keyClick(FDecode->M1, Qt::Key_Escape); }},
        {"Escape on the Decode button",
         [] {
             FDecode->Button1->setFocus();
             QTest::keyClick(FDecode->Button1, Qt::Key_Escape);
         }},
        {"the title bar's close box", [] { FDecode->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        const QString input = QStringLiteral("A++ %1").arg(QString::fromUtf8(way.name).size());
        int openings = 0;
        WhenModal([&](QWidget *modal) {
            ++openings;
            ASSERT_EQ(modal, FDecode);
            Decode(input);
            way.close();
        });
        QTest::mouseClick(MainForm->Button2, Qt::LeftButton);
        ASSERT_EQ(openings, 1);
        const QString output = FDecode->M2->toPlainText();
        ASSERT_FALSE(output.isEmpty());

        WhenModal([&](QWidget *modal) {
            ++openings;
            EXPECT_EQ(FDecode->M1->toPlainText(), input);
            EXPECT_EQ(FDecode->M2->toPlainText(), output);
            modal->close();
        });
        QTest::mouseClick(MainForm->Button2, Qt::LeftButton);
        EXPECT_EQ(openings, 2);
    }
}

TEST_F(DecoderTest, ReturnInTheInputBoxPressesDecode)
{
    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier},
        {"Shift+Return", Qt::Key_Return, Qt::ShiftModifier},
    };
    ShowDecoder();
    for (const auto &k : keys) {
        SCOPED_TRACE(k.name);
        FDecode->M1->clear();
        FDecode->M2->clear();
        QTest::keyClicks(FDecode->M1, QStringLiteral("A+"));
        QTest::keyClick(FDecode->M1, k.key, k.modifiers);
        EXPECT_EQ(FDecode->M1->toPlainText(), QStringLiteral("A+")) << "no line break typed";
        EXPECT_EQ(FDecode->M2->toPlainText().split(QLatin1Char('\n')).value(0),
                  Q(EnglishCategories[*FindCategory(EnglishCategories, "A")].Question));
        EXPECT_TRUE(FDecode->isVisible());
    }

    // Ctrl+Return breaks the line by hand, and the line break reads as a space.
    Decode(QStringLiteral("A++ D+"));
    const QString oneLine = FDecode->M2->toPlainText();
    ASSERT_TRUE(oneLine.contains(QString(56, QLatin1Char('_')))) << "two items";
    FDecode->M1->clear();
    QTest::keyClicks(FDecode->M1, QStringLiteral("A++"));
    QTest::keyClick(FDecode->M1, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(FDecode->M1, QStringLiteral("D+"));
    EXPECT_EQ(FDecode->M1->toPlainText(), QStringLiteral("A++\nD+"));
    QTest::keyClick(FDecode->M1, Qt::Key_Return);
    EXPECT_EQ(FDecode->M2->toPlainText(), oneLine);
    FDecode->hide();
}

TEST_F(DecoderTest, OutputBoxKeepsReturnAndEscape)
{
    ShowDecoder();
    Decode(QStringLiteral("A+"));
    const QString output = FDecode->M2->toPlainText();
    FDecode->M1->setPlainText(QStringLiteral("B+"));
    FDecode->M2->setFocus();
    QTest::keyClick(FDecode->M2, Qt::Key_Return);
    QTest::keyClick(FDecode->M2, Qt::Key_Escape);
    EXPECT_TRUE(FDecode->isVisible()) << "Escape in the output box does not close";
    EXPECT_EQ(FDecode->M2->toPlainText(), output) << "Return in the output box does not decode";

    QTest::keyClick(FDecode->M1, Qt::Key_Escape);
    EXPECT_FALSE(FDecode->isVisible());
}

TEST_F(DecoderTest, LinesAreTheTypedLinesNotTheWrappedOnes)
{
    ShowDecoder();
    const QString example = QString::fromLatin1(WorkedExample);
    const struct {
        const char *name;
        QString input;
    } inputs[] = {
        {"one line", example},
        {"LF", QStringLiteral("A++/->+$\n!D Mat?\nx RLBM*")},
        {"CR LF", QStringLiteral("A++/->+$\r\n!D Mat?\r\nx RLBM*\r\n")},
        {"CR", QStringLiteral("A++/->+$\r!D Mat?\rx RLBM*")},
    };
    for (const QSize size : {QSize(513, 361), QSize(150, 300)}) {
        FDecode->resize(size);
        for (const auto &in : inputs) {
            SCOPED_TRACE(ToStd(QStringLiteral("%1 at width %2")
                                   .arg(QString::fromLatin1(in.name))
                                   .arg(size.width())));
            Decode(in.input);
            EXPECT_EQ(OutputLines(), WorkedExampleLines(0));
        }
    }
    // The narrow box really did wrap inside an item.
    FDecode->M1->setPlainText(example);
    QTextLayout *layout = FDecode->M1->document()->firstBlock().layout();
    EXPECT_GT(layout->lineCount(), 3);
    FDecode->hide();
}

} // namespace
} // namespace qlv
