#include "decoder/decoder_window.h"

#include "app/globals.h"
#include "app/main_form.h"
#include "decoder/description.h"
#include "encoder/wizard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace qlv {

namespace {

// The client area the control positions are laid out in; controls keep their distances to the
// edges they are anchored to.
constexpr int DesignWidth = 513;
constexpr int DesignHeight = 361;

// Room kept at the bottom left, beside Close, for a button about as wide as this.
constexpr int BottomLeftButtonWidth = 130;
constexpr int ButtonGap = 8;

bool isReturn(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

template<typename Box>
Box *makeTextBox(QWidget *parent, const char *name)
{
    auto *box = new Box(parent);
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

    M1 = makeTextBox<TCodeInputBox>(this, "M1");
    M1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    M1->installEventFilter(this);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    M2 = makeTextBox<QPlainTextEdit>(this, "M2");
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

    updateMinimumSize();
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
    // A long text takes a while to describe and to show.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // Logical lines only: the result must not depend on where the box happens to wrap or how it
    // splits a long line for display.
    const std::string joined = JoinLines(M1->LogicalText().toStdString());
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
            M1->InsertLineBreak();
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

void TFDecode::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateMinimumSize();
}

void TFDecode::updateMinimumSize()
{
    // Below this the controls would overlap, or the output box would lose its line of text or its
    // scroll bar its arrows and slider. M1 keeps its height whatever the window's.
    const int frame = 2 * M2->frameWidth();
    const int margin = 2 * static_cast<int>(std::ceil(M2->document()->documentMargin()));
    const int oneLine = M2->fontMetrics().lineSpacing() + margin + frame;
    const int scrollBar = M2->verticalScrollBar()->sizeHint().height() + frame;
    const int outputHeight = std::max(oneLine, scrollBar);
    const int closeToRightEdge = DesignWidth - 424; // from the left of Close
    setMinimumSize(8 + BottomLeftButtonWidth + ButtonGap + closeToRightEdge,
                   DesignHeight - 265 + outputHeight);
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
