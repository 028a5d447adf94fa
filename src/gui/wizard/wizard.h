#pragma once
// The question wizard: one page per category, the answer records, and the code string shown as it
// grows.

#include "catalogue/catalogue.h"
#include "answers/answer_record.h"
#include "answers/answer_rules.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace qlv {

class TZelCheckBox;
class TFEncodeP;

class TFEncode final : public QDialog {
    Q_OBJECT

public:
    explicit TFEncode(QWidget *parent = nullptr);
    ~TFEncode() override;

    // Catalogue references: LevelSymbols is set once at start-up, the other two by the language
    // switch. Nothing is copied. Until start-up sets them they refer to the English half.
    const TLevelSymbols *LevelSymbols = &qlv::LevelSymbols;
    const TCategories *Categories = &EnglishCategories;
    const TOptionLists *OptionLists = &EnglishOptionLists;

    TAnswerRecords AnswerRecords{};
    int CurrentCategory = 0;
    int UpdateDepth = 0;

    void ClearAnswerRecords();

    // A text read back into answers for a run, with what could not be carried over.
    struct TCodeAnswers {
        TAnswerRecords Records{};
        bool CarriedAnything = false;  // some item filled a record
        std::vector<QString> Notes;    // the first notes' messages
        std::size_t NoteCount = 0;     // all notes
    };
    static TCodeAnswers ReadCodeAnswers(const QString &text);

    // Where a code's answers go: into a new run from the decoder, or into the run on screen.
    enum class TCodeTarget { NewRun, CurrentRun };
    // Reads text into answers and asks the user what needs asking: the no-code message when no
    // item carried anything; the notes with "Open the wizard with the rest?" for a new run; for
    // the run on screen, the notes and, when it holds answers, whether to replace them. None when
    // nothing is to be taken.
    std::optional<TAnswerRecords> OfferCode(const QString &text, TCodeTarget target) const;

    // Starts a run with these records instead of zeroed ones: page 1 on screen.
    void StartRun(const TAnswerRecords &records);
    // Whether any record of the run holds anything.
    bool HasAnswers() const;
    // Ctrl+V in the wizard: the clipboard's code becomes the run's answers, page 1 on screen.
    void PasteCode();
    // Puts category i on screen: its texts, and its controls as the View of its record has them.
    void ShowCategory(int i);
    bool IsAnswered(int i) const;
    // Shows the page's answer controls (answer buttons, Opt, Money, Future, the modifier boxes)
    // checked, enabled and visible as view has them; the modifier decides which can be used.
    void SetAnswerControlsEnabled(const TPageView &view);
    void ComposeCode();

    // Handlers. The click handlers are what a user click runs; code that changes a check from code
    // calls them itself where a click is meant.
    void BNextClick();
    void BBackClick();
    void BCloseClick();
    void FormKeyDown(int key);
    void Ans1Click(TZelCheckBox *sender);
    void OptClickCheck(QListWidgetItem *item);
    void MoneyClick();
    void Opt1Click(TZelCheckBox *sender);
    void FutureClick();

    // True while the answer panel sits in the future-value dialog: the handlers then write the
    // record's future fields.
    bool AnswersBorrowed() const;
    // Puts P1 and Opt back into G2 at their places, enabled and visible, in their tab order.
    void TakeBackAnswerControls();

    // The View of the current record.
    TPageView CurrentView() const;
    // What a handler shows after the rules changed the record: the page's controls, or the
    // borrowed ones while the future-value dialog is open.
    void ShowAnswers();
    // The answer buttons' checks and enabled states (and visibility where asked for), and the
    // checks of Opt's rows, without raising their handlers.
    void ShowAnswerButtons(const std::array<TControlView, LevelCount> &answers,
                           bool withVisibility);
    void ShowOptionRows(const TListView &list);

    // Controls, named as in the window's layout (object names too).
    QGroupBox *G1 = nullptr;
    QLabel *Question = nullptr;
    QGroupBox *G2 = nullptr;
    QListWidget *Opt = nullptr;
    TZelCheckBox *Money = nullptr;
    QPushButton *Future = nullptr;
    QWidget *P1 = nullptr;
    std::array<TZelCheckBox *, LevelCount> Ans{}; // Ans1 ... Ans7
    QGroupBox *G3 = nullptr;
    TZelCheckBox *Opt1 = nullptr;
    TZelCheckBox *Opt2 = nullptr;
    TZelCheckBox *Opt3 = nullptr;
    QGroupBox *G4 = nullptr;
    QPushButton *BClose = nullptr;
    QPushButton *BBack = nullptr;
    QPushButton *BNext = nullptr;
    QLineEdit *Edit1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TAnswerRecord &Current() { return AnswerRecords[CurrentCategory]; }
    TAnswerTime AnswerTime() const;
    void SetTabOrder();
    void AskAge();
    void Finish();

    QPointer<TFEncodeP> m_futureDialog;
};

} // namespace qlv
