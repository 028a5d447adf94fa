#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qlv {

class TFDecode final : public QDialog {
    Q_OBJECT

public:
    explicit TFDecode(QWidget *parent = nullptr);

    QPlainTextEdit *M1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *M2 = nullptr;
    QPushButton *Button2 = nullptr;
};

} // namespace qlv
