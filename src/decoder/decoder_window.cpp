#include "decoder/decoder_window.h"

#include "app/globals.h"
#include "app/main_form.h"
#include "decoder/description.h"
#include "encoder/wizard.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qlv {

namespace {

// The client area the control positions are laid out in; controls keep their distances to the
// edges they are anchored to.
constexpr int DesignWidth = 513;
constexpr int DesignHeight = 361;

bool isReturn(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

QPlainTextEdit *makeTextBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A code item has no spaces, so a long one must still wrap inside the box.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab stops every eight average characters, as in a standard edit control: the indented lines
    // of the description begin with one tab, which should not push them a fifth of the box in.
    box->setTabStopDistance(8 * box->fontMetrics().averageCharWidth());
    return box;
}

// The text of the box as the user typed or pasted it: one line per paragraph. Unlike
// toPlainText(), no-break spaces stay what they are.
QString typedText(const QPlainTextEdit *box)
{
    QString text = box->document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

} // namespace

TFDecode::TFDecode(QWidget *parent)
    : QDialog(parent)
{
    if (!MainForm || !FEncode)
        throw std::logic_error("The decoder window needs the main window and the wizard.");
    FDecode = this;

    setObjectName(QStringLiteral("FDecode"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    M1 = makeTextBox(this, "M1");
    M1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    M1->installEventFilter(this);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    M2 = makeTextBox(this, "M2");
    M2->setReadOnly(true);
    M2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    M2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    M2->installEventFilter(this);

    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));

    setTabOrder(M1, Button1);
    setTabOrder(Button1, M2);
    setTabOrder(M2, Button2);

    connect(Button1, &QPushButton::clicked, this, &TFDecode::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFDecode::Button2Click);

    resize(DesignWidth, DesignHeight);
    placeControls(); // a hidden window gets its first resize event only when shown
    M1->setFocus();

    MainForm->LngChange();
    FEncode->LevelSymbols = &qlv::LevelSymbols;
}

TFDecode::~TFDecode()
{
    if (FDecode == this)
        FDecode = nullptr;
}

void TFDecode::Button2Click()
{
    close();
}

void TFDecode::Button1Click()
{
    // Logical lines only: the result must not depend on where the box happens to wrap.
    const std::string joined = JoinLines(typedText(M1).toStdString());
    std::string description;
    CodeDescriber describer(*FEncode->Categories, *FEncode->OptionLists, CurrentLanguage());
    // The description stops at the window's limit and says so in its last line.
    describer.SetLimit(DescriptionLimit);
    describer.Describe(joined, description);
    if (!description.empty() && description.back() == '\n')
        description.pop_back();
    // One assignment: the box is laid out and painted once, whatever the length of the output.
    M2->setPlainText(QString::fromStdString(description));
}

bool TFDecode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == M1 && isReturn(key) && !(key->modifiers() & Qt::ControlModifier)) {
            Button1->click();
            return true;
        }
        if (watched == M1 && isReturn(key)) {
            // Ctrl+Return is the way to break a line by hand.
            M1->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // The output box keeps these keys: Return presses nothing, Escape does not close.
        if (watched == M2 && (isReturn(key) || key->key() == Qt::Key_Escape))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFDecode::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFDecode::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    placeControls();
}

void TFDecode::placeControls()
{
    const int w = width();
    const int h = height();
    M1->setGeometry(8, 8, std::max(0, w - (DesignWidth - 409)), 33);
    Button1->setGeometry(w - (DesignWidth - 424), 8, 81, 33);
    M2->setGeometry(8, 48, std::max(0, w - (DesignWidth - 497)),
                    std::max(0, h - (DesignHeight - 265)));
    Button2->setGeometry(w - (DesignWidth - 424), h - (DesignHeight - 320), 81, 33);
}

} // namespace qlv
