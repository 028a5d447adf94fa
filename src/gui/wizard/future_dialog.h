#pragma once
// The future-value dialog: how the current page's answer will be different in the future. It
// borrows the wizard's answer panel (or its option list) while it is open.

#include "answers/answer_rules.h"

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace qlv {

class TFEncode;
class TZelCheckBox;

class TFEncodeP final : public QDialog {
    Q_OBJECT

public:
    // Sets FEncodeP to the new dialog; the dialog destroys itself once closed.
    explicit TFEncodeP(TFEncode *wizard);
    ~TFEncodeP() override;

    // Takes the wizard's P1 and Opt in and shows the current record's future values; the dialog is
    // then ready to be shown modally.
    void Prepare();

    void ChkClick();
    void BCloseClick();

    // Shows the switch and the borrowed controls as view has them.
    void ShowView(const TFutureDialogView &view);

    // Sets the enabled state of control and, first, of every control it holds.
    static void SetEnabledDeep(QWidget *control, bool e);

    QGroupBox *G1 = nullptr;
    TZelCheckBox *Chk = nullptr;
    QPushButton *BClose = nullptr;

public slots:
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    TFEncode *m_wizard;
};

} // namespace qlv
