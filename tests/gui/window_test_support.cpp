#include "window_test_support.h"

#include "compare/compare_window.h"
#include "controls/zel_checkbox.h"
#include "decoder/decoder_window.h"
#include "shell/main_form.h"
#include "wizard/wizard.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace qlv::test {

void WhenModal(std::function<void(QWidget *)> fn, int timeoutMs, QWidget *expected)
{
    auto *timer = new QTimer(qApp);
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && (!expected || modal == expected)) {
            timer->stop();
            timer->deleteLater();
            fn(modal);
        } else if (elapsed->hasExpired(timeoutMs)) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start(10);
}

TNoModalExpected::TNoModalExpected()
    : m_watch(new QTimer(qApp))
{
    auto *timer = static_cast<QTimer *>(m_watch);
    QObject::connect(timer, &QTimer::timeout, qApp, [] {
        if (auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "a modal window opened: " << ToStd(modal->windowTitle());
            modal->reject();
        }
    });
    timer->start(10);
}

TNoModalExpected::~TNoModalExpected()
{
    delete m_watch;
}

std::vector<QString> Captions(const TMainForm &window)
{
    return {
        window.windowTitle(),
        window.Button1->text(),
        window.Button2->text(),
        window.Button3->text(),
        window.Button4->text(),
        window.Label1->text(),
        window.Button5->text(),
    };
}

std::vector<QString> Captions(const TFEncode &window)
{
    return {
        window.windowTitle(),
        window.G2->title(),
        window.G3->title(),
        window.G4->title(),
        window.Money->text(),
        window.Opt1->text(),
        window.Opt2->text(),
        window.Opt3->text(),
        window.BClose->text(),
        window.BBack->text(),
    };
}

std::vector<QString> Captions(const TFDecode &window)
{
    return {
        window.windowTitle(),
        window.Button1->text(),
        window.Button2->text(),
        window.Button3->text(),
    };
}

std::vector<QString> Captions(const TFCompare &window)
{
    return {
        window.windowTitle(),
        window.Label1->text(),
        window.Label2->text(),
        window.Button1->text(),
        window.Button2->text(),
    };
}

std::vector<QString> ExpectedCaptions(int languageIndex, TCaptionsOf window)
{
    static const std::vector<QString> english{
        QStringLiteral("QLV Code 1.6"),
        QStringLiteral("Generate"),
        QStringLiteral("Decode"),
        QStringLiteral("About"),
        QStringLiteral("Close"),
        QStringLiteral("Choose language"),
        QStringLiteral("Compare"),
        QStringLiteral("Generate QLV Code"),
        QStringLiteral(" Answer "),
        QStringLiteral(" Additional "),
        QStringLiteral(" Go to "),
        QStringLiteral("I make money off of it"),
        QStringLiteral("I haven't decided whether or not I fit into this category"),
        QStringLiteral("I don't want to participate in this category"),
        QStringLiteral("I want to keep the information personal"),
        QStringLiteral("Close"),
        QStringLiteral("Previous"),
        QStringLiteral("Decode"),
        QStringLiteral("Decode"),
        QStringLiteral("Close"),
        QStringLiteral("Edit in wizard"),
        QStringLiteral("Compare"),
        QStringLiteral("First code"),
        QStringLiteral("Second code"),
        QStringLiteral("Compare"),
        QStringLiteral("Close"),
    };
    static const std::vector<QString> russian{
        QStringLiteral("QLV Код 1.6"),
        QStringLiteral("Создать код"),
        QStringLiteral("Декодировать"),
        QStringLiteral("О программе"),
        QStringLiteral("Закрыть"),
        QStringLiteral("Выберите язык"),
        QStringLiteral("Сравнить"),
        QStringLiteral("Создание КЛВ-кода"),
        QStringLiteral(" Ответ "),
        QStringLiteral(" Дополнительно "),
        QStringLiteral(" Переход "),
        QStringLiteral("На этом я делаю деньги"),
        QStringLiteral("Не знаю, еще не решил(а)"),
        QStringLiteral("В этом вопросе я не участвую, мне это безразлично"),
        QStringLiteral("Я хочу сохранить информацию об этом в секрете"),
        QStringLiteral("Закрыть"),
        QStringLiteral("Назад"),
        QStringLiteral("Декодировать"),
        QStringLiteral("Декодировать"),
        QStringLiteral("Закрыть"),
        QStringLiteral("Изменить в мастере"),
        QStringLiteral("Сравнение"),
        QStringLiteral("Первый код"),
        QStringLiteral("Второй код"),
        QStringLiteral("Сравнить"),
        QStringLiteral("Закрыть"),
    };
    const std::vector<QString> &all = languageIndex == 0 ? english : russian;
    switch (window) {
    case TCaptionsOf::MainForm:
        return {all.begin(), all.begin() + 7};
    case TCaptionsOf::Wizard:
        return {all.begin() + 7, all.begin() + 17};
    case TCaptionsOf::Decoder:
        return {all.begin() + 17, all.begin() + 21};
    case TCaptionsOf::Compare:
        return {all.begin() + 21, all.end()};
    case TCaptionsOf::All:
        break;
    }
    return all;
}

void ChooseLanguageByKeys(TMainForm &window, int row)
{
    QComboBox *list = window.Lng;
    while (list->currentIndex() < row)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > row)
        QTest::keyClick(list, Qt::Key_Up);
}

void ChooseLanguageByMouse(TMainForm &window, int row)
{
    QComboBox *list = window.Lng;
    list->showPopup();
    QAbstractItemView *view = list->view();
    const QRect rowRect = view->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowRect.center());
    // The popup closes with a short animation; let it finish so the next test starts clean.
    QTRY_VERIFY(!view->isVisible());
}

std::vector<std::string> VisibleTopLevels()
{
    std::vector<std::string> names;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            const QString name = widget->objectName().isEmpty()
                                     ? QString::fromLatin1(widget->metaObject()->className())
                                     : widget->objectName();
            names.push_back(ToStd(name));
        }
    }
    return names;
}

testing::AssertionResult CaptionFits(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.rect = button.rect();
    const QRect room =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const int width = button.fontMetrics().horizontalAdvance(button.text());
    if (width <= room.width())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << '"' << ToStd(button.text()) << "\" is " << width
                                       << " pixels wide in a room of " << room.width();
}

std::string ToStd(const QString &text)
{
    return text.toStdString();
}

} // namespace qlv::test
