// Start-up and the program as a whole: the windows created and connected, the language switch
// reaching all of them, Generate, Decode, Compare and Edit in wizard opening each other's windows,
// and the error box for exceptions that escape a handler. Runs in the program's own application
// object.

#include "window_test_support.h"

#include "answers/code_answers.h"
#include "answers/code_composition.h"
#include "application.h"
#include "catalogue/catalogue.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "shell/about_box.h"
#include "startup.h"
#include "example_code.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QStyle>
#include <QTextCursor>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace qlv {
namespace {

using test::ChooseLanguageByKeys;
using test::ChooseLanguageByMouse;
using test::ExpectedCaptions;
using test::ToStd;
using test::VisibleTopLevels;
using test::WhenModal;

// The 26 captions of the language switch as the four windows show them now.
std::vector<QString> InterfaceCaptions(TProgramWindows &windows)
{
    std::vector<QString> captions = test::Captions(windows.MainForm);
    for (const std::vector<QString> &more :
         {test::Captions(windows.FEncode), test::Captions(windows.FDecode),
          test::Captions(windows.FCompare())})
        captions.insert(captions.end(), more.begin(), more.end());
    return captions;
}

// How many of the program's four windows exist now.
int ProgramWindowCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TMainForm *>(widget) || qobject_cast<TFEncode *>(widget)
            || qobject_cast<TFDecode *>(widget) || qobject_cast<TFCompare *>(widget))
            ++count;
    }
    return count;
}

// Records every Show event of a top-level widget, and what the windows carried at the first one.
class TShowWatcher final : public QObject {
public:
    TShowWatcher() { qApp->installEventFilter(this); }
    ~TShowWatcher() override { qApp->removeEventFilter(this); }

    // The windows of the run, once start-up has made them.
    std::function<void(TProgramWindows &)> Watch()
    {
        return [this](TProgramWindows &windows) { m_windows = &windows; };
    }

    std::vector<std::string> shown;
    std::vector<QString> captionsAtFirstShow;
    bool helpersHiddenAtFirstShow = false;
    std::function<void(TProgramWindows &)> onMainFormShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow()) {
            shown.push_back(ToStd(widget->objectName()));
            if (m_windows && widget == &m_windows->MainForm && shown.size() == 1) {
                captionsAtFirstShow = InterfaceCaptions(*m_windows);
                helpersHiddenAtFirstShow =
                    !m_windows->FEncode.isVisible() && !m_windows->FDecode.isVisible()
                    && !m_windows->FCompare().isVisible();
                if (onMainFormShown) {
                    TProgramWindows *windows = m_windows;
                    QTimer::singleShot(0, widget, [this, windows] { onMainFormShown(*windows); });
                }
            }
        }
        return false;
    }

private:
    TProgramWindows *m_windows = nullptr;
};

// Ends a RunProgram that is still running after timeoutMs, and fails the test.
void StartWatchdog(int timeoutMs = 10000)
{
    QTimer::singleShot(timeoutMs, qApp, [] {
        if (ProgramWindowCount() > 0) {
            ADD_FAILURE() << "the program did not end";
            QCoreApplication::quit();
        }
    });
}

// Start-up and shut-down, through the program's own entry after the application object.
class TStartUpTest : public ::testing::Test {
protected:
    void SetUp() override { TMessageBoxes::StartCapture(); }
    void TearDown() override
    {
        TMessageBoxes::StopCapture();
        EXPECT_EQ(ProgramWindowCount(), 0) << "the windows end with the run";
        EXPECT_TRUE(VisibleTopLevels().empty());
    }
};

TEST_F(TStartUpTest, EveryWindowIsInEnglishWhenTheMainWindowFirstShows)
{
    TShowWatcher watcher;
    watcher.onMainFormShown = [](TProgramWindows &windows) {
        TMainForm *const mainForm = &windows.MainForm;
        EXPECT_TRUE(QTest::qWaitForWindowActive(mainForm));
        EXPECT_EQ(QApplication::focusWidget(), mainForm->Lng) << "the language list has the focus";
        EXPECT_EQ(mainForm->Lng->currentText(), QStringLiteral("English"));
        EXPECT_EQ(&windows.FEncode.LevelSymbols(), &LevelSymbols);
        EXPECT_EQ(&windows.FEncode.Categories(), &EnglishCategories);
        EXPECT_EQ(&windows.FEncode.OptionLists(), &EnglishOptionLists);
        mainForm->close();
    };
    StartWatchdog();

    EXPECT_EQ(RunProgram(watcher.Watch()), 0);

    EXPECT_EQ(watcher.shown, std::vector<std::string>{"MainForm"})
        << "only the main window is shown at start-up";
    EXPECT_EQ(watcher.captionsAtFirstShow, ExpectedCaptions(0));
    EXPECT_TRUE(watcher.helpersHiddenAtFirstShow);
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
}

TEST_F(TStartUpTest, ClosingTheMainWindowEndsTheProgramWithStatusZero)
{
    const struct {
        const char *name;
        std::function<void(TMainForm &)> close;
    } ways[] = {
        {"Escape on the language list",
         [](TMainForm &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Escape on a button",
         [](TMainForm &mainForm) {
             mainForm.Button2->setFocus();
             QTest::keyClick(mainForm.Button2, Qt::Key_Escape);
         }},
        {"Close", [](TMainForm &mainForm) { QTest::mouseClick(mainForm.Button4, Qt::LeftButton); }},
        {"the title bar's close box", [](TMainForm &mainForm) { mainForm.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TShowWatcher watcher;
        watcher.onMainFormShown = [&](TProgramWindows &windows) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&windows.MainForm));
            way.close(windows.MainForm);
        };
        StartWatchdog();
        EXPECT_EQ(RunProgram(watcher.Watch()), 0);
        EXPECT_EQ(ProgramWindowCount(), 0);
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty()) << "closing asks nothing";
    }
}

TEST_F(TStartUpTest, AnErrorWhileTheWindowsAreCreatedIsShownAndEndsTheProgram)
{
    TShowWatcher watcher;
    int windowsAtError = 0;
    EXPECT_EQ(RunProgram([&](TProgramWindows &) {
                  windowsAtError = ProgramWindowCount();
                  throw std::runtime_error("The windows could not be created.");
              }),
              0);

    EXPECT_EQ(windowsAtError, 3) << "the compare window is made when it is first asked for";
    EXPECT_TRUE(watcher.shown.empty()) << "the main window is never shown";
    const auto shown = TMessageBoxes::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("QLV Code 1.6"));
    EXPECT_EQ(shown[0].Text, QStringLiteral("The windows could not be created."));
    EXPECT_EQ(shown[0].Icon, TMessageIcon::Error);
}

TEST(ApplicationTest, IdentityAndIcon)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("qlvcode"));
    EXPECT_EQ(QCoreApplication::applicationVersion(), QStringLiteral(QLV_VERSION));
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.qlvcode.QLVCode"));
    // A display name would be appended to every window title on X11 and Wayland.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QApplication::style()->name(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("Liberation Sans"));

    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull()) << "the icon resource is linked in";
    EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32));
    TProgramWindows windows;
    for (const QWidget *window : std::initializer_list<const QWidget *>{
             &windows.MainForm, &windows.FEncode, &windows.FDecode, &windows.FCompare()})
        EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey()) << ToStd(window->objectName());
}

// The running program: the windows as start-up makes them, message boxes captured, and the main
// window on screen.
class TProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMessageBoxes::StartCapture();
        m_windows = std::make_unique<TProgramWindows>();
        MainForm = &m_windows->MainForm;
        FEncode = &m_windows->FEncode;
        FDecode = &m_windows->FDecode;
        MainForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    }

    void TearDown() override
    {
        m_windows.reset();
        TMessageBoxes::StopCapture();
        EXPECT_TRUE(VisibleTopLevels().empty());
        QGuiApplication::clipboard()->clear();
    }

    std::vector<QString> Captions() const { return InterfaceCaptions(*m_windows); }
    TInterfaceLanguage &Language() const { return m_windows->Language; }

    TMainForm *MainForm = nullptr;
    TFEncode *FEncode = nullptr;
    TFDecode *FDecode = nullptr;

private:
    std::unique_ptr<TProgramWindows> m_windows;
};

TEST_F(TProgramTest, EveryFixedTextHasAWindows1251Form)
{
    // The code's texts are 8-bit Windows-1251 texts wherever they travel; a character outside it
    // (an accented Latin letter, say) would be lost on the way.
    for (int row : {0, 1}) {
        ChooseLanguageByKeys(*MainForm, row);
        std::vector<QString> texts = Captions();
        texts.push_back(AboutTitle(row));
        texts.push_back(AboutText(row));
        for (const QString &text : texts) {
            QStringEncoder encoder("windows-1251");
            ASSERT_TRUE(encoder.isValid());
            const QByteArray bytes = encoder.encode(text);
            EXPECT_FALSE(encoder.hasError()) << ToStd(text);
        }
    }
}

TEST_F(TProgramTest, ChoosingALanguageRelabelsEveryWindow)
{
    const struct {
        const char *name;
        void (*choose)(TMainForm &, int);
    } ways[] = {{"arrow keys", ChooseLanguageByKeys}, {"mouse", ChooseLanguageByMouse}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        way.choose(*MainForm, 1);
        EXPECT_EQ(Captions(), ExpectedCaptions(1));
        EXPECT_EQ(&FEncode->Categories(), &RussianCategories);
        EXPECT_EQ(&FEncode->OptionLists(), &RussianOptionLists);
        EXPECT_EQ(&FEncode->LevelSymbols(), &LevelSymbols);
        EXPECT_EQ(Language().Language(), TLanguage::Russian);

        way.choose(*MainForm, 0);
        EXPECT_EQ(Captions(), ExpectedCaptions(0));
        EXPECT_EQ(&FEncode->Categories(), &EnglishCategories);
        EXPECT_EQ(&FEncode->OptionLists(), &EnglishOptionLists);
    }
    EXPECT_EQ(VisibleTopLevels(), std::vector<std::string>{"MainForm"})
        << "relabelling shows no hidden window";
}

TEST_F(TProgramTest, ChoosingTheSelectedLanguageAgainChangesNothingVisible)
{
    ChooseLanguageByKeys(*MainForm, 1);
    const QImage mainBefore = MainForm->grab().toImage();
    const QImage decoderBefore = FDecode->grab().toImage();
    QSignalSpy activated(MainForm->Lng, &QComboBox::activated);

    ChooseLanguageByMouse(*MainForm, 1);

    EXPECT_EQ(activated.count(), 1) << "the choice was made";
    EXPECT_EQ(Captions(), ExpectedCaptions(1));
    EXPECT_EQ(&FEncode->Categories(), &RussianCategories);
    EXPECT_TRUE(MainForm->grab().toImage() == mainBefore);
    EXPECT_TRUE(FDecode->grab().toImage() == decoderBefore);
}

TEST_F(TProgramTest, GenerateOpensTheWizardFromACleanStartAndDecodeTheDecoder)
{
    FEncode->AnswerRecords[3].Levels[2] = true;
    FEncode->AnswerRecords[13].Options[0] = true;
    FEncode->CurrentCategory = 7;
    QWidget *opened = nullptr;
    WhenModal([&](QWidget *modal) {
        opened = modal;
        EXPECT_EQ(FEncode->AnswerRecords, TAnswerRecords{});
        EXPECT_EQ(FEncode->CurrentCategory, 0);
        EXPECT_EQ(FEncode->FutureDialogAnchor(), MainForm)
            << "the future-value dialog is centred over the main window";
        FEncode->reject();
    });
    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    EXPECT_EQ(opened, FEncode);

    opened = nullptr;
    WhenModal([&](QWidget *modal) {
        opened = modal;
        FDecode->reject();
    });
    QTest::mouseClick(MainForm->Button2, Qt::LeftButton);
    EXPECT_EQ(opened, FDecode);
    EXPECT_TRUE(MainForm->isVisible());
}

// Compare opens the compare window as it was left: its boxes and its table keep what they held.
// The window is made when Compare is first pressed, in the interface language chosen by then.
TEST_F(TProgramTest, CompareOpensTheCompareWindowAsItWasLeft)
{
    EXPECT_EQ(ProgramWindowCount(), 3);
    ChooseLanguageByKeys(*MainForm, 1);
    TFCompare *first = nullptr;
    for (int opening = 0; opening < 2; ++opening) {
        TFCompare *opened = nullptr;
        WhenModal([&](QWidget *modal) {
            opened = qobject_cast<TFCompare *>(modal);
            if (!opened) {
                ADD_FAILURE() << "Compare opened " << ToStd(modal->objectName());
                modal->close();
                return;
            }
            // Made by this press, it is shown for the first time: the keys go to it once active.
            EXPECT_TRUE(QTest::qWaitForWindowActive(opened));
            EXPECT_TRUE(MainForm->isVisible());
            if (opening == 0) {
                EXPECT_EQ(ToStd(opened->windowTitle()), "Сравнение");
                opened->M1->setPlainText(QStringLiteral("QLV+++ A++ B+"));
                opened->M2->setPlainText(QStringLiteral("QLV+++ A+ B--"));
                QTest::keyClick(opened->M2, Qt::Key_Return);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::mouseClick(MainForm->Button5, Qt::LeftButton);
        ASSERT_NE(opened, nullptr);
        if (opening == 0)
            first = opened;
        EXPECT_EQ(opened, first) << "one compare window for the program's run";
        EXPECT_FALSE(opened->isVisible());
        EXPECT_EQ(ToStd(opened->M1->LogicalText()), "QLV+++ A++ B+");
        EXPECT_EQ(ToStd(opened->M2->LogicalText()), "QLV+++ A+ B--");
        EXPECT_EQ(ToStd(opened->Summary->text()),
                  "Одинаковых категорий: 1 из 3; близость 78 %");
    }
    EXPECT_EQ(ProgramWindowCount(), 4);
}

using testsupport::WholeString;

// Edit in wizard: the decoder closes and a wizard run starts with the code's answers on the page of
// the item after the cursor; its Done puts the new code on the clipboard and in the decoder, in
// place of the old one, decoded, and one undo step brings the old text back.
TEST_F(TProgramTest, EditInWizardEndsBackInTheDecoderWithTheNewCode)
{
    const QString before = QStringLiteral("Mine:\n") + QString::fromUtf8(WholeString);
    QString after = before;
    after.replace(QStringLiteral("RLCT>S*"), QStringLiteral("RLCT>S"));
    bool decoderRan = false;
    bool wizardRan = false;
    bool decoderAgain = false;
    WhenModal([&](QWidget *modal) {
        ASSERT_EQ(modal, FDecode);
        decoderRan = true;
        WhenModal(
            [&](QWidget *) {
                wizardRan = true;
                EXPECT_FALSE(FDecode->isVisible());
                EXPECT_EQ(FEncode->CurrentCategory, RealLifeCategory) << "the page of RLCT>S*";
                EXPECT_EQ(ToStd(FEncode->Edit1->text()), WholeString);
                QTest::mouseClick(FEncode->Ans[0], Qt::LeftButton); // RL's "*" taken back
                WhenModal(
                    [&](QWidget *) {
                        decoderAgain = true;
                        EXPECT_EQ(FDecode->M1->LogicalText(), after);
                        EXPECT_TRUE(FDecode->M2->toPlainText().contains(
                            QString::fromUtf8(EnglishCategories[RealLifeCategory].Question.data())))
                            << "decoded";
                        FDecode->M1->undo();
                        EXPECT_EQ(FDecode->M1->LogicalText(), before);
                        FDecode->close();
                    },
                    5000, FDecode);
                QTest::keyClick(FEncode->focusWidget(), Qt::Key_Return, Qt::ControlModifier);
            },
            5000, FEncode);
        FDecode->M1->setPlainText(before);
        QTextCursor cursor = FDecode->M1->textCursor();
        cursor.setPosition(int(before.indexOf(QStringLiteral("RLCT"))));
        FDecode->M1->setTextCursor(cursor);
        QTest::keyClick(FDecode->M1, Qt::Key_E, Qt::ControlModifier);
        EXPECT_FALSE(FDecode->isVisible());
    });
    QTest::mouseClick(MainForm->Button2, Qt::LeftButton);
    EXPECT_TRUE(decoderRan);
    EXPECT_TRUE(wizardRan);
    EXPECT_TRUE(decoderAgain) << "the run ended back in the decoder";
    // What Edit in wizard left out ("Mine:"), and the thanks.
    EXPECT_EQ(TMessageBoxes::TakeShown().size(), 2u);
    QString code = QString::fromUtf8(WholeString);
    code.replace(QStringLiteral("RLCT>S*"), QStringLiteral("RLCT>S"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), code);
    EXPECT_FALSE(FEncode->isVisible());
    EXPECT_FALSE(FDecode->isVisible());
    EXPECT_TRUE(MainForm->isVisible());
}

// However a run from the decoder is closed, the decoder opens again with its boxes as they were.
TEST_F(TProgramTest, ClosingAnEditRunReopensTheDecoderAsItWas)
{
    const struct {
        const char *name;
        bool change;
        std::function<void()> close;
    } ways[] = {
        {"Escape", false, [this] { QTest::keyClick(FEncode->focusWidget(), Qt::Key_Escape); }},
        {"Close after a change, answered Yes", true,
         [this] {
             TMessageBoxes::QueueAskAnswer(true);
             QTest::mouseClick(FEncode->BClose, Qt::LeftButton);
         }},
        {"the close box", false, [this] { FEncode->close(); }},
    };
    const QString code = QString::fromUtf8(WholeString);
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        QString output;
        bool reopened = false;
        WhenModal([&](QWidget *) {
            FDecode->M1->setPlainText(code);
            QTest::mouseClick(FDecode->Button1, Qt::LeftButton);
            output = FDecode->M2->toPlainText();
            WhenModal(
                [&](QWidget *) {
                    if (way.change)
                        QTest::mouseClick(FEncode->Ans[3], Qt::LeftButton);
                    WhenModal(
                        [&](QWidget *) {
                            reopened = true;
                            EXPECT_EQ(FDecode->M1->LogicalText(), code);
                            EXPECT_EQ(FDecode->M2->toPlainText(), output);
                            FDecode->close();
                        },
                        5000, FDecode);
                    way.close();
                    EXPECT_FALSE(FEncode->isVisible());
                },
                5000, FEncode);
            QTest::keyClick(FDecode->M1, Qt::Key_E, Qt::ControlModifier);
        });
        QTest::mouseClick(MainForm->Button2, Qt::LeftButton);
        EXPECT_TRUE(reopened);
        EXPECT_FALSE(output.isEmpty());
        TMessageBoxes::TakeShown();
        EXPECT_TRUE(MainForm->isVisible());
        EXPECT_FALSE(FDecode->isVisible());
    }
}

// A widget whose key handler fails.
class TFailingWidget final : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *) override { throw std::runtime_error("The key handler failed."); }
};

TEST_F(TProgramTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn)
{
    QPushButton failingButton;
    QObject::connect(&failingButton, &QPushButton::clicked, &failingButton,
            [] { throw std::runtime_error("The click handler failed."); });
    QPushButton oddButton;
    QObject::connect(&oddButton, &QPushButton::clicked, &oddButton, [] { throw 42; });
    TFailingWidget failingWidget;

    const struct {
        const char *name;
        int languageRow;
        std::function<void()> act;
        QString message;
    } cases[] = {
        {"a slot", 0, [&] { QTest::mouseClick(&failingButton, Qt::LeftButton); },
         QStringLiteral("The click handler failed.")},
        {"an event handler", 0, [&] { QTest::keyClick(&failingWidget, Qt::Key_A); },
         QStringLiteral("The key handler failed.")},
        {"something that is no exception class", 0,
         [&] { QTest::mouseClick(&oddButton, Qt::LeftButton); },
         QStringLiteral("An unexpected error has occurred.")},
        // The exception's own message stays as it is; the box's own words follow the language.
        {"a slot, in Russian", 1, [&] { QTest::mouseClick(&failingButton, Qt::LeftButton); },
         QStringLiteral("The click handler failed.")},
        {"something that is no exception class, in Russian", 1,
         [&] { QTest::mouseClick(&oddButton, Qt::LeftButton); },
         QStringLiteral("Произошла непредвиденная ошибка.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ChooseLanguageByKeys(*MainForm, c.languageRow);
        c.act();
        const auto shown = TMessageBoxes::TakeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Title, QStringLiteral("QLV Code 1.6"));
        EXPECT_EQ(shown[0].Text, c.message);
        EXPECT_EQ(shown[0].Icon, TMessageIcon::Error);

        // The program still works: the next click is handled as usual.
        QTest::mouseClick(MainForm->Button3, Qt::LeftButton);
        EXPECT_EQ(TMessageBoxes::TakeShown().size(), 1u);
    }
    EXPECT_FALSE(failingButton.isDown()) << "the failed click did not leave the button pressed";
}

TEST_F(TProgramTest, TheErrorBoxIsAModalBoxWithTheErrorIcon)
{
    TMessageBoxes::StopCapture();
    QObject::connect(MainForm->Button3, &QPushButton::clicked, MainForm,
            [] { throw std::runtime_error("Something went wrong."); });
    int boxes = 0;
    // The about box comes first, then the error of the handler connected after it.
    const std::function<void(QWidget *)> answer = [&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        ++boxes;
        if (boxes == 1) {
            EXPECT_EQ(box->icon(), QMessageBox::Information);
            WhenModal(answer);
        } else {
            EXPECT_EQ(box->windowTitle(), QStringLiteral("QLV Code 1.6"));
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(box->text(), QStringLiteral("Something went wrong."));
            EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        }
        box->button(QMessageBox::Ok)->click();
    };
    WhenModal(answer);
    QTest::mouseClick(MainForm->Button3, Qt::LeftButton);
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(MainForm->isVisible());
}

} // namespace
} // namespace qlv
