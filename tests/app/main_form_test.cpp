// The program's shell: start-up, the main window, the language switch, the about box and the error
// box for exceptions that escape a handler. Runs in the program's own application object.

#include "window_test_support.h"

#include "shell/about_box.h"
#include "application.h"
#include "shell/globals.h"
#include "shell/main_form.h"
#include "startup.h"
#include "catalogue/catalogue.h"
#include "controls/message_box.h"
#include "decoder/decoder_window.h"
#include "wizard/wizard.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStringEncoder>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace qlv {
namespace {

using test::ChooseLanguageByKeys;
using test::ChooseLanguageByMouse;
using test::TRunningProgramTest;
using test::ExpectedCaptions;
using test::InterfaceCaptions;
using test::ToStd;
using test::VisibleTopLevels;
using test::WhenModal;

// Records every Show event of a top-level widget, and what the windows carried at the first one.
class TShowWatcher final : public QObject {
public:
    TShowWatcher() { qApp->installEventFilter(this); }
    ~TShowWatcher() override { qApp->removeEventFilter(this); }

    std::vector<std::string> shown;
    std::vector<QString> captionsAtFirstShow;
    bool helpersHiddenAtFirstShow = false;
    std::function<void()> onMainFormShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow()) {
            shown.push_back(ToStd(widget->objectName()));
            if (widget == MainForm && shown.size() == 1) {
                captionsAtFirstShow = InterfaceCaptions();
                helpersHiddenAtFirstShow = !FEncode->isVisible() && !FDecode->isVisible();
                if (onMainFormShown)
                    QTimer::singleShot(0, MainForm, onMainFormShown);
            }
        }
        return false;
    }
};

// Ends a RunProgram that is still running after timeoutMs, and fails the test.
void StartWatchdog(int timeoutMs = 10000)
{
    QTimer::singleShot(timeoutMs, qApp, [] {
        if (MainForm && MainForm->isVisible()) {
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
        EXPECT_EQ(MainForm, nullptr);
        EXPECT_EQ(FEncode, nullptr);
        EXPECT_EQ(FDecode, nullptr);
        EXPECT_TRUE(VisibleTopLevels().empty());
    }
};

TEST_F(TStartUpTest, EveryWindowIsInEnglishWhenTheMainWindowFirstShows)
{
    TShowWatcher watcher;
    watcher.onMainFormShown = [] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
        EXPECT_EQ(QApplication::focusWidget(), MainForm->Lng) << "the language list has the focus";
        EXPECT_EQ(MainForm->Lng->currentText(), QStringLiteral("English"));
        EXPECT_EQ(FEncode->LevelSymbols, &LevelSymbols);
        EXPECT_EQ(FEncode->Categories, &EnglishCategories);
        EXPECT_EQ(FEncode->OptionLists, &EnglishOptionLists);
        MainForm->close();
    };
    StartWatchdog();

    EXPECT_EQ(RunProgram(), 0);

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
        std::function<void()> close;
    } ways[] = {
        {"Escape on the language list",
         [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"Escape on a button",
         [] {
             MainForm->Button2->setFocus();
             QTest::keyClick(MainForm->Button2, Qt::Key_Escape);
         }},
        {"Close", [] { QTest::mouseClick(MainForm->Button4, Qt::LeftButton); }},
        {"the title bar's close box", [] { MainForm->close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        TShowWatcher watcher;
        watcher.onMainFormShown = [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
            way.close();
        };
        StartWatchdog();
        EXPECT_EQ(RunProgram(), 0);
        EXPECT_EQ(MainForm, nullptr);
        EXPECT_TRUE(TMessageBoxes::TakeShown().empty()) << "closing asks nothing";
    }
}

TEST_F(TStartUpTest, AnErrorWhileTheWindowsAreCreatedIsShownAndEndsTheProgram)
{
    TShowWatcher watcher;
    EXPECT_EQ(RunProgram([] {
                  CreateWindows();
                  throw std::runtime_error("The windows could not be created.");
              }),
              0);

    EXPECT_TRUE(watcher.shown.empty()) << "the main window is never shown";
    const auto shown = TMessageBoxes::TakeShown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("QLV Code 1.6"));
    EXPECT_EQ(shown[0].Text, QStringLiteral("The windows could not be created."));
    EXPECT_EQ(shown[0].Icon, TMessageIcon::Error);
}

TEST_F(TStartUpTest, WindowsCannotBeCreatedTwiceNorTheDecoderAlone)
{
    EXPECT_THROW(TFDecode(), std::logic_error) << "the decoder needs the other two windows";
    EXPECT_EQ(FDecode, nullptr);

    CreateWindows();
    TMainForm *const mainForm = MainForm;
    EXPECT_THROW(CreateWindows(), std::logic_error);
    EXPECT_EQ(MainForm, mainForm) << "the existing windows are left alone";
    DestroyWindows();
}

TEST_F(TStartUpTest, DestroyingTheWindowsDestroysEachOfThem)
{
    CreateWindows();
    const QPointer<QWidget> windows[] = {MainForm, FEncode, FDecode};
    DestroyWindows();
    for (const QPointer<QWidget> &window : windows)
        EXPECT_TRUE(window.isNull());
    EXPECT_EQ(MainForm, nullptr);
    EXPECT_EQ(FEncode, nullptr);
    EXPECT_EQ(FDecode, nullptr);
    DestroyWindows();
    CreateWindows();
    EXPECT_NE(FDecode, nullptr) << "the windows can be made again";
    DestroyWindows();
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
    CreateWindows();
    for (QWidget *window : std::initializer_list<QWidget *>{MainForm, FEncode, FDecode})
        EXPECT_EQ(window->windowIcon().cacheKey(), icon.cacheKey()) << ToStd(window->objectName());
    DestroyWindows();
}

class TMainFormTest : public TRunningProgramTest {};

TEST_F(TMainFormTest, LayoutAndKeyboardOrder)
{
    EXPECT_EQ(MainForm->size(), QSize(143, 184));
    EXPECT_EQ(MainForm->minimumSize(), MainForm->maximumSize()) << "not resizable";
    const Qt::WindowFlags flags = MainForm->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);

    EXPECT_EQ(MainForm->Label1->pos(), QPoint(8, 8));
    EXPECT_EQ(MainForm->Lng->geometry(), QRect(8, 24, 129, 21));
    EXPECT_EQ(MainForm->Button1->geometry(), QRect(8, 56, 129, 25));
    EXPECT_EQ(MainForm->Button2->geometry(), QRect(8, 88, 129, 25));
    EXPECT_EQ(MainForm->Button3->geometry(), QRect(8, 120, 129, 25));
    EXPECT_EQ(MainForm->Button4->geometry(), QRect(8, 152, 129, 25));
    EXPECT_EQ(MainForm->Lng->count(), 2);
    EXPECT_EQ(MainForm->Lng->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(MainForm->Lng->itemText(1), QStringLiteral("Русский"));
    EXPECT_FALSE(MainForm->Lng->isEditable());

    // Tab walks the list and the four buttons in order, and nothing else.
    std::vector<QWidget *> order{MainForm->focusWidget()};
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget *> expected{MainForm->Lng, MainForm->Button1, MainForm->Button2,
                                          MainForm->Button3, MainForm->Button4, MainForm->Lng};
    EXPECT_EQ(order, expected);
}

TEST_F(TMainFormTest, NoCaptionIsCutOffInEitherLanguage)
{
    for (int row : {1, 0}) {
        ChooseLanguageByKeys(row);
        for (QPushButton *button : {MainForm->Button1, MainForm->Button2, MainForm->Button3,
                                    MainForm->Button4, FDecode->Button1, FDecode->Button2}) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = button->rect();
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents,
                                                                &option, button);
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), room.width())
                << ToStd(button->text());
        }
        QLabel *label = MainForm->Label1;
        EXPECT_GE(label->width(), label->sizeHint().width()) << ToStd(label->text());
        EXPECT_LE(label->geometry().right(), MainForm->width());
        EXPECT_LE(label->geometry().bottom(), MainForm->Lng->geometry().top());
    }
}

TEST_F(TMainFormTest, EveryFixedTextHasAWindows1251Form)
{
    // The code's texts are 8-bit Windows-1251 texts wherever they travel; a character outside it
    // (an accented Latin letter, say) would be lost on the way.
    for (int row : {0, 1}) {
        ChooseLanguageByKeys(row);
        std::vector<QString> texts = InterfaceCaptions();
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

TEST_F(TMainFormTest, ChoosingALanguageRelabelsAllThreeWindows)
{
    const struct {
        const char *name;
        void (*choose)(int);
    } ways[] = {{"arrow keys", ChooseLanguageByKeys}, {"mouse", ChooseLanguageByMouse}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        way.choose(1);
        EXPECT_EQ(InterfaceCaptions(), ExpectedCaptions(1));
        EXPECT_EQ(FEncode->Categories, &RussianCategories);
        EXPECT_EQ(FEncode->OptionLists, &RussianOptionLists);
        EXPECT_EQ(FEncode->LevelSymbols, &LevelSymbols);
        EXPECT_EQ(CurrentLanguage(), TLanguage::Russian);

        way.choose(0);
        EXPECT_EQ(InterfaceCaptions(), ExpectedCaptions(0));
        EXPECT_EQ(FEncode->Categories, &EnglishCategories);
        EXPECT_EQ(FEncode->OptionLists, &EnglishOptionLists);
    }
    EXPECT_EQ(VisibleTopLevels(), std::vector<std::string>{"MainForm"})
        << "relabelling shows no hidden window";
}

TEST_F(TMainFormTest, ALanguageSelectedFromCodeIsNotApplied)
{
    QSignalSpy activated(MainForm->Lng, &QComboBox::activated);
    MainForm->Lng->setCurrentIndex(1);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(InterfaceCaptions(), ExpectedCaptions(0));
    EXPECT_EQ(FEncode->Categories, &EnglishCategories);
    MainForm->Lng->setCurrentIndex(0);
}

TEST_F(TMainFormTest, ChoosingTheSelectedLanguageAgainChangesNothingVisible)
{
    ChooseLanguageByKeys(1);
    const QImage mainBefore = MainForm->grab().toImage();
    const QImage decoderBefore = FDecode->grab().toImage();
    QSignalSpy activated(MainForm->Lng, &QComboBox::activated);

    ChooseLanguageByMouse(1);

    EXPECT_EQ(activated.count(), 1) << "the choice was made";
    EXPECT_EQ(InterfaceCaptions(), ExpectedCaptions(1));
    EXPECT_EQ(FEncode->Categories, &RussianCategories);
    EXPECT_TRUE(MainForm->grab().toImage() == mainBefore);
    EXPECT_TRUE(FDecode->grab().toImage() == decoderBefore);
}

TEST_F(TMainFormTest, AboutBoxFollowsTheLanguage)
{
    const struct {
        int row;
        QString title;
        QStringList fixedLines; // lines 2, 3, 5 and 7
        QStringList prefixes;   // of lines 1, 4, 6 and 8
    } cases[] = {
        {0,
         QStringLiteral("About"),
         {QStringLiteral("Code version: 1.6"), QString(), QStringLiteral("Program version: " QLV_VERSION_SHORT),
          QString()},
         {QStringLiteral("Code authors: "), QStringLiteral("Program author: "),
          QStringLiteral("E-mail: "), QString()}},
        {1,
         QStringLiteral("О программе"),
         {QStringLiteral("Версия кода: 1.6"), QString(), QStringLiteral("Версия программы: " QLV_VERSION_SHORT),
          QString()},
         {QStringLiteral("Авторы кода: "), QStringLiteral("Автор программы: "),
          QStringLiteral("Е-мейл: "), QString()}},
    };
    QStringList names[2];
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        ChooseLanguageByKeys(c.row);
        QTest::mouseClick(MainForm->Button3, Qt::LeftButton);

        const auto shown = TMessageBoxes::TakeShown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Title, c.title);
        EXPECT_EQ(shown[0].Icon, TMessageIcon::Information);
        EXPECT_FALSE(shown[0].Text.contains(QLatin1Char('\r')));
        const QStringList lines = shown[0].Text.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 8) << "eight lines, no line feed after the last";
        EXPECT_EQ((QStringList{lines[1], lines[2], lines[4], lines[6]}), c.fixedLines);
        const int personal[] = {0, 3, 5, 7};
        for (int i = 0; i < 4; ++i) {
            const QString &line = lines[personal[i]];
            EXPECT_TRUE(line.startsWith(c.prefixes[i])) << ToStd(line);
            EXPECT_GT(line.size(), c.prefixes[i].size()) << "the line names something";
            names[c.row].append(line.mid(c.prefixes[i].size()));
        }
        EXPECT_TRUE(lines[7].contains(QStringLiteral("2026"))) << ToStd(lines[7]);
        EXPECT_TRUE(lines[5].endsWith(QStringLiteral("@example.org"))) << ToStd(lines[5]);
    }
    EXPECT_EQ(names[0][0], names[1][0]) << "the same code authors in both languages";
    EXPECT_EQ(names[0][1], names[1][1]) << "the same program author in both languages";
    EXPECT_EQ(names[0][2], names[1][2]) << "the same contact address in both languages";
}

TEST_F(TMainFormTest, AboutBoxIsAModalInformationBoxWithOneOkButton)
{
    TMessageBoxes::StopCapture();
    bool seen = false;
    WhenModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_EQ(box->windowTitle(), QStringLiteral("About"));
        EXPECT_EQ(box->icon(), QMessageBox::Information);
        EXPECT_EQ(box->text(), AboutText(0));
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
        // The main window takes no input meanwhile: a click on Close, as the window system
        // delivers it, is dropped.
        const QPoint close = MainForm->Button4->geometry().center();
        QTest::mouseClick(MainForm->windowHandle(), Qt::LeftButton, {}, close);
        EXPECT_TRUE(MainForm->isVisible());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(MainForm->Button3, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(TMainFormTest, NoDefaultButtonButEnterPressesTheFocusedOne)
{
    for (QPushButton *button : MainForm->findChildren<QPushButton *>())
        EXPECT_FALSE(button->isDefault() || button->autoDefault()) << ToStd(button->objectName());

    {
        test::TNoModalExpected noModal;
        QTest::keyClick(MainForm->Lng, Qt::Key_Return);
        QTest::keyClick(MainForm->Lng, Qt::Key_Enter, Qt::KeypadModifier);
    }
    EXPECT_TRUE(TMessageBoxes::TakeShown().empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(MainForm->isVisible());

    MainForm->Button3->setFocus();
    QTest::keyClick(MainForm->Button3, Qt::Key_Return);
    EXPECT_EQ(TMessageBoxes::TakeShown().size(), 1u) << "Enter on About shows the about box";
    EXPECT_TRUE(MainForm->isVisible());
}

TEST_F(TMainFormTest, GenerateOpensTheWizardFromACleanStartAndDecodeTheDecoder)
{
    FEncode->AnswerRecords[3].Levels[2] = true;
    FEncode->AnswerRecords[13].Options[0] = true;
    FEncode->CurrentCategory = 7;
    QWidget *opened = nullptr;
    WhenModal([&](QWidget *modal) {
        opened = modal;
        EXPECT_EQ(FEncode->AnswerRecords, TAnswerRecords{});
        EXPECT_EQ(FEncode->CurrentCategory, 0);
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

// A widget whose key handler fails.
class TFailingWidget final : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *) override { throw std::runtime_error("The key handler failed."); }
};

TEST_F(TMainFormTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn)
{
    QPushButton failingButton;
    QObject::connect(&failingButton, &QPushButton::clicked, &failingButton,
            [] { throw std::runtime_error("The click handler failed."); });
    QPushButton oddButton;
    QObject::connect(&oddButton, &QPushButton::clicked, &oddButton, [] { throw 42; });
    TFailingWidget failingWidget;

    const struct {
        const char *name;
        std::function<void()> act;
        QString message;
    } cases[] = {
        {"a slot", [&] { QTest::mouseClick(&failingButton, Qt::LeftButton); },
         QStringLiteral("The click handler failed.")},
        {"an event handler", [&] { QTest::keyClick(&failingWidget, Qt::Key_A); },
         QStringLiteral("The key handler failed.")},
        {"something that is no exception class",
         [&] { QTest::mouseClick(&oddButton, Qt::LeftButton); },
         QStringLiteral("An unexpected error has occurred.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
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

TEST_F(TMainFormTest, TheErrorBoxIsAModalBoxWithTheErrorIcon)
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
