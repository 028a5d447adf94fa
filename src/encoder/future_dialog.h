#pragma once

#include <QDialog>

namespace qlv {

class TFEncodeP final : public QDialog {
    Q_OBJECT

public:
    explicit TFEncodeP(QWidget *parent = nullptr);
};

} // namespace qlv
