#include "decoder/decoder_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

namespace qlv {

TFDecode::TFDecode(QWidget *parent)
    : QDialog(parent)
{
    M1 = new QPlainTextEdit(this);
    Button1 = new QPushButton(this);
    M2 = new QPlainTextEdit(this);
    Button2 = new QPushButton(this);
}

} // namespace qlv
