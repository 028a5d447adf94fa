#pragma once
// The main window: the interface language list and the four buttons that open everything else.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace qlv {

class TMainForm final : public QDialog {
    Q_OBJECT

public:
    // Sets MainForm to the new window as its construction starts.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Applies the selected interface language: the fixed captions of all three windows, the
    // wizard's catalogue references and Qt's own texts. Needs MainForm, FEncode and FDecode to exist.
    void LngChange();

    void Button1Click(); // Generate: the wizard from a clean start
    void Button2Click(); // Decode: the decoder as it was left
    void Button3Click(); // About
    void Button4Click(); // Close: ends the program

    QLabel *Label1 = nullptr;
    QComboBox *Lng = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace qlv
