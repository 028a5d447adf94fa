#pragma once
// The question wizard: one page per category, the answer records, and the code string shown as it
// grows.

#include "answers/answer_record.h"
#include "answers/answer_rules.h"
#include "catalogue/catalogue.h"
#include "shell/interface_language.h"

#include <QDialog>
#include <QIcon>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>

class QCloseEvent;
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
    // Reads the catalogue and its texts in language's half, and shows language's captions, now
    // and whenever it changes.
    explicit TFEncode(TInterfaceLanguage &language, QWidget *parent = nullptr);
    ~TFEncode() override;

    // What the wizard reads of the catalogue: the level symbols, and the categories and option
    // lists of the interface language's half. Nothing is copied.
    const TLevelSymbols &LevelSymbols() const { return qlv::LevelSymbols; }
    const TCategories &Categories() const { return m_language.Categories(); }
    const TOptionLists &OptionLists() const { return m_language.OptionLists(); }

    TAnswerRecords AnswerRecords{};
    int CurrentCategory = 0;
    int UpdateDepth = 0;

    void ClearAnswerRecords();

    // A run: these records instead of zeroed ones, page on screen, the wizard shown modally until
    // the run ends (RunFinished or RunClosed). The code of its finish, none when it was closed.
    std::optional<QString> Run(const TAnswerRecords &records, int page);
    // Starts a run with these records on the window as it is: page on screen, the focus on Next.
    void StartRun(const TAnswerRecords &records, int page = 0);
    // Whether any record of the run holds anything.
    bool HasAnswers() const;
    // Whether the run's answers differ from those it started with: closing it then asks first.
    bool HasChanges() const;
    // Ctrl+V in the wizard: the clipboard's code becomes the run's answers, page 1 on screen.
    void PasteCode();
    // The window the future-value dialog is centred over (the main window); the wizard itself
    // while there is none.
    void SetFutureDialogAnchor(QWidget *window);
    QWidget *FutureDialogAnchor();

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
    // Done: finishes the run from any page, or shows the first page that is not answered.
    void BDoneClick();
    // A row of the page list chosen by the user: its page on screen.
    void PageListChange(int row);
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

    // Controls, named as in the window's layout (object names too). The page list and Done stand
    // at the left of the others.
    QListWidget *PageList = nullptr;
    QPushButton *BDone = nullptr;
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

signals:
    // A run ended: with its code on the clipboard after the last page, or closed.
    void RunFinished(const QString &code);
    void RunClosed();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TAnswerRecord &Current() { return AnswerRecords[CurrentCategory]; }
    TAnswerTime AnswerTime() const;
    void SetTabOrder();
    // The page list's width: its longest row in either language.
    int PageListWidth();
    void ShowPageTitles(TLanguage language);
    // Each row of the page list marked when its page is answered.
    void ShowPageMarks();
    void MakeMarkIcons();
    // What a handler does once it has changed a record: the code and the page list show it.
    void RecordsChanged();
    // These records on screen, page page shown.
    void ShowRecords(const TAnswerRecords &records, int page);
    // A fixed text in the interface language.
    QString Text(const TBilingualText &text) const;
    void ShowCaptions();
    void AskAge();
    void Finish();

    TInterfaceLanguage &m_language;
    TAnswerRecords m_runStart{}; // the answers the run started with
    QIcon m_answeredIcon;
    QIcon m_unansweredIcon;
    QPointer<QWidget> m_futureDialogAnchor;
    QPointer<TFEncodeP> m_futureDialog;
};

} // namespace qlv
