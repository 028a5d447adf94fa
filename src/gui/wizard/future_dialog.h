#pragma once
// The future-value dialog: how the current page's answer will be different in the future. It
// borrows the wizard's answer panel (or its option list) while it is open.

#include "answers/answer_rules.h"

#include <QDialog>

class QGroupBox;
class QPushButton;

namespace qlv {

class TFEncode;
class TInterfaceLanguage;
class TZelCheckBox;

class TFEncodeP final : public QDialog {
    Q_OBJECT

public:
    // The dialog of wizard's page on screen, its texts in language; it destroys itself once
    // closed.
    TFEncodeP(TFEncode *wizard, TInterfaceLanguage &language);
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
    void ShowCaptions();

    TFEncode *m_wizard;
    TInterfaceLanguage &m_language;
};

} // namespace qlv
