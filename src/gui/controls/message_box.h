#pragma once
// Message boxes and the input box of the program. Everything modal that asks the user goes through
// here, so that tests can answer it: while capture is on, Show records the message instead of
// opening a box, and AskText takes the next queued answer.

#include "catalogue/catalogue.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace qlv {

enum class TMessageIcon { Information, Exclamation, Error, Question };

// The buttons of a box that asks: OK and Cancel (OK the default), or Yes and No (No the default).
enum class TAskButtons { OkCancel, YesNo };

struct TShownMessage {
    QString Title;
    QString Text;
    TMessageIcon Icon;
    QString Input = {}; // what the input box's field held when it opened
};

class TMessageBoxes final {
public:
    // A modal box with one OK button.
    static void Show(const QString &title, const QString &text, TMessageIcon icon);

    // A modal box that asks; true for OK or Yes. Escape answers Cancel or No.
    static bool Ask(const QString &title, const QString &text, TMessageIcon icon,
                    TAskButtons buttons);

    // A modal input box with a text field holding initial (all of it selected), OK and a cancel
    // button captioned cancelText (the caller's language); none on Cancel.
    static std::optional<QString> AskText(const QString &title, const QString &prompt,
                                          const QString &cancelText, const QString &initial = {});

    // Test seam.
    static void StartCapture();
    static void StopCapture();
    static bool IsCapturing();
    static std::vector<TShownMessage> TakeShown();
    static void QueueTextAnswer(std::optional<QString> answer); // none answers Cancel
    static void QueueAskAnswer(bool answer); // Ask takes the default without one
};

// The program's name in the task bar and the title of its error boxes; the same in both languages.
QString ApplicationTitle();

// The title of the program's own boxes that are not about one window's page (what a code read into
// answers left out, the question before the wizard closes): the main window's title in language.
QString MessageTitle(TLanguage language);

// The error box: title ApplicationTitle(), the error icon, one OK button, the message.
void ShowError(const QString &message);

// Shows the exception that is being handled (call only inside a catch block); an exception that
// brings no message of its own is told of in language.
void ShowCurrentException(TLanguage language);

} // namespace qlv
