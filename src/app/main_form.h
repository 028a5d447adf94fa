#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace qlv {

class TMainForm final : public QDialog {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);

    void LngChange();

    QLabel *Label1 = nullptr;
    QComboBox *Lng = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
};

} // namespace qlv
