#pragma once
// The main window: the interface language list and the five buttons that open everything else.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace qlv {

class TInterfaceLanguage;

class TMainForm final : public QDialog {
    Q_OBJECT

public:
    // Shows language's captions, now and whenever it changes; its list selects language's row.
    explicit TMainForm(TInterfaceLanguage &language, QWidget *parent = nullptr);

    // The handler of the language list: sets the interface language to the selected row.
    void LngChange();

    void Button1Click(); // Generate: asks for the wizard from a clean start
    void Button2Click(); // Decode: asks for the decoder as it was left
    void Button5Click(); // Compare: asks for the compare window as it was left
    void Button3Click(); // About
    void Button4Click(); // Close: ends the program

    QLabel *Label1 = nullptr;
    QComboBox *Lng = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button5 = nullptr; // Compare, below Decode

signals:
    // Generate, Decode and Compare were pressed; the window that answers runs modally before these
    // return.
    void GenerateRequested();
    void DecodeRequested();
    void CompareRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ShowCaptions();

    TInterfaceLanguage &m_language;
};

} // namespace qlv
