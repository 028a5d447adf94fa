#pragma once

#include <QCheckBox>

namespace qlv {

class TZelCheckBox final : public QCheckBox {
    Q_OBJECT

public:
    explicit TZelCheckBox(QWidget *parent = nullptr);
};

} // namespace qlv
