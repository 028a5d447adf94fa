// Takes the README's pictures of the program's own windows in both interface languages: the main
// window, a wizard page with the answers so far, the decoder with a decoded code, the decoder with
// what it could not read underlined and one item linked to its description, the box that lists
// what Edit in wizard leaves out, the decoder describing a code as it is typed, the decoder with a
// text too long for that, and the compare window with two fans' codes compared. The windows are
// created as at start-up and driven through their controls, as a user would drive them.

#include "application.h"
#include "compare/compare_window.h"
#include "controls/zel_checkbox.h"
#include "startup.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTextCursor>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// One wizard page as the pictures answer it: the answer button to press and the option rows to
// tick.
struct TPageAnswer {
    int Level;
    std::initializer_list<int> OptionRows;
};

// Pages 1 to 6 (QLV, A, B, D, U, G); the picture shows the last, the games page with its list.
constexpr TPageAnswer WizardAnswers[] = {
    {1, {}}, {2, {}}, {3, {}}, {5, {}}, {2, {}}, {2, {0, 2}},
};

// A short code with two levels, an undecided and a not-participating item.
constexpr const char *DecodedCode = "QLV+++ A++/+ B? !D";

// A fan's code with an unknown option code and an unknown key, and the item whose description is
// shown linked to it.
constexpr const char *MessyCode = "My code: QLV+++ A++/+ Gtz+ B? Xo D+";
constexpr int LinkedItemColumn = 22; // in "Gtz+"

// What the fan has typed so far when the decoder has followed: a slip in the games, an item not
// yet finished.
constexpr const char *TypedCode = "QLV+++ A++/+ Gtz+ B? RLB";

// Two fans' codes that meet in every way two codes can: the same, close, apart, under a modifier,
// on one side only; the first with words before it and an unknown option.
constexpr const char *FirstFan = "My code: QLV+++ A++ B+ D? Gtj+ Mzt+ RLCT* a25";
constexpr const char *SecondFan = "QLV+++ A+ B-- D+ Gt+ U++ RLCT>S* a29";

[[noreturn]] void Fail(const std::string &message)
{
    throw std::runtime_error(message);
}

void Save(QWidget *window, const QDir &folder, const QString &name)
{
    window->show();
    QCoreApplication::processEvents();
    const QPixmap picture = window->grab();
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (picture.isNull() || !picture.save(path, "PNG"))
        Fail("cannot write " + path.toStdString());
    std::printf("%s (%d x %d)\n", qPrintable(path), picture.width(), picture.height());
}

void ChooseLanguage(qlv::TMainForm &mainForm, int row)
{
    // The list runs LngChange on a choice of the user's, which setting the row does not raise.
    mainForm.Lng->setCurrentIndex(row);
    mainForm.LngChange();
}

void AnswerWizard(qlv::TFEncode &wizard)
{
    // What Generate does before it opens the wizard.
    wizard.ClearAnswerRecords();
    wizard.ShowCategory(0);
    wizard.show();
    const int pages = int(std::size(WizardAnswers));
    for (int page = 0; page < pages; ++page) {
        if (wizard.CurrentCategory != page)
            Fail("the wizard is on page " + std::to_string(wizard.CurrentCategory + 1)
                 + " instead of " + std::to_string(page + 1));
        const TPageAnswer &answer = WizardAnswers[page];
        qlv::TZelCheckBox *button = wizard.Ans[std::size_t(answer.Level)];
        if (button->isHidden())
            Fail("page " + std::to_string(page + 1) + " offers no answer "
                 + std::to_string(answer.Level + 1));
        button->click();
        for (int row : answer.OptionRows) {
            QListWidgetItem *item = wizard.Opt->item(row);
            if (!item)
                Fail("page " + std::to_string(page + 1) + " has no option row " + std::to_string(row));
            item->setCheckState(Qt::Checked);
        }
        if (page + 1 < pages) {
            // Next on an unanswered page would open a message box and wait for it.
            if (!wizard.IsAnswered(page))
                Fail("page " + std::to_string(page + 1) + " is not answered");
            wizard.BNext->click();
        }
    }
}

void Decode(qlv::TFDecode &decoder)
{
    decoder.show();
    decoder.M1->setPlainText(QString::fromUtf8(DecodedCode));
    decoder.Button1->click();
    if (decoder.M2->toPlainText().isEmpty())
        Fail("the decoder wrote nothing");
    decoder.M2->verticalScrollBar()->setValue(0);
}

// Decodes the fan's code and puts the input box's cursor on one item, as a click there would.
void DecodeAndLink(qlv::TFDecode &decoder)
{
    decoder.show();
    decoder.M1->setPlainText(QString::fromUtf8(MessyCode));
    decoder.Button1->click();
    QTextCursor cursor = decoder.M1->textCursor();
    cursor.setPosition(LinkedItemColumn);
    decoder.M1->setTextCursor(cursor);
    if (decoder.M1->extraSelections().isEmpty() || decoder.M2->HighlightedLines().second == 0)
        Fail("the decoder shows no underline or no linked item");
}

// Types the code key by key into an empty input box, as fast as keys come, and waits for the pause
// after the last one, which decodes it.
void TypeAndPause(qlv::TFDecode &decoder)
{
    decoder.show();
    decoder.M1->clear();
    decoder.M2->clear();
    decoder.M1->setFocus();
    for (const QChar c : QString::fromUtf8(TypedCode)) {
        const int key = c.toUpper().unicode(); // Qt's key codes of the printable ASCII
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(decoder.M1, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(decoder.M1, &release);
        QCoreApplication::processEvents();
    }
    if (decoder.M2->LineCount() != 0)
        Fail("the decoder decoded before the pause");
    QElapsedTimer waited;
    waited.start();
    while (decoder.IsDecodePending() && !waited.hasExpired(5000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (decoder.M2->LineCount() == 0 || decoder.M1->extraSelections().isEmpty())
        Fail("the pause decoded nothing or underlined nothing");
}

// Pastes more than the decoder describes as it is typed, after the code of the picture before.
void PasteALongText(qlv::TFDecode &decoder)
{
    QString text = QString::fromUtf8(TypedCode) + QLatin1Char(' ');
    while (std::size_t(text.size()) <= qlv::TFDecode::LiveDecodeLimit)
        text += QString::fromUtf8(DecodedCode) + QLatin1Char(' ');
    decoder.M1->moveCursor(QTextCursor::End);
    decoder.M1->InsertLogicalText(text);
    QCoreApplication::processEvents();
    if (decoder.LongTextNotice->isHidden())
        Fail("no notice above the output box");
}

// Presses Edit in wizard on the fan's code and takes the picture of the box that lists what is
// left out, then answers it with Cancel (Escape), so that the decoder stays.
void EditNotes(qlv::TFDecode &decoder, const QDir &folder, const QString &name)
{
    bool taken = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || box == &decoder)
            return;
        poll.stop();
        Save(box, folder, name);
        taken = true;
        box->close();
    });
    poll.start(20);
    decoder.Button3->click();
    poll.stop();
    if (!taken)
        Fail("Edit in wizard showed no box");
    if (!decoder.isVisible())
        Fail("the decoder closed although the box was cancelled");
}

void Compare(qlv::TFCompare &window)
{
    window.show();
    window.M1->setPlainText(QString::fromUtf8(FirstFan));
    window.M2->setPlainText(QString::fromUtf8(SecondFan));
    window.Button1->click();
    if (window.Summary->text().isEmpty() || window.Notes->toPlainText().isEmpty())
        Fail("the compare window shows no summary or no notes");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc != 2) {
        std::fprintf(stderr, "usage: qlv_screenshots FOLDER\n");
        return 2;
    }
    qlv::TApplication app;
    const QString folderName = QString::fromLocal8Bit(argv[1]);
    const QDir folder(folderName);
    if (!folder.mkpath(QStringLiteral(".")))
        return std::fprintf(stderr, "cannot make %s\n", qPrintable(folderName)), 1;

    try {
        const auto windows = std::make_unique<qlv::TProgramWindows>();
        const struct {
            int Row;
            const char *Suffix;
        } languages[] = {{0, "en"}, {1, "ru"}};
        for (const auto &language : languages) {
            const QString suffix = QString::fromLatin1(language.Suffix);
            ChooseLanguage(windows->MainForm, language.Row);
            Save(&windows->MainForm, folder, QStringLiteral("main-") + suffix);

            AnswerWizard(windows->FEncode);
            Save(&windows->FEncode, folder, QStringLiteral("wizard-") + suffix);
            windows->FEncode.hide();

            Decode(windows->FDecode);
            Save(&windows->FDecode, folder, QStringLiteral("decoder-") + suffix);

            DecodeAndLink(windows->FDecode);
            Save(&windows->FDecode, folder, QStringLiteral("decoder-links-") + suffix);
            EditNotes(windows->FDecode, folder, QStringLiteral("edit-notes-") + suffix);

            TypeAndPause(windows->FDecode);
            Save(&windows->FDecode, folder, QStringLiteral("decoder-typing-") + suffix);
            PasteALongText(windows->FDecode);
            Save(&windows->FDecode, folder, QStringLiteral("decoder-long-") + suffix);
            windows->FDecode.M1->clear();
            windows->FDecode.hide();

            Compare(windows->FCompare());
            Save(&windows->FCompare(), folder, QStringLiteral("compare-") + suffix);
            windows->FCompare().hide();
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "qlv_screenshots: %s\n", error.what());
        return 1;
    }
    return 0;
}
