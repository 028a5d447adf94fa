#include "shell/main_form.h"

#include "shell/about_box.h"
#include "shell/globals.h"
#include "shell/qt_translation.h"
#include "catalogue/program_texts.h"
#include "controls/zel_checkbox.h"
#include "decoder/decoder_window.h"
#include "wizard/wizard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace qlv {

namespace {

QPushButton *MakeButton(QWidget *parent, const char *name, int top)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(8, top, 129, 25);
    // A dialog would otherwise make the first of these buttons the default one, and Enter on the
    // language list would press it.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

TMainForm::TMainForm(QWidget *parent)
    : QDialog(parent)
{
    MainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(143, 184);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 8);

    Lng = new QComboBox(this);
    Lng->setObjectName(QStringLiteral("Lng"));
    Lng->setGeometry(8, 24, 129, 21);
    Lng->addItem(QStringLiteral("English"));
    Lng->addItem(QStringLiteral("Русский"));

    Button1 = MakeButton(this, "Button1", 56);
    Button2 = MakeButton(this, "Button2", 88);
    Button3 = MakeButton(this, "Button3", 120);
    Button4 = MakeButton(this, "Button4", 152);

    setTabOrder(Lng, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);

    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMainForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TMainForm::Button4Click);

    // Row 0 is selected from code before the list reports selections: a choice the user makes by
    // mouse, arrow key, letter key or wheel raises activated, a selection from code never does.
    Lng->setCurrentIndex(0);
    connect(Lng, &QComboBox::activated, this, &TMainForm::LngChange);
    Lng->setFocus();
}

TMainForm::~TMainForm()
{
    if (MainForm == this)
        MainForm = nullptr;
}

void TMainForm::LngChange()
{
    const std::optional<TLanguage> chosen = LanguageOfIndex(LanguageIndex());
    if (!chosen)
        return;
    const TLanguage language = *chosen;
    const auto text = [language](const TBilingualText &t) { return InterfaceText(t, language); };

    setWindowTitle(text(Texts::MainTitle));
    Button1->setText(text(Texts::GenerateCaption));
    Button2->setText(text(Texts::DecodeCaption));
    Button3->setText(text(Texts::AboutCaption));
    Button4->setText(text(Texts::CloseCaption));
    Label1->setText(text(Texts::ChooseLanguageCaption));
    Label1->adjustSize();

    FEncode->setWindowTitle(text(Texts::WizardTitle));
    FEncode->G2->setTitle(text(Texts::AnswerGroupTitle));
    FEncode->G3->setTitle(text(Texts::AdditionalGroupTitle));
    FEncode->G4->setTitle(text(Texts::GoToGroupTitle));
    FEncode->Money->setText(text(Texts::MoneyCaption));
    FEncode->Opt1->setText(text(Texts::UndecidedCaption));
    FEncode->Opt2->setText(text(Texts::NotParticipatingCaption));
    FEncode->Opt3->setText(text(Texts::PrivateCaption));
    FEncode->BClose->setText(text(Texts::CloseCaption));
    FEncode->BBack->setText(text(Texts::PreviousCaption));

    FDecode->setWindowTitle(text(Texts::DecodeCaption));
    FDecode->Button1->setText(text(Texts::DecodeCaption));
    FDecode->Button2->setText(text(Texts::CloseCaption));
    FDecode->Button3->setText(text(Texts::EditInWizardCaption));

    FEncode->Categories = &CategoriesOf(language);
    FEncode->OptionLists = &OptionListsOf(language);
    ApplyQtTranslation(language);
}

void TMainForm::Button1Click()
{
    FEncode->ClearAnswerRecords();
    FEncode->ShowCategory(0);
    FEncode->exec();
}

void TMainForm::Button2Click()
{
    FDecode->exec();
    // "Edit in wizard" closes the decoder with the answers of its code: a run starts with them.
    if (const std::optional<TAnswerRecords> records = FDecode->TakeEditRequest()) {
        FEncode->StartRun(*records);
        FEncode->exec();
    }
}

void TMainForm::Button3Click()
{
    ShowAboutBox(LanguageIndex());
}

void TMainForm::Button4Click()
{
    close();
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Escape) {
            Button4->click();
            return;
        }
        // No button is the default one, but Enter presses the button that has the focus.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
                button->click();
                return;
            }
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace qlv
