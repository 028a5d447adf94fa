#pragma once
// The decoder window: a code string in, its description out, in the current interface language.

#include "decoder/code_input_box.h"
#include "decoder/description.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace qlv {

class TFDecode final : public QDialog {
    Q_OBJECT

public:
    // Sets FDecode to the new window as its construction starts, and ends by applying the interface
    // language (MainForm->LngChange) and giving the wizard its level symbols; so MainForm and
    // FEncode must exist.
    explicit TFDecode(QWidget *parent = nullptr);
    ~TFDecode() override;

    TCodeInputBox *M1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPlainTextEdit *M2 = nullptr;
    QPushButton *Button2 = nullptr;

    // Where a decode stops, so that a huge paste neither freezes the window nor exhausts memory.
    TDescriptionLimit DescriptionLimit = WindowDescriptionLimit;

    void Button2Click(); // closes the window; both boxes keep their text
    void Button1Click(); // decodes M1 into M2

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeControls();
    void updateMinimumSize();
};

} // namespace qlv
