#pragma once
// The question wizard: one page per category, the answer records, and the code string shown as it
// grows.

#include "catalogue/catalogue.h"
#include "encoder/answer_record.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace qlv {

class TZelCheckBox;

class TFEncode final : public QDialog {
    Q_OBJECT

public:
    explicit TFEncode(QWidget *parent = nullptr);

    // Catalogue references: LevelSymbols is set once at start-up, the other two by the language
    // switch. Nothing is copied.
    const TLevelSymbols *LevelSymbols = nullptr;
    const TCategories *Categories = nullptr;
    const TOptionLists *OptionLists = nullptr;

    TAnswerRecords AnswerRecords{};
    int CurrentCategory = 0;
    int UpdateDepth = 0;

    void ClearAnswerRecords();
    void ShowCategory(int i);
    bool IsAnswered(int i) const;
    void SetAnswerControlsEnabled(bool e);
    void ComposeCode();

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
};

} // namespace qlv
