// Decoding as the fan types: one decode after a pause without a change, exactly what Decode would
// show, up to the limit of text that is decoded so; above it a notice, and Decode as before.

#include "window_test_support.h"

#include "catalogue/program_texts.h"
#include "description/description.h"
#include "decoder/decoder_window.h"
#include "shell/interface_language.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace qlv {
namespace {

using namespace std::chrono_literals;
using test::ToStd;

constexpr std::size_t Limit = TFDecode::LiveDecodeLimit;

// What Decode shows for text in the given language: the core's description, without the line feed
// that ends its last line.
std::string DescriptionOf(const QString &text, TLanguage language = TLanguage::English)
{
    std::string description;
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    describer.SetLimit(WindowDescriptionLimit);
    describer.Describe(JoinLines(text.toStdString()), description);
    if (!description.empty())
        description.pop_back();
    return description;
}

// A text of exactly bytes bytes of UTF-8: a few items, then filler (spaces, or Cyrillic letters
// of two bytes each, which are no keys), then one more item at the end.
QString TextOfSize(std::size_t bytes, bool cyrillic)
{
    const QString head = QStringLiteral("QLV+++ A++ Mzt+ x ");
    const QString tail = QStringLiteral(" B+");
    const std::size_t fixed = std::size_t(head.size() + tail.size());
    QString filler;
    if (cyrillic) {
        filler = QString((bytes - fixed) / 2, QChar(0x0416)); // Ж
        if ((bytes - fixed) % 2)
            filler += QLatin1Char(' ');
    } else {
        filler = QString(bytes - fixed, QLatin1Char(' '));
    }
    const QString text = head + filler + tail;
    EXPECT_EQ(std::size_t(text.toUtf8().size()), bytes);
    return text;
}

// The links a decode made: where M1 is underlined, and what M2 highlights for an item.
struct TShownLinks {
    std::vector<std::pair<int, int>> Underlines;
    std::string ItemInM2; // the lines highlighted in M2 with M1's cursor in the second item

    friend bool operator==(const TShownLinks &, const TShownLinks &) = default;
};

class TDecoderLiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_decoder = std::make_unique<TFDecode>(language);
        FDecode = m_decoder.get();
        FDecode->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FDecode));
    }

    void TearDown() override
    {
        m_decoder.reset();
        EXPECT_TRUE(test::VisibleTopLevels().empty());
    }

    // Waits until no change waits for its pause; false if one still does after timeoutMs.
    bool WaitForTheDecode(int timeoutMs = 10000)
    {
        return QTest::qWaitFor([this] { return !FDecode->IsDecodePending(); }, timeoutMs);
    }

    void Paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        FDecode->M1->setFocus();
        QTest::keyClick(FDecode->M1, Qt::Key_V, Qt::ControlModifier);
    }

    // What the output box holds, its lines ended by line feeds, every character as described.
    std::string Output() const { return ToStd(FDecode->M2->toPlainText()); }

    bool NoticeShown() const { return !FDecode->LongTextNotice->isHidden(); }

    TShownLinks Links()
    {
        TShownLinks links;
        for (const QTextEdit::ExtraSelection &selection : FDecode->M1->extraSelections()) {
            if (selection.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                links.Underlines.emplace_back(selection.cursor.selectionStart(),
                                              selection.cursor.selectionEnd());
        }
        const qsizetype second = FDecode->M1->toPlainText().indexOf(QLatin1Char(' '));
        if (second >= 0) {
            const QTextCursor before = FDecode->M1->textCursor();
            QTextCursor cursor(FDecode->M1->document());
            cursor.setPosition(int(second) + 2);
            FDecode->M1->setTextCursor(cursor);
            const auto [first, count] = FDecode->M2->HighlightedLines();
            for (std::size_t line = first; line < first + count; ++line)
                links.ItemInM2 += ToStd(FDecode->M2->LineText(line)) + '\n';
            FDecode->M1->setTextCursor(before);
        }
        return links;
    }

    TInterfaceLanguage language;
    TFDecode *FDecode = nullptr;

private:
    std::unique_ptr<TFDecode> m_decoder;
};

TEST_F(TDecoderLiveTest, ThePauseIsAPropertyOfTheWindow)
{
    EXPECT_EQ(FDecode->DecodePause(), 250ms);
    FDecode->SetDecodePause(40ms);
    EXPECT_EQ(FDecode->DecodePause(), 40ms);
}

// Keys that come faster than the pause decode nothing, however long the typing goes on, and the
// pause after the last of them decodes once.
TEST_F(TDecoderLiveTest, OneDecodeAfterThePauseOfTheLastChange)
{
    constexpr auto Pause = 600ms;
    FDecode->SetDecodePause(Pause);
    QSignalSpy outputs(FDecode->M2, &QPlainTextEdit::textChanged);
    QElapsedTimer sinceLastKey;
    QElapsedTimer typing;
    typing.start();
    for (const QString &key : {QStringLiteral("A"), QStringLiteral("+"), QStringLiteral("+"),
                               QStringLiteral(" "), QStringLiteral("D"), QStringLiteral("+"),
                               QStringLiteral(" "), QStringLiteral("x")}) {
        QTest::keyClicks(FDecode->M1, key);
        sinceLastKey.start();
        QTest::qWait(int(Pause.count()) / 4);
        ASSERT_EQ(outputs.count(), 0) << "nothing while the changes come faster than the pause";
        EXPECT_TRUE(FDecode->IsDecodePending());
    }
    ASSERT_GT(typing.elapsed(), 2 * Pause.count()) << "typing went on for longer than the pause";

    ASSERT_TRUE(QTest::qWaitFor([&] { return outputs.count() > 0; }, 10000));
    EXPECT_GE(sinceLastKey.elapsed(), Pause.count() * 9 / 10) << "not before the pause was over";
    EXPECT_EQ(Output(), DescriptionOf(QStringLiteral("A++ D+ x")));
    QTest::qWait(int(Pause.count()) + 100);
    EXPECT_EQ(outputs.count(), 1) << "one decode";
    EXPECT_FALSE(FDecode->IsDecodePending());
}

// What a pause shows is what Decode shows for the same text: M2, the underlines in M1 and the
// lines highlighted for an item, both against each other and against the core's description.
TEST_F(TDecoderLiveTest, APauseShowsWhatDecodeShows)
{
    QString longLine;
    for (int i = 0; i < 1500; ++i)
        longLine += QStringLiteral("Mz");
    const QString longAge = QStringLiteral("a") + QString(9000, QLatin1Char('7'));
    const struct {
        const char *name;
        QString text;
    } texts[] = {
        {"the worked example", QStringLiteral("A++/->+$ !D Mat? x RLBM*")},
        {"unknown keys and options", QStringLiteral("My code: QLV+++ A++/+ Gtz+ B? Xo D+")},
        {"broken over lines", QStringLiteral("QLV+++ A++\r\nRLXY Mz\n!D\rx")},
        {"Cyrillic and an emoji", QStringLiteral("😀 QLV++ A++ x\nЖ RLBMCT Mz !Q")},
        {"a line the box splits for display", QStringLiteral("QLV+ ") + longLine},
        {"a line the output box splits for display", QStringLiteral("QLV+ ") + longAge + QStringLiteral(" B+")},
        {"no code", QStringLiteral("12345 ++ Привет")},
    };
    FDecode->SetDecodePause(1ms);
    for (const int row : {0, 1}) {
        language.SetIndex(row);
        const TLanguage lang = row == 0 ? TLanguage::English : TLanguage::Russian;
        for (const auto &t : texts) {
            SCOPED_TRACE(std::string(t.name) + (row == 0 ? ", English" : ", Russian"));
            FDecode->M1->clear();
            Paste(t.text);
            ASSERT_TRUE(WaitForTheDecode());
            const std::string live = Output();
            const TShownLinks liveLinks = Links();

            FDecode->M2->clear();
            QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
            EXPECT_EQ(live, Output());
            EXPECT_EQ(live, DescriptionOf(t.text, lang));
            EXPECT_EQ(liveLinks, Links());
            const bool messages = live.find("Unknown") != std::string::npos
                || live.find("Неизвестное") != std::string::npos;
            EXPECT_EQ(liveLinks.Underlines.empty(), !messages);
        }
    }
}

// Up to the limit the text is decoded as it changes, one byte more and it is not: counted in
// bytes of UTF-8, as the reader reads it, so half as many Cyrillic letters reach it.
TEST_F(TDecoderLiveTest, TheLimitHoldsBothWays)
{
    const struct {
        const char *name;
        std::size_t bytes;
        bool cyrillic;
    } sizes[] = {
        {"at the limit", Limit, false},
        {"a byte above it", Limit + 1, false},
        {"Cyrillic, at the limit", Limit, true},
        {"Cyrillic, a byte above it", Limit + 1, true},
        {"far above it", 4 * Limit, false},
    };
    FDecode->SetDecodePause(1ms);
    for (const auto &size : sizes) {
        SCOPED_TRACE(size.name);
        FDecode->M1->clear();
        ASSERT_TRUE(WaitForTheDecode());
        const QString text = TextOfSize(size.bytes, size.cyrillic);
        FDecode->M1->setPlainText(text);
        ASSERT_TRUE(WaitForTheDecode());
        const bool above = size.bytes > Limit;
        EXPECT_EQ(Output(), above ? std::string() : DescriptionOf(text));
        EXPECT_EQ(NoticeShown(), above);
        if (size.bytes != Limit + 1)
            continue;

        // Back to the limit: one byte less decodes again.
        if (size.cyrillic) {
            QTextCursor cursor(FDecode->M1->document());
            cursor.setPosition(20); // in the filler
            cursor.deletePreviousChar();
            cursor.insertText(QStringLiteral(" "));
        } else {
            FDecode->M1->moveCursor(QTextCursor::End);
            QTest::keyClick(FDecode->M1, Qt::Key_Backspace);
        }
        ASSERT_TRUE(WaitForTheDecode());
        ASSERT_EQ(std::size_t(FDecode->M1->toPlainText().toUtf8().size()), Limit);
        EXPECT_EQ(Output(), DescriptionOf(FDecode->M1->toPlainText()));
        EXPECT_FALSE(NoticeShown()) << "the notice goes when the text is short again";
    }
}

// Above the limit: the notice at once, nothing waiting for a pause, M2 as it was; Decode then
// describes the text at once, and the notice goes until the text changes again.
TEST_F(TDecoderLiveTest, AboveTheLimitOnlyDecodeDescribes)
{
    FDecode->SetDecodePause(1ms);
    Paste(QStringLiteral("A+"));
    ASSERT_TRUE(WaitForTheDecode());
    const std::string shortOutput = Output();
    ASSERT_FALSE(shortOutput.empty());

    QString huge;
    while (std::size_t(huge.size()) < 5 * 1024 * 1024)
        huge += QStringLiteral("QLV+++ A++/+ B? !D Gts+ RLCT>S* x ");
    FDecode->M1->moveCursor(QTextCursor::End);
    Paste(huge);
    EXPECT_TRUE(NoticeShown());
    EXPECT_FALSE(FDecode->IsDecodePending()) << "a text this long waits for nothing";
    QTest::qWait(50);
    EXPECT_EQ(Output(), shortOutput);

    // Typing in it stays as quick: each key only finds that the text is still too long.
    QTest::keyClicks(FDecode->M1, QStringLiteral(" D+"));
    EXPECT_FALSE(FDecode->IsDecodePending());

    // Decode, as the fan is told to press; a text of 100 KiB.
    FDecode->M1->setPlainText(huge.left(100 * 1024));
    EXPECT_TRUE(NoticeShown());
    QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    EXPECT_EQ(Output(), DescriptionOf(huge.left(100 * 1024)));
    EXPECT_FALSE(NoticeShown()) << "M2 describes the text now";
    QTest::keyClicks(FDecode->M1, QStringLiteral(" "));
    EXPECT_TRUE(NoticeShown()) << "and no longer once it changes";
}

// Decode works as before while a change waits for its pause: at once, and no second decode
// follows.
TEST_F(TDecoderLiveTest, DecodeDoesNotWaitForThePause)
{
    FDecode->SetDecodePause(10min);
    QTest::keyClicks(FDecode->M1, QStringLiteral("A+ D+"));
    ASSERT_TRUE(FDecode->IsDecodePending());
    QSignalSpy outputs(FDecode->M2, &QPlainTextEdit::textChanged);
    QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
    EXPECT_EQ(Output(), DescriptionOf(QStringLiteral("A+ D+")));
    EXPECT_FALSE(FDecode->IsDecodePending());
    EXPECT_EQ(outputs.count(), 1);
}

TEST_F(TDecoderLiveTest, TheNoticeSitsAboveTheOutputInBothLanguages)
{
    FDecode->SetDecodePause(1ms);
    const QRect outputAlone = FDecode->M2->geometry();
    FDecode->M1->setPlainText(TextOfSize(Limit + 1, false));
    ASSERT_TRUE(NoticeShown());
    QLabel *notice = FDecode->LongTextNotice;
    EXPECT_EQ(notice->foregroundRole(), QPalette::PlaceholderText);
    for (const int row : {0, 1, 0}) {
        SCOPED_TRACE(row);
        language.SetIndex(row);
        EXPECT_EQ(ToStd(notice->text()),
                  row == 0 ? "Press Decode to describe a text this long."
                           : "Нажмите „Декодировать“, чтобы описать такой длинный текст.");
        for (const QSize size : {QSize(513, 361), QSize(900, 500), QSize(1, 1)}) {
            FDecode->resize(size);
            SCOPED_TRACE(std::to_string(FDecode->width()) + "x" + std::to_string(FDecode->height()));
            const QRect rect = notice->geometry();
            const QRect output = FDecode->M2->geometry();
            EXPECT_GT(rect.top(), FDecode->M1->geometry().bottom());
            EXPECT_LT(rect.bottom(), output.top()) << "above M2";
            EXPECT_EQ(rect.left(), output.left());
            EXPECT_EQ(rect.width(), output.width());
            EXPECT_GE(rect.height(), notice->heightForWidth(rect.width())) << "no line cut off";
            EXPECT_EQ(output.bottom(), FDecode->Button2->geometry().top() - 8)
                << "M2 gave up its top to the notice";
            EXPECT_GE(FDecode->M2->viewport()->height(), FDecode->M2->fontMetrics().lineSpacing());
        }
    }
    FDecode->resize(513, 361);

    // Short again: the notice goes and M2 has its place back.
    FDecode->M1->moveCursor(QTextCursor::End);
    QTest::keyClick(FDecode->M1, Qt::Key_Backspace);
    ASSERT_TRUE(WaitForTheDecode());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(FDecode->M2->geometry(), outputAlone);
}

// Typing at the end of a long code does not throw the fan back to the top of the description.
TEST_F(TDecoderLiveTest, TheOutputKeepsItsScrollPosition)
{
    FDecode->SetDecodePause(1ms);
    QString code;
    for (int i = 0; i < 200; ++i)
        code += QStringLiteral("A++ Mat? ");
    Paste(code);
    ASSERT_TRUE(WaitForTheDecode());
    QApplication::processEvents();
    QScrollBar *bar = FDecode->M2->verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QApplication::processEvents();
    const std::size_t topLine = FDecode->M2->TopLine();
    const int value = bar->value();
    ASSERT_GT(topLine, 100u);

    QTest::keyClicks(FDecode->M1, QStringLiteral("RLBM"));
    ASSERT_TRUE(WaitForTheDecode());
    QApplication::processEvents();
    ASSERT_EQ(Output(), DescriptionOf(code + QStringLiteral("RLBM")));
    EXPECT_EQ(FDecode->M2->TopLine(), topLine);
    EXPECT_EQ(bar->value(), value);

    // A change above the view brings its lines to the top.
    QTextCursor cursor = FDecode->M1->textCursor();
    cursor.setPosition(0);
    cursor.insertText(QStringLiteral("QLV+ "));
    ASSERT_TRUE(WaitForTheDecode());
    QApplication::processEvents();
    EXPECT_EQ(FDecode->M2->TopLine(), 0u);
}

// Typing in, before and after an exact age that the output box shows in several blocks leaves it
// as a decode afresh would: the same lines, cut for display at the same places.
TEST_F(TDecoderLiveTest, TypingAroundALongAgeGivesWhatDecodeGives)
{
    FDecode->SetDecodePause(1ms);
    const QString code = QStringLiteral("QLV+++ A++ a") + QString(9000, QLatin1Char('3'))
        + QStringLiteral(" B+");
    const qsizetype ageAt = code.indexOf(QLatin1Char('a'));
    const struct {
        const char *name;
        qsizetype at; // where in the code the keys go
        QString keys;
    } cases[] = {
        {"a digit in the middle of the age", ageAt + 4000, QStringLiteral("5")},
        {"digits at its end", ageAt + 9001, QStringLiteral("12")},
        {"an item after it", code.size(), QStringLiteral(" D++")},
        {"an item before it", ageAt, QStringLiteral("Mz ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FDecode->M1->clear();
        Paste(code);
        ASSERT_TRUE(WaitForTheDecode());
        QTextCursor cursor = FDecode->M1->textCursor();
        cursor.setPosition(FDecode->M1->DocumentPosition({0, c.at}, TOffsetUnit::Utf16));
        FDecode->M1->setTextCursor(cursor);
        QTest::keyClicks(FDecode->M1, c.keys);
        ASSERT_TRUE(WaitForTheDecode());
        QApplication::processEvents();
        const QString typed = FDecode->M1->toPlainText();
        ASSERT_EQ(typed, QString(code).insert(c.at, c.keys));
        EXPECT_EQ(Output(), DescriptionOf(typed));
        const QString live = FDecode->M2->document()->toRawText();
        ASSERT_GT(FDecode->M2->blockCount(), 2) << "the age is in several blocks";

        FDecode->M2->clear();
        QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
        EXPECT_EQ(FDecode->M2->document()->toRawText(), live) << "blocks cut as afresh";
    }
}

// Undo and redo are changes like any other.
TEST_F(TDecoderLiveTest, UndoAndRedoAreDecodedToo)
{
    FDecode->SetDecodePause(1ms);
    FDecode->M1->setFocus();
    QTest::keyClicks(FDecode->M1, QStringLiteral("A++"));
    ASSERT_TRUE(WaitForTheDecode());
    Paste(QStringLiteral(" x D+"));
    ASSERT_TRUE(WaitForTheDecode());
    ASSERT_EQ(Output(), DescriptionOf(QStringLiteral("A++ x D+")));

    QTest::keyClick(FDecode->M1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(FDecode->M1->toPlainText(), QStringLiteral("A++"));
    ASSERT_TRUE(WaitForTheDecode());
    EXPECT_EQ(Output(), DescriptionOf(QStringLiteral("A++")));
    EXPECT_TRUE(FDecode->M1->extraSelections().isEmpty()) << "no underline left of the undone x";

    QTest::keyClick(FDecode->M1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(FDecode->M1->toPlainText(), QStringLiteral("A++ x D+"));
    ASSERT_TRUE(WaitForTheDecode());
    EXPECT_EQ(Output(), DescriptionOf(QStringLiteral("A++ x D+")));
    EXPECT_EQ(FDecode->M1->extraSelections().size(), 1) << "the underline of the x again";
}

// A decode moves neither the cursor nor the selection of M1, nor the focus; not even when M2's
// cursor stood in the lines that changed, which M2 would otherwise link back to M1.
TEST_F(TDecoderLiveTest, TheInputCursorNeverMoves)
{
    FDecode->SetDecodePause(1ms);
    Paste(QStringLiteral("QLV+++ A++ Mzt+ B? RLBM*"));
    ASSERT_TRUE(WaitForTheDecode());
    // M2's cursor on its last line, M1's selecting "Mzt" of the third item.
    QTextCursor last(FDecode->M2->document());
    last.movePosition(QTextCursor::End);
    FDecode->M2->setTextCursor(last);
    FDecode->M1->setFocus();
    QTextCursor selection(FDecode->M1->document());
    selection.setPosition(11);
    selection.setPosition(14, QTextCursor::KeepAnchor);
    FDecode->M1->setTextCursor(selection);

    for (const QString &typed : {QStringLiteral("D"), QStringLiteral("++ ")}) {
        QTest::keyClicks(FDecode->M1, typed);
        const int anchor = FDecode->M1->textCursor().anchor();
        const int position = FDecode->M1->textCursor().position();
        ASSERT_TRUE(WaitForTheDecode());
        QApplication::processEvents();
        EXPECT_EQ(FDecode->M1->textCursor().anchor(), anchor);
        EXPECT_EQ(FDecode->M1->textCursor().position(), position);
        EXPECT_EQ(QApplication::focusWidget(), FDecode->M1);
    }
    EXPECT_EQ(FDecode->M1->toPlainText(), QStringLiteral("QLV+++ A++ D++ + B? RLBM*"));
    EXPECT_EQ(Output(), DescriptionOf(FDecode->M1->toPlainText()));
}

} // namespace
} // namespace qlv
