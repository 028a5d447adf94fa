#include "controls/zel_checkbox.h"

namespace qlv {

TZelCheckBox::TZelCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
}

} // namespace qlv
