// The main window alone with its interface language: layout and keys, the language list, the about
// box, and what Generate, Decode and Compare ask for.

#include "window_test_support.h"

#include "catalogue/catalogue.h"
#include "catalogue/program_texts.h"
#include "controls/message_box.h"
#include "shell/about_box.h"
#include "shell/interface_language.h"
#include "shell/main_form.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace qlv {
namespace {

using test::ChooseLanguageByKeys;
using test::ChooseLanguageByMouse;
using test::ToStd;
using test::WhenModal;

// The interface language alone: only the two rows of the list set it, and it signals a change only
// when there is one.
TEST(InterfaceLanguage, RowsSetTheLanguageAndItsHalfOfTheCatalogue)
{
    TInterfaceLanguage language;
    QSignalSpy changes(&language, &TInterfaceLanguage::Changed);
    EXPECT_EQ(language.Language(), TLanguage::English);
    for (int row : {-1, 2}) {
        language.SetIndex(row);
        EXPECT_EQ(language.Index(), 0) << row;
    }
    language.SetIndex(0);
    EXPECT_EQ(changes.count(), 0);

    language.SetIndex(1);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(language.Index(), 1);
    EXPECT_EQ(&language.Categories(), &RussianCategories);
    EXPECT_EQ(&language.OptionLists(), &RussianOptionLists);
    EXPECT_EQ(ToStd(language.Text(Texts::CloseCaption)), "Закрыть");
    language.SetIndex(1);
    language.SetIndex(2);
    EXPECT_EQ(changes.count(), 1) << "the same language again is no change";

    language.SetLanguage(TLanguage::English);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(&language.Categories(), &EnglishCategories);
    EXPECT_EQ(ToStd(language.Text(Texts::CloseCaption)), "Close");
}

class TMainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TMessageBoxes::StartCapture();
        m_window = std::make_unique<TMainForm>(language);
        MainForm = m_window.get();
        MainForm->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(MainForm));
    }

    void TearDown() override
    {
        m_window.reset();
        MainForm = nullptr;
        TMessageBoxes::StopCapture();
        EXPECT_TRUE(test::VisibleTopLevels().empty());
    }

    std::vector<QString> Captions() const { return test::Captions(*MainForm); }
    static std::vector<QString> Expected(int row)
    {
        return test::ExpectedCaptions(row, test::TCaptionsOf::MainForm);
    }

    TInterfaceLanguage language;
    TMainForm *MainForm = nullptr;

private:
    std::unique_ptr<TMainForm> m_window;
};

TEST_F(TMainFormTest, LayoutAndKeyboardOrder)
{
    EXPECT_EQ(MainForm->size(), QSize(143, 216));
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
    EXPECT_EQ(MainForm->Button5->geometry(), QRect(8, 120, 129, 25)) << "Compare below Decode";
    EXPECT_EQ(MainForm->Button3->geometry(), QRect(8, 152, 129, 25));
    EXPECT_EQ(MainForm->Button4->geometry(), QRect(8, 184, 129, 25));
    EXPECT_EQ(MainForm->Lng->count(), 2);
    EXPECT_EQ(MainForm->Lng->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(MainForm->Lng->itemText(1), QStringLiteral("Русский"));
    EXPECT_FALSE(MainForm->Lng->isEditable());

    // Tab walks the list and the five buttons from top to bottom, and nothing else.
    std::vector<QWidget *> order{MainForm->focusWidget()};
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(QApplication::focusWidget());
    }
    const std::vector<QWidget *> expected{MainForm->Lng,     MainForm->Button1, MainForm->Button2,
                                          MainForm->Button5, MainForm->Button3, MainForm->Button4,
                                          MainForm->Lng};
    EXPECT_EQ(order, expected);
}

TEST_F(TMainFormTest, NoCaptionIsCutOffInEitherLanguage)
{
    for (int row : {1, 0}) {
        ChooseLanguageByKeys(*MainForm, row);
        for (QPushButton *button : {MainForm->Button1, MainForm->Button2, MainForm->Button5,
                                    MainForm->Button3, MainForm->Button4})
            EXPECT_TRUE(test::CaptionFits(*button));
        QLabel *label = MainForm->Label1;
        EXPECT_GE(label->width(), label->sizeHint().width()) << ToStd(label->text());
        EXPECT_LE(label->geometry().right(), MainForm->width());
        EXPECT_LE(label->geometry().bottom(), MainForm->Lng->geometry().top());
    }
}

TEST_F(TMainFormTest, ChoosingALanguageSetsTheInterfaceLanguage)
{
    const struct {
        const char *name;
        void (*choose)(TMainForm &, int);
    } ways[] = {{"arrow keys", ChooseLanguageByKeys}, {"mouse", ChooseLanguageByMouse}};
    QSignalSpy changes(&language, &TInterfaceLanguage::Changed);
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        way.choose(*MainForm, 1);
        EXPECT_EQ(language.Language(), TLanguage::Russian);
        EXPECT_EQ(&language.Categories(), &RussianCategories);
        EXPECT_EQ(&language.OptionLists(), &RussianOptionLists);
        EXPECT_EQ(Captions(), Expected(1));

        way.choose(*MainForm, 0);
        EXPECT_EQ(language.Language(), TLanguage::English);
        EXPECT_EQ(&language.Categories(), &EnglishCategories);
        EXPECT_EQ(Captions(), Expected(0));
    }
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(TMainFormTest, ALanguageSelectedFromCodeIsNotApplied)
{
    QSignalSpy activated(MainForm->Lng, &QComboBox::activated);
    MainForm->Lng->setCurrentIndex(1);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(language.Language(), TLanguage::English);
    EXPECT_EQ(Captions(), Expected(0));
    MainForm->Lng->setCurrentIndex(0);
}

// The window shows the language it is given from the start, and follows it however it is set.
TEST_F(TMainFormTest, CaptionsAndListFollowTheLanguage)
{
    EXPECT_EQ(Captions(), Expected(0));
    EXPECT_EQ(MainForm->Lng->currentIndex(), 0);
    language.SetIndex(1);
    EXPECT_EQ(Captions(), Expected(1));
    EXPECT_EQ(MainForm->Lng->currentIndex(), 1);

    const TMainForm russian(language);
    EXPECT_EQ(test::Captions(russian), Expected(1));
    EXPECT_EQ(russian.Lng->currentIndex(), 1);
    language.SetIndex(0);
    EXPECT_EQ(test::Captions(russian), Expected(0));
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
        ChooseLanguageByKeys(*MainForm, c.row);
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

TEST_F(TMainFormTest, GenerateDecodeAndCompareAskForTheirWindows)
{
    QSignalSpy generate(MainForm, &TMainForm::GenerateRequested);
    QSignalSpy decode(MainForm, &TMainForm::DecodeRequested);
    QSignalSpy compare(MainForm, &TMainForm::CompareRequested);
    QTest::mouseClick(MainForm->Button1, Qt::LeftButton);
    EXPECT_EQ(generate.count(), 1);
    EXPECT_EQ(decode.count(), 0);
    MainForm->Button2->setFocus();
    QTest::keyClick(MainForm->Button2, Qt::Key_Return);
    EXPECT_EQ(generate.count(), 1);
    EXPECT_EQ(decode.count(), 1);
    EXPECT_EQ(compare.count(), 0);
    QTest::mouseClick(MainForm->Button5, Qt::LeftButton);
    MainForm->Button5->setFocus();
    QTest::keyClick(MainForm->Button5, Qt::Key_Return);
    EXPECT_EQ(compare.count(), 2);
    EXPECT_EQ(generate.count() + decode.count(), 2);
    EXPECT_TRUE(MainForm->isVisible());
}

} // namespace
} // namespace qlv
