#include "controls/message_box.h"

#include "catalogue/program_texts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <deque>
#include <exception>
#include <string_view>

namespace qlv {

namespace {

struct TCapture {
    bool active = false;
    std::vector<TShownMessage> shown;
    std::deque<std::optional<QString>> textAnswers;
    std::deque<bool> askAnswers;
};

TCapture &Capture()
{
    static TCapture instance;
    return instance;
}

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QMessageBox::Icon ToQt(TMessageIcon icon)
{
    switch (icon) {
    case TMessageIcon::Information:
        return QMessageBox::Information;
    case TMessageIcon::Exclamation:
        return QMessageBox::Warning;
    case TMessageIcon::Error:
        return QMessageBox::Critical;
    case TMessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void TMessageBoxes::Show(const QString &title, const QString &text, TMessageIcon icon)
{
    if (Capture().active) {
        Capture().shown.push_back({title, text, icon});
        return;
    }
    QMessageBox box(ToQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool TMessageBoxes::Ask(const QString &title, const QString &text, TMessageIcon icon,
                       TAskButtons buttons)
{
    const bool defaultAnswer = buttons == TAskButtons::OkCancel;
    if (Capture().active) {
        Capture().shown.push_back({title, text, icon});
        if (Capture().askAnswers.empty())
            return defaultAnswer;
        const bool answer = Capture().askAnswers.front();
        Capture().askAnswers.pop_front();
        return answer;
    }
    const bool okCancel = buttons == TAskButtons::OkCancel;
    const QMessageBox::StandardButton yes = okCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const QMessageBox::StandardButton no = okCancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(ToQt(icon), title, text, yes | no, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(okCancel ? yes : no);
    box.setEscapeButton(no);
    return box.exec() == yes;
}

std::optional<QString> TMessageBoxes::AskText(const QString &title, const QString &prompt,
                                             const QString &cancelText, const QString &initial)
{
    if (Capture().active) {
        Capture().shown.push_back({title, prompt, TMessageIcon::Information, initial});
        if (Capture().textAnswers.empty())
            return std::nullopt;
        auto answer = Capture().textAnswers.front();
        Capture().textAnswers.pop_front();
        return answer;
    }
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(cancelText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void TMessageBoxes::StartCapture()
{
    Capture() = TCapture{};
    Capture().active = true;
}

void TMessageBoxes::StopCapture()
{
    Capture() = TCapture{};
}

bool TMessageBoxes::IsCapturing()
{
    return Capture().active;
}

std::vector<TShownMessage> TMessageBoxes::TakeShown()
{
    return std::exchange(Capture().shown, {});
}

void TMessageBoxes::QueueTextAnswer(std::optional<QString> answer)
{
    Capture().textAnswers.push_back(std::move(answer));
}

void TMessageBoxes::QueueAskAnswer(bool answer)
{
    Capture().askAnswers.push_back(answer);
}

QString ApplicationTitle()
{
    return QStringLiteral("QLV Code 1.6");
}

QString MessageTitle(TLanguage language)
{
    return FromUtf8(Texts::MainTitle.In(language));
}

void ShowError(const QString &message)
{
    TMessageBoxes::Show(ApplicationTitle(), message, TMessageIcon::Error);
}

void ShowCurrentException(TLanguage language)
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(FromUtf8(Texts::UnexpectedErrorText.In(language)));
    }
}

} // namespace qlv
