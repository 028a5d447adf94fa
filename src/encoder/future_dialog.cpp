#include "encoder/future_dialog.h"

namespace qlv {

TFEncodeP::TFEncodeP(QWidget *parent)
    : QDialog(parent)
{
}

} // namespace qlv
