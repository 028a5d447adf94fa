#include "shell/main_form.h"

#include "catalogue/program_texts.h"
#include "shell/about_box.h"
#include "shell/interface_language.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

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

TMainForm::TMainForm(TInterfaceLanguage &language, QWidget *parent)
    : QDialog(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Compare adds a row below Decode to the four buttons' 184 pixels.
    setFixedSize(143, 216);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 8);

    Lng = new QComboBox(this);
    Lng->setObjectName(QStringLiteral("Lng"));
    Lng->setGeometry(8, 24, 129, 21);
    Lng->addItem(QStringLiteral("English"));
    Lng->addItem(QStringLiteral("Русский"));
    Label1->setBuddy(Lng);

    Button1 = MakeButton(this, "Button1", 56);
    Button2 = MakeButton(this, "Button2", 88);
    Button5 = MakeButton(this, "Button5", 120);
    Button3 = MakeButton(this, "Button3", 152);
    Button4 = MakeButton(this, "Button4", 184);

    setTabOrder(Lng, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, Button5);
    setTabOrder(Button5, Button3);
    setTabOrder(Button3, Button4);

    connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TMainForm::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TMainForm::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TMainForm::Button5Click);

    // The language's row is selected from code before the list reports selections: a choice the
    // user makes by mouse, arrow key, letter key or wheel raises activated, a selection from code
    // never does.
    Lng->setCurrentIndex(m_language.Index());
    connect(Lng, &QComboBox::activated, this, &TMainForm::LngChange);
    Lng->setFocus();

    ShowCaptions();
    connect(&m_language, &TInterfaceLanguage::Changed, this, [this] {
        Lng->setCurrentIndex(m_language.Index());
        ShowCaptions();
    });
}

void TMainForm::LngChange()
{
    m_language.SetIndex(Lng->currentIndex());
}

void TMainForm::ShowCaptions()
{
    const auto text = [this](const TBilingualText &t) { return m_language.Text(t); };
    setWindowTitle(text(Texts::MainTitle));
    Button1->setText(text(Texts::GenerateCaption));
    Button2->setText(text(Texts::DecodeCaption));
    Button3->setText(text(Texts::AboutCaption));
    Button4->setText(text(Texts::CloseCaption));
    Label1->setText(text(Texts::ChooseLanguageCaption));
    Label1->adjustSize();
    // Screen readers on Linux take the list's name from Label1, its buddy; elsewhere from this.
    Lng->setAccessibleName(text(Texts::ChooseLanguageCaption));
    Button5->setText(text(Texts::CompareCaption));
}

void TMainForm::Button1Click()
{
    emit GenerateRequested();
}

void TMainForm::Button2Click()
{
    emit DecodeRequested();
}

void TMainForm::Button5Click()
{
    emit CompareRequested();
}

void TMainForm::Button3Click()
{
    ShowAboutBox(m_language.Index());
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
