#include "encoder/wizard.h"

#include "controls/zel_checkbox.h"
#include "encoder/code_composition.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace qlv {

// Provisional window: the controls that the language switch labels, until the pages exist.
TFEncode::TFEncode(QWidget *parent)
    : QDialog(parent)
{
    G1 = new QGroupBox(this);
    Question = new QLabel(G1);
    G2 = new QGroupBox(this);
    Opt = new QListWidget(G2);
    Money = new TZelCheckBox(G2);
    Future = new QPushButton(G2);
    P1 = new QWidget(G2);
    for (auto &button : Ans)
        button = new TZelCheckBox(P1);
    G3 = new QGroupBox(this);
    Opt1 = new TZelCheckBox(G3);
    Opt2 = new TZelCheckBox(G3);
    Opt3 = new TZelCheckBox(G3);
    G4 = new QGroupBox(this);
    BClose = new QPushButton(G4);
    BBack = new QPushButton(G4);
    BNext = new QPushButton(G4);
    Edit1 = new QLineEdit(this);
}

void TFEncode::ClearAnswerRecords()
{
    AnswerRecords = {};
}

void TFEncode::ShowCategory(int i)
{
    CurrentCategory = i;
    ComposeCode();
}

bool TFEncode::IsAnswered(int) const
{
    return false;
}

void TFEncode::SetAnswerControlsEnabled(bool) {}

void TFEncode::ComposeCode()
{
    if (Categories && OptionLists && LevelSymbols)
        Edit1->setText(QString::fromStdString(
            qlv::ComposeCode(AnswerRecords, *Categories, *OptionLists, *LevelSymbols)));
}

} // namespace qlv
