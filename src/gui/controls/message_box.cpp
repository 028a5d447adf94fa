#include "controls/message_box.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <deque>
#include <exception>

namespace qlv {

namespace {

struct Capture {
    bool active = false;
    std::vector<ShownMessage> shown;
    std::deque<std::optional<QString>> textAnswers;
    std::deque<bool> askAnswers;
};

Capture &capture()
{
    static Capture instance;
    return instance;
}

QMessageBox::Icon toQt(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

} // namespace

void MessageBoxes::Show(const QString &title, const QString &text, MessageIcon icon)
{
    if (capture().active) {
        capture().shown.push_back({title, text, icon});
        return;
    }
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool MessageBoxes::Ask(const QString &title, const QString &text, MessageIcon icon,
                       AskButtons buttons)
{
    const bool defaultAnswer = buttons == AskButtons::OkCancel;
    if (capture().active) {
        capture().shown.push_back({title, text, icon});
        if (capture().askAnswers.empty())
            return defaultAnswer;
        const bool answer = capture().askAnswers.front();
        capture().askAnswers.pop_front();
        return answer;
    }
    const bool okCancel = buttons == AskButtons::OkCancel;
    const QMessageBox::StandardButton yes = okCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const QMessageBox::StandardButton no = okCancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(toQt(icon), title, text, yes | no, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(okCancel ? yes : no);
    box.setEscapeButton(no);
    return box.exec() == yes;
}

std::optional<QString> MessageBoxes::AskText(const QString &title, const QString &prompt,
                                             const QString &cancelText)
{
    if (capture().active) {
        capture().shown.push_back({title, prompt, MessageIcon::Information});
        if (capture().textAnswers.empty())
            return std::nullopt;
        auto answer = capture().textAnswers.front();
        capture().textAnswers.pop_front();
        return answer;
    }
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(cancelText);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void MessageBoxes::StartCapture()
{
    capture() = Capture{};
    capture().active = true;
}

void MessageBoxes::StopCapture()
{
    capture() = Capture{};
}

bool MessageBoxes::IsCapturing()
{
    return capture().active;
}

std::vector<ShownMessage> MessageBoxes::TakeShown()
{
    return std::exchange(capture().shown, {});
}

void MessageBoxes::QueueTextAnswer(std::optional<QString> answer)
{
    capture().textAnswers.push_back(std::move(answer));
}

void MessageBoxes::QueueAskAnswer(bool answer)
{
    capture().askAnswers.push_back(answer);
}

QString ApplicationTitle()
{
    return QStringLiteral("QLV Code 1.6");
}

void ShowError(const QString &message)
{
    MessageBoxes::Show(ApplicationTitle(), message, MessageIcon::Error);
}

void ShowCurrentException()
{
    try {
        throw;
    } catch (const std::exception &error) {
        ShowError(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowError(QStringLiteral("An unexpected error has occurred."));
    }
}

} // namespace qlv
