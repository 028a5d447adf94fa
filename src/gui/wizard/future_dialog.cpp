#include "wizard/future_dialog.h"

#include "catalogue/program_texts.h"
#include "controls/dialog_font.h"
#include "controls/zel_checkbox.h"
#include "shell/interface_language.h"
#include "wizard/wizard.h"

#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>

namespace qlv {

TFEncodeP::TFEncodeP(TFEncode *wizard, TInterfaceLanguage &language)
    : QDialog(wizard)
    , m_wizard(wizard)
    , m_language(language)
{
    setObjectName(QStringLiteral("FEncodeP"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DialogFont());
    setFixedSize(327, 319);
    setWindowTitle(QStringLiteral("FEncodeP"));

    G1 = new QGroupBox(this);
    G1->setObjectName(QStringLiteral("G1"));
    G1->setGeometry(8, 16, 313, 257);
    // The same classic frame as the wizard's, whose top edge the switch stands on.
    if (QStyle *frameStyle = QStyleFactory::create(QStringLiteral("Windows"))) {
        frameStyle->setParent(this);
        G1->setStyle(frameStyle);
    }

    // Created after G1, so that it stands over G1's top edge where a caption would be.
    Chk = new TZelCheckBox(this);
    Chk->setObjectName(QStringLiteral("Chk"));
    Chk->setGeometry(16, 8, 297, 25);
    Chk->SetPushLike(true);
    Chk->SetAlignVert(avCenter);
    Chk->SetAlignHorz(ahCenter);

    BClose = new QPushButton(this);
    BClose->setObjectName(QStringLiteral("BClose"));
    BClose->setGeometry(240, 280, 81, 33);
    BClose->setDefault(true);

    connect(Chk, &QAbstractButton::clicked, this, &TFEncodeP::ChkClick);
    connect(BClose, &QAbstractButton::clicked, this, &TFEncodeP::BCloseClick);
    ShowCaptions();
    connect(&m_language, &TInterfaceLanguage::Changed, this, &TFEncodeP::ShowCaptions);
}

void TFEncodeP::ShowCaptions()
{
    BClose->setText(m_language.Text(Texts::FutureDialogCloseCaption));
}

TFEncodeP::~TFEncodeP()
{
    // Closing gives the borrowed controls back; this covers a dialog destroyed without closing.
    if (isAncestorOf(m_wizard->P1) || isAncestorOf(m_wizard->Opt))
        m_wizard->TakeBackAnswerControls();
}

void TFEncodeP::Prepare()
{
    TFEncode &w = *m_wizard;

    w.P1->setParent(G1);
    w.P1->move(8, 24);
    w.P1->show();
    w.Opt->setParent(G1);
    w.Opt->setGeometry(8, 24, 297, 225);
    w.Opt->show();
    setTabOrder(w.Opt, w.Ans[0]);
    for (int k = 1; k < LevelCount; ++k)
        setTabOrder(w.Ans[k - 1], w.Ans[k]);
    setTabOrder(w.Ans[LevelCount - 1], Chk);
    setTabOrder(Chk, BClose);

    OpenFutureDialog(w.AnswerRecords[w.CurrentCategory]);
    const TFutureDialogView view = w.CurrentView().FutureDialog;
    ShowView(view);
    // On RL only the occupation list shows; on every other page only the answer buttons, with
    // the captions and visibility of the page.
    w.P1->setVisible(!view.ShowsList);
    w.Opt->setVisible(view.List.Visible);

    Chk->setText(w.Future->text());
}

void TFEncodeP::ShowView(const TFutureDialogView &view)
{
    Chk->setChecked(view.Switch.Checked);
    m_wizard->ShowAnswerButtons(view.Answers, false);
    m_wizard->ShowOptionRows(view.List);
    m_wizard->Opt->setEnabled(view.List.Enabled);
}

void TFEncodeP::ChkClick()
{
    SetFutureOn(m_wizard->AnswerRecords[m_wizard->CurrentCategory], Chk->isChecked());
    m_wizard->ShowAnswers();
}

void TFEncodeP::BCloseClick()
{
    close();
}

void TFEncodeP::SetEnabledDeep(QWidget *control, bool e)
{
    // A list's viewport and scroll bars are parts of the list, not controls it holds.
    if (!qobject_cast<QAbstractScrollArea *>(control)) {
        const auto children = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            if (!child->isWindow())
                SetEnabledDeep(child, e);
        }
    }
    control->setEnabled(e);
}

void TFEncodeP::done(int result)
{
    m_wizard->TakeBackAnswerControls();
    QDialog::done(result);
}

void TFEncodeP::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFEncodeP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred over the main window (over the wizard when there is none).
    const QWidget *anchor = m_wizard->FutureDialogAnchor();
    QRect frame = frameGeometry();
    frame.moveCenter(anchor->frameGeometry().center());
    move(frame.topLeft());
}

} // namespace qlv
