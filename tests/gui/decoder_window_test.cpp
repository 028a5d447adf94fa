// The decoder window: its layout and keys, and decoding through the real input box, Decode button
// and output box, in both interface languages.

#include "window_test_support.h"

#include "catalogue/catalogue.h"
#include "catalogue/program_texts.h"
#include "controls/message_box.h"
#include "decoder/decoder_window.h"
#include "description/description.h"
#include "shell/interface_language.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <QClipboard>

#include <chrono>
#include <functional>
#include <memory>
#include <random>
#include <string_view>

namespace qlv {
namespace {

using test::ToStd;
using test::WhenModal;

constexpr char WorkedExample[] = "A++/->+$ !D Mat? x RLBM*";

QString Q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

struct TFixedTexts {
    QString unknownSection;
    QString notParticipating;
    QString undecided;
    QString futureHeading;
    QString paid;
};

const TFixedTexts &FixedTextsOf(int languageIndex)
{
    static const TFixedTexts english{
        QStringLiteral("Unknown section name: "),
        QStringLiteral("I don't want to participate in this category."),
        QStringLiteral("I haven't decided whether or not I fit into this category"),
        QStringLiteral("But it will be different in the nearest future..."),
        QStringLiteral("I make money off of it"),
    };
    static const TFixedTexts russian{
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
    const TLanguage language = languageIndex == 0 ? TLanguage::English : TLanguage::Russian;
    const TCategories &categories = CategoriesOf(language);
    const TOptionLists &lists = OptionListsOf(language);
    const TFixedTexts &fixed = FixedTextsOf(languageIndex);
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

// What the decoder read from its input box before the box split long lines for display: the
// lines of a plain text box, each paragraph a line.
QString PlainBoxText(const QString &input)
{
    QPlainTextEdit plain;
    plain.setPlainText(input);
    QString text = plain.document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

// Codes such as fans paste, from a fixed seed: items with and without spaces between them, every
// kind of line break, lines of a few items and lines of many thousand characters without a break,
// Cyrillic, emoji and no-break spaces.
QString GeneratedInput(unsigned seed, int lines)
{
    std::mt19937 random(seed);
    const QString items[] = {
        QStringLiteral("A++/->+$"), QStringLiteral("!D"), QStringLiteral("Mat?"),
        QStringLiteral("x"), QStringLiteral("RLBM*"), QStringLiteral("QLV+++"),
        QStringLiteral("Gts+"), QStringLiteral("a25"), QStringLiteral("!Я"),
        QStringLiteral("Жук"), QStringLiteral("\U0001F600"), QStringLiteral("\u00A0"),
        QStringLiteral("S--"), QStringLiteral("clx++"), QStringLiteral("RLCT>S*"),
    };
    const QString breaks[] = {
        QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"),
        QString(QChar::LineSeparator), QString(QChar::ParagraphSeparator),
    };
    QString text;
    for (int line = 0; line < lines; ++line) {
        const qsizetype length = random() % 3 == 0 ? random() % (3 * TCodeInputBox::MaxBlockLength)
                                                   : random() % 80;
        const qsizetype start = text.size();
        while (text.size() - start < length) {
            text += items[random() % std::size(items)];
            if (random() % 2 == 0)
                text += QLatin1Char(' ');
        }
        text += breaks[random() % std::size(breaks)];
    }
    return text;
}

// The decoder alone with its interface language; on screen, not modal, unless a test opens it as
// the main window's Decode does.
class TDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMessageBoxes::StartCapture();
        m_decoder = std::make_unique<TFDecode>(language);
        FDecode = m_decoder.get();
    }

    void TearDown() override
    {
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty()) << "the decoder shows no message boxes";
        m_decoder.reset();
        FDecode = nullptr;
        TMessageBoxes::StopCapture();
        EXPECT_TRUE(test::VisibleTopLevels().empty());
    }

    void ShowDecoder()
    {
        FDecode->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
        ASSERT_EQ(QApplication::focusWidget(), FDecode->M1) << "the input box has the focus";
    }

    // Shows the decoder modally as the main window's Decode does, runs whileOpen in it, and
    // returns once it has closed.
    void OpenModally(const std::function<void()> &whileOpen)
    {
        bool ran = false;
        WhenModal([&](QWidget *modal) {
            ran = true;
            EXPECT_EQ(modal, FDecode);
            whileOpen();
            if (FDecode->isVisible())
                FDecode->Button2->click();
        });
        FDecode->exec();
        EXPECT_TRUE(ran);
    }

    void Decode(const QString &input)
    {
        FDecode->M1->setPlainText(input);
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    }

    // What the output box holds, its line and block breaks as line feeds; toPlainText() would
    // turn a no-break space into a space.
    QString RawOutput() const
    {
        QString shown = FDecode->M2->document()->toRawText();
        shown.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        shown.replace(QChar::LineSeparator, QLatin1Char('\n'));
        return shown;
    }

    QStringList OutputLines() const { return FDecode->M2->toPlainText().split(QLatin1Char('\n')); }

    void ChooseLanguage(int row) { language.SetIndex(row); }

    TInterfaceLanguage language;
    TFDecode *FDecode = nullptr;

private:
    std::unique_ptr<TFDecode> m_decoder;
};

TEST_F(TDecoderTest, WindowAndControls)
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
    for (QPlainTextEdit *box : {static_cast<QPlainTextEdit *>(FDecode->M1), static_cast<QPlainTextEdit *>(FDecode->M2)})
        EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::WidgetWidth) << ToStd(box->objectName());
    EXPECT_TRUE(FDecode->Button1->isDefault());
    EXPECT_FALSE(FDecode->Button2->isDefault());

    ShowDecoder();
    std::vector<QWidget *> order{QApplication::focusWidget()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget *> expected{FDecode->M1,      FDecode->Button1, FDecode->M2,
                                          FDecode->Button3, FDecode->Button2, FDecode->M1};
    EXPECT_EQ(order, expected) << "Tab moves between the controls instead of typing a tab";
    FDecode->hide();
}

// The captions of the language switch follow the interface language at once, shown or not, and a
// decoder made for Russian shows them in Russian from the start.
TEST_F(TDecoderTest, CaptionsFollowTheLanguage)
{
    EXPECT_EQ(test::Captions(*FDecode), test::ExpectedCaptions(0, test::TCaptionsOf::Decoder));
    ChooseLanguage(1);
    EXPECT_EQ(test::Captions(*FDecode), test::ExpectedCaptions(1, test::TCaptionsOf::Decoder));
    EXPECT_FALSE(FDecode->isVisible()) << "relabelling shows nothing";
    const TFDecode russian(language);
    EXPECT_EQ(test::Captions(russian), test::ExpectedCaptions(1, test::TCaptionsOf::Decoder));
    ChooseLanguage(0);
    EXPECT_EQ(test::Captions(*FDecode), test::ExpectedCaptions(0, test::TCaptionsOf::Decoder));
}

TEST_F(TDecoderTest, NoCaptionIsCutOffInEitherLanguage)
{
    for (int row : {1, 0}) {
        ChooseLanguage(row);
        for (QPushButton *button : {FDecode->Button1, FDecode->Button2})
            EXPECT_TRUE(test::CaptionFits(*button));
    }
}

TEST_F(TDecoderTest, ControlsFollowTheEdgesTheyAreAnchoredTo)
{
    const struct {
        QSize window;
        QRect m1, button1, m2, button2;
        QPoint button3; // its width is that of its longer caption
    } cases[] = {
        {{513, 361}, {8, 8, 409, 33}, {424, 8, 81, 33}, {8, 48, 497, 265}, {424, 320, 81, 33}, {8, 320}},
        {{800, 600}, {8, 8, 696, 33}, {711, 8, 81, 33}, {8, 48, 784, 504}, {711, 559, 81, 33}, {8, 559}},
        {{400, 300}, {8, 8, 296, 33}, {311, 8, 81, 33}, {8, 48, 384, 204}, {311, 259, 81, 33}, {8, 259}},
    };
    ShowDecoder();
    for (const auto &c : cases) {
        SCOPED_TRACE(ToStd(QStringLiteral("%1x%2").arg(c.window.width()).arg(c.window.height())));
        FDecode->resize(c.window);
        EXPECT_EQ(FDecode->M1->geometry(), c.m1);
        EXPECT_EQ(FDecode->Button1->geometry(), c.button1);
        EXPECT_EQ(FDecode->M2->geometry(), c.m2);
        EXPECT_EQ(FDecode->Button2->geometry(), c.button2);
        EXPECT_EQ(FDecode->Button3->pos(), c.button3);
        EXPECT_EQ(FDecode->Button3->height(), 33);
    }
    FDecode->hide();
}

TEST_F(TDecoderTest, WorkedExampleInBothLanguages)
{
    ShowDecoder();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ChooseLanguage(row);
        FDecode->M1->clear();
        FDecode->M1->setFocus();
        QTest::keyClicks(FDecode->M1, QString::fromLatin1(WorkedExample));
        QSignalSpy outputChanges(FDecode->M2, &QPlainTextEdit::textChanged);

        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);

        const QStringList expected = WorkedExampleLines(row);
        ASSERT_EQ(expected.size(), 31);
        EXPECT_EQ(OutputLines(), expected);
        EXPECT_EQ(FDecode->M2->LineCount(), 31u) << "no line after the last description line";
        EXPECT_EQ(outputChanges.count(), 1) << "the output is put into the box in one piece";
        EXPECT_EQ(FDecode->M1->toPlainText(), QString::fromLatin1(WorkedExample));
    }
    FDecode->hide();
}

TEST_F(TDecoderTest, TheReaderGetsTheTextAsTyped)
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
        TCodeDescriber(EnglishCategories, EnglishOptionLists, TLanguage::English)
            .Describe(JoinLines(in.input.toStdString()), expected);
        ASSERT_FALSE(expected.empty());
        expected.pop_back();
        EXPECT_EQ(ToStd(RawOutput()), expected);
    }
    FDecode->hide();
}

TEST_F(TDecoderTest, AQuotedInvisibleOrControlCharacterIsShownVisibly)
{
    // Shown as they are, a bidi override would turn the line around and a combining mark would sit
    // on the quotation mark; a control has no picture of its own in the box.
    ShowDecoder();
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        ChooseLanguage(row);
        Decode(QStringLiteral("!\u202E !\u0301 !\u200B !\u001B !\u007F"));
        const QString prefix = FixedTextsOf(row).unknownSection;
        EXPECT_EQ(OutputLines(), (QStringList{prefix + QStringLiteral("\"U+202E\""),
                                              prefix + QStringLiteral("\"U+0301\""),
                                              prefix + QStringLiteral("\"U+200B\""),
                                              prefix + QStringLiteral("\"\u241B\""),
                                              prefix + QStringLiteral("\"\u2421\"")}));
    }
    // The pictures of the controls are drawn, not left as the boxes of glyphs that no font has:
    // the box's font, or one that stands in for it, has every one of them.
    QString pictures;
    for (char32_t picture = 0x2400; picture <= 0x2421; ++picture)
        pictures += QChar(char16_t(picture));
    QTextLayout layout(pictures, FDecode->M2->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes())
            EXPECT_NE(glyph, 0u) << ToStd(run.rawFont().familyName()) << " lacks a control picture";
    }
    FDecode->hide();
}

TEST_F(TDecoderTest, HugeInputStopsAtTheLimitWithANotice)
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
        ChooseLanguage(row);
        Decode(input);
        const QStringList lines = OutputLines();
        EXPECT_LE(lines.size(), 40);
        const TLanguage language = row == 0 ? TLanguage::English : TLanguage::Russian;
        EXPECT_EQ(ToStd(lines.back()), std::string(Texts::LimitNotice.In(language)));
        EXPECT_EQ(ToStd(lines[lines.size() - 3]), std::string(SeparatorLine));
    }
    FDecode->hide();
}

TEST_F(TDecoderTest, EmptyInputClearsTheOutput)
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

TEST_F(TDecoderTest, OutputStaysInTheLanguageOfItsDecode)
{
    QString english;
    OpenModally([&] {
        Decode(QString::fromLatin1(WorkedExample));
        english = FDecode->M2->toPlainText();
    });
    ASSERT_EQ(english.split(QLatin1Char('\n')), WorkedExampleLines(0));

    ChooseLanguage(1);
    EXPECT_EQ(FDecode->M2->toPlainText(), english) << "switching language rewrites nothing";
    EXPECT_EQ(FDecode->Button1->text(), QStringLiteral("Декодировать"));

    OpenModally([&] {
        EXPECT_EQ(FDecode->M2->toPlainText(), english);
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
        EXPECT_EQ(OutputLines(), WorkedExampleLines(1)) << "the next decode is in the new language";
    });
}

TEST_F(TDecoderTest, BothBoxesKeepTheirTextBetweenOpenings)
{
    const struct {
        const char *name;
        std::function<void()> close;
    } ways[] = {
        {"Close", [this] { QTest::mouseClick(FDecode->Button2, Qt::LeftButton); }},
        {"Escape in the input box", [this] { QTest::keyClick(FDecode->M1, Qt::Key_Escape); }},
        {"Escape on the Decode button",
         [this] {
             FDecode->Button1->setFocus();
             QTest::keyClick(FDecode->Button1, Qt::Key_Escape);
         }},
        {"the title bar's close box", [this] { FDecode->close(); }},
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
        FDecode->exec(); // as Decode on the main window opens it
        ASSERT_EQ(openings, 1);
        const QString output = FDecode->M2->toPlainText();
        ASSERT_FALSE(output.isEmpty());

        WhenModal([&](QWidget *modal) {
            ++openings;
            EXPECT_EQ(FDecode->M1->toPlainText(), input);
            EXPECT_EQ(FDecode->M2->toPlainText(), output);
            modal->close();
        });
        FDecode->exec();
        EXPECT_EQ(openings, 2);
    }
}

TEST_F(TDecoderTest, ReturnInTheInputBoxPressesDecode)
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

TEST_F(TDecoderTest, OutputBoxKeepsReturnAndEscape)
{
    FDecode->SetDecodePause(std::chrono::minutes(10)); // M1's change is not decoded on its own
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

TEST_F(TDecoderTest, LinesAreTheTypedLinesNotTheWrappedOnes)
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
    for (const QSize size : {QSize(513, 361), FDecode->minimumSize()}) {
        FDecode->resize(size);
        for (const auto &in : inputs) {
            SCOPED_TRACE(ToStd(QStringLiteral("%1 at width %2")
                                   .arg(QString::fromLatin1(in.name))
                                   .arg(size.width())));
            Decode(in.input);
            EXPECT_EQ(OutputLines(), WorkedExampleLines(0));
        }
    }
    // The narrow box really did wrap the line.
    FDecode->M1->setPlainText(example);
    const QTextBlock block = FDecode->M1->document()->firstBlock();
    FDecode->M1->document()->documentLayout()->blockBoundingRect(block); // lays it out
    EXPECT_GT(block.layout()->lineCount(), 1);
    FDecode->hide();
}


TEST_F(TDecoderTest, DecodeGivesWhatItGaveBeforeLongLinesWereSplit)
{
    QString oneLongLine;
    for (int i = 0; i < 4000; ++i)
        oneLongLine += QStringLiteral("RLBM");
    QString manyLines;
    for (int i = 0; i < 500; ++i)
        manyLines += QStringLiteral("A+ D?\r\n");
    const struct {
        const char *name;
        QString input;
    } inputs[] = {
        {"one long line", oneLongLine},
        {"many short lines", manyLines},
        {"generated 1", GeneratedInput(1, 10)},
        {"generated 2", GeneratedInput(2, 40)},
        {"generated 3", GeneratedInput(3, 3)},
    };
    ShowDecoder();
    for (int row : {0, 1}) {
        ChooseLanguage(row);
        const TLanguage language = row == 0 ? TLanguage::English : TLanguage::Russian;
        for (const auto &in : inputs) {
            SCOPED_TRACE(std::string(in.name) + (row == 0 ? " en" : " ru"));
            std::string expected;
            TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
            describer.SetLimit(WindowDescriptionLimit);
            describer.Describe(JoinLines(PlainBoxText(in.input).toStdString()), expected);
            ASSERT_FALSE(expected.empty());
            expected.pop_back();

            Decode(in.input);
            qsizetype longest = 0;
            for (const QString &line : PlainBoxText(in.input).split(QLatin1Char('\n')))
                longest = std::max(longest, line.size());
            if (longest > TCodeInputBox::MaxBlockLength) {
                EXPECT_GT(FDecode->M1->document()->blockCount(), FDecode->M1->LogicalLineCount())
                    << "the box did split a line for display";
            }
            EXPECT_EQ(ToStd(RawOutput()), expected);

            // Pasted, and then its second half copied and pasted over itself: the paste lands in
            // the middle of a line split for display, and copying invents no line break.
            FDecode->M1->clear();
            FDecode->M2->clear();
            QApplication::clipboard()->setText(in.input);
            QTest::keyClick(FDecode->M1, Qt::Key_V, Qt::ControlModifier);
            QTextCursor cursor = FDecode->M1->textCursor();
            cursor.setPosition(FDecode->M1->document()->characterCount() / 2 + 1);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            FDecode->M1->setTextCursor(cursor);
            QTest::keyClick(FDecode->M1, Qt::Key_C, Qt::ControlModifier);
            QTest::keyClick(FDecode->M1, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(FDecode->M1, Qt::Key_Return);
            EXPECT_EQ(ToStd(RawOutput()), expected);
        }
    }
    FDecode->hide();
}

TEST_F(TDecoderTest, AtItsMinimumSizeNothingOverlapsOrVanishes)
{
    ShowDecoder();
    FDecode->resize(1, 1);
    const QSize minimum = FDecode->size();
    ASSERT_EQ(minimum, FDecode->minimumSize()) << "the window stops shrinking";
    ASSERT_GT(minimum.width(), 0);
    const int h = minimum.height();
    EXPECT_EQ(FDecode->Button3->geometry().topLeft(), QPoint(8, h - (361 - 320)));
    const struct {
        const char *name;
        QRect rect;
    } parts[] = {
        {"M1", FDecode->M1->geometry()},
        {"Button1", FDecode->Button1->geometry()},
        {"M2", FDecode->M2->geometry()},
        {"Button2", FDecode->Button2->geometry()},
        {"Button3", FDecode->Button3->geometry()},
    };
    for (const auto &a : parts) {
        SCOPED_TRACE(a.name);
        EXPECT_TRUE(FDecode->rect().contains(a.rect)) << "inside the window";
        for (const auto &b : parts) {
            if (&a != &b) {
                EXPECT_FALSE(a.rect.intersects(b.rect)) << "overlaps " << b.name;
            }
        }
    }
    EXPECT_EQ(FDecode->Button1->size(), QSize(81, 33));
    EXPECT_EQ(FDecode->Button2->size(), QSize(81, 33));
    // One line of text in each box, and the output box's scroll bar whole.
    for (QPlainTextEdit *box : {static_cast<QPlainTextEdit *>(FDecode->M1), static_cast<QPlainTextEdit *>(FDecode->M2)}) {
        SCOPED_TRACE(ToStd(box->objectName()));
        const int margins = 2 * int(box->document()->documentMargin());
        EXPECT_GE(box->viewport()->height(), box->fontMetrics().lineSpacing() + margins);
        EXPECT_GE(box->viewport()->width(), 10 * box->fontMetrics().averageCharWidth());
    }
    const QScrollBar *bar = FDecode->M2->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GE(bar->height(), bar->sizeHint().height()) << "arrows and slider";
    FDecode->resize(513, 361);
    FDecode->hide();
}

TEST_F(TDecoderTest, DecodeShowsABusyCursor)
{
    ShowDecoder();
    FDecode->M1->setPlainText(QStringLiteral("A+"));
    std::vector<Qt::CursorShape> shapes;
    QObject::connect(FDecode->M2, &QPlainTextEdit::textChanged, FDecode, [&] {
        shapes.push_back(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                        : Qt::ArrowCursor);
    });
    QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    EXPECT_EQ(shapes, std::vector<Qt::CursorShape>{Qt::WaitCursor}) << "while the output is put in";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "and gone afterwards";
    FDecode->hide();
}

// Qt's own texts follow the interface language at once: the input box's context menu, opened as
// the right mouse button opens it, in Russian, in Russian chosen once more, and in English again.
TEST_F(TDecoderTest, ContextMenuOfTheInputBoxFollowsTheLanguage)
{
    const struct {
        int row;
        QString copy;
        QString selectAll;
    } cases[] = {
        {1, QStringLiteral("Копировать"), QStringLiteral("Выделить всё")},
        {1, QStringLiteral("Копировать"), QStringLiteral("Выделить всё")},
        {0, QStringLiteral("Copy"), QStringLiteral("Select All")},
    };
    ShowDecoder();
    for (const auto &c : cases) {
        SCOPED_TRACE(ToStd(c.copy));
        ChooseLanguage(c.row);
        FDecode->M1->setPlainText(QStringLiteral("A++"));
        FDecode->M1->selectAll();

        QWidget *viewport = FDecode->M1->viewport();
        const QPoint at(10, 10);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &event);
        QMenu *menu = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return (menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr;
        })) << "the context menu opened";
        QStringList items;
        for (QAction *action : menu->actions()) {
            // Without the mnemonic marker and the shortcut that follows a tab.
            QString text = action->text().section(QLatin1Char('\t'), 0, 0);
            items << text.remove(QLatin1Char('&'));
        }
        menu->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));

        EXPECT_TRUE(items.contains(c.copy)) << ToStd(items.join(QStringLiteral(" | ")));
        EXPECT_TRUE(items.contains(c.selectAll)) << ToStd(items.join(QStringLiteral(" | ")));
    }
    FDecode->hide();
}

} // namespace
} // namespace qlv
