#include "app/main_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace qlv {

TMainForm::TMainForm(QWidget *parent)
    : QDialog(parent)
{
    Label1 = new QLabel(this);
    Lng = new QComboBox(this);
    Button1 = new QPushButton(this);
    Button2 = new QPushButton(this);
    Button3 = new QPushButton(this);
    Button4 = new QPushButton(this);
}

void TMainForm::LngChange() {}

} // namespace qlv
