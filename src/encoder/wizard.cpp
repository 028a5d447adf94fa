#include "encoder/wizard.h"

#include "app/globals.h"
#include "controls/dialog_font.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "encoder/code_composition.h"
#include "encoder/future_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace qlv {

namespace {

// A text the wizard sets itself, in English and Russian (UTF-8).
struct TextPair {
    const char *English;
    const char *Russian;
};

constexpr TextPair HeadingPrefix{" Question #", " Вопрос №"};
constexpr TextPair NextCaption{"Next", "Далее"};
constexpr TextPair DoneCaption{"Done", "Готово"};
constexpr TextPair FutureCaption{"It will be different in the future",
                                 "А в будущем это будет по-другому..."};
constexpr TextPair FutureCaptionRealLife{"Working/learning as smth other than what I've trained for",
                                         "Переучиваюсь или работаю по другой профессии..."};
constexpr TextPair FutureCaptionAge{"Enter age as number", "Ввести точный возраст..."};
constexpr TextPair ErrorTitle{"Error", "Ошибка"};
constexpr TextPair UnansweredText{
    "You haven't answered question. To continue choose one of the answers.",
    "Вы не ответили на вопрос. Чтобы продолжить, вы должны выбрать один из вариантов."};
constexpr TextPair AgeTitle{"Input", "Ввод"};
constexpr TextPair AgePrompt{"Enter your age", "Ведите ваш возраст"};
constexpr TextPair CancelCaption{"Cancel", "Отмена"};
constexpr TextPair NotIntegerText{"String can't be converted into integer.",
                                  "Введенная строка не может быть преобразована к целому числу."};
constexpr TextPair NegativeAgeText{"Age can't be negative.", "Возраст не может быть отрицательным."};
constexpr TextPair FinishTitle{"Congratulations!", "Поздравления!"};
constexpr TextPair FinishText{
    "Thank you! Your QLV Code is copied into clipboard:",
    "Спасибо, что ответили на все вопросы! Ваш КЛВ Код скопирован в буфер обмена:"};

constexpr int OptRowHeight = 13;
constexpr QRect OptRect(312, 16, 265, 169);
constexpr QPoint P1Place(8, 16);
constexpr int LastCategory = CategoryCount - 1;

QString Tr(const TextPair &pair)
{
    return QString::fromUtf8(LanguageIndex() == 0 ? pair.English : pair.Russian);
}

QString FromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A catalogue text as a button or frame caption: an ampersand is shown, never taken as a shortcut.
QString AsCaption(std::string_view text)
{
    QString caption = FromView(text);
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

// Rows of the option list are 13 pixels high, whatever the style would make of them.
class FixedRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), OptRowHeight};
    }

    // A row too long for the list is shown shortened; its tooltip gives the whole text.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        if (IsShortened(option, index)) {
            QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }

    bool IsShortened(const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QStyleOptionViewItem row = option;
        initStyleOption(&row, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &row, widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        return row.fontMetrics.horizontalAdvance(row.text) > textRect.width() - 2 * margin;
    }
};

// The option list's rows are 13 pixels high; their check boxes are made to fit them.
class CheckListStyle final : public QProxyStyle {
public:
    explicit CheckListStyle(QObject *owner)
        : QProxyStyle(QStyleFactory::create(QApplication::style()->name()))
    {
        setParent(owner);
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            return OptRowHeight - 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The largest font, at most the window's, in which caption stands whole on button.
QFont FittingFont(const QPushButton *button, const QString &caption, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    const int room =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width()
        - 4;
    QFont fitted = font;
    while (fitted.pixelSize() > 8 && QFontMetrics(fitted).horizontalAdvance(caption) > room)
        fitted.setPixelSize(fitted.pixelSize() - 1);
    return fitted;
}

// The age query's conversion: a signed 32-bit decimal number, blanks around it ignored; none for
// anything else, an overflow included.
std::optional<std::int32_t> ParseAge(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype pos = 0;
    bool negative = false;
    if (pos < trimmed.size()
        && (trimmed[pos] == QLatin1Char('+') || trimmed[pos] == QLatin1Char('-'))) {
        negative = trimmed[pos] == QLatin1Char('-');
        ++pos;
    }
    if (pos == trimmed.size())
        return std::nullopt;
    constexpr std::int64_t limit = std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1;
    std::int64_t value = 0;
    for (; pos < trimmed.size(); ++pos) {
        const char16_t c = trimmed[pos].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
        if (value > limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    else if (value == limit)
        return std::nullopt;
    return std::int32_t(value);
}

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

TZelCheckBox *MakeBox(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *box = Named(new TZelCheckBox(parent), name);
    box->setGeometry(geometry);
    box->SetAlignment(taLeftJustify);
    return box;
}

QPushButton *MakeButton(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *button = Named(new QPushButton(parent), name);
    button->setGeometry(geometry);
    return button;
}

} // namespace

TFEncode::TFEncode(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FEncode"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DialogFont());
    setFixedSize(599, 439);
    setWindowTitle(QStringLiteral("Generate QLV Code"));

    // Created in tab order: within each parent the focus chain follows creation.
    G1 = Named(new QGroupBox(this), "G1");
    G1->setGeometry(8, 8, 585, 57);
    Question = Named(new QLabel(G1), "Question");
    Question->setGeometry(8, 13, 569, 39);
    Question->setTextFormat(Qt::PlainText);
    Question->setAlignment(Qt::AlignCenter);
    Question->setWordWrap(true);

    G2 = Named(new QGroupBox(QStringLiteral(" Answer "), this), "G2");
    G2->setGeometry(8, 72, 585, 249);
    Opt = Named(new QListWidget(G2), "Opt");
    Opt->setGeometry(OptRect);
    Opt->setItemDelegate(new FixedRowDelegate(Opt));
    Opt->setStyle(new CheckListStyle(Opt));
    Opt->setUniformItemSizes(true);
    Opt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Opt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Money = MakeBox(G2, "Money", QRect(312, 192, 265, 17));
    Money->setText(QStringLiteral("I make money off of it"));
    Future = MakeButton(G2, "Future", QRect(312, 216, 265, 25));
    P1 = Named(new QWidget(G2), "P1");
    P1->setGeometry(QRect(P1Place, QSize(297, 224)));
    for (int k = 0; k < LevelCount; ++k) {
        auto *button = new TZelCheckBox(P1);
        button->setObjectName(QStringLiteral("Ans%1").arg(k + 1));
        button->setGeometry(0, 32 * k, 297, 32);
        button->SetPushLike(true);
        button->SetMultiLine(true);
        button->SetAlignVert(avCenter);
        button->SetAlignHorz(ahCenter);
        Ans[k] = button;
    }

    G3 = Named(new QGroupBox(QStringLiteral(" Additional "), this), "G3");
    G3->setGeometry(8, 328, 305, 73);
    Opt1 = MakeBox(G3, "Opt1", QRect(8, 16, 289, 17));
    Opt1->setText(QStringLiteral("I haven't decided whether or not I fit into this category"));
    Opt2 = MakeBox(G3, "Opt2", QRect(8, 32, 289, 17));
    Opt2->setText(QStringLiteral("I don't want to participate in this category"));
    Opt3 = MakeBox(G3, "Opt3", QRect(8, 48, 289, 17));
    Opt3->setText(QStringLiteral("I want to keep the information personal"));

    G4 = Named(new QGroupBox(QStringLiteral(" Go to "), this), "G4");
    G4->setGeometry(320, 328, 273, 73);
    BClose = MakeButton(G4, "BClose", QRect(8, 24, 81, 33));
    BClose->setText(QStringLiteral("Close"));
    BBack = MakeButton(G4, "BBack", QRect(96, 24, 81, 33));
    BBack->setText(QStringLiteral("Previous"));
    BNext = MakeButton(G4, "BNext", QRect(184, 24, 81, 33));
    BNext->setText(QStringLiteral("Next"));
    BNext->setDefault(true);

    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setGeometry(8, 408, 585, 21);
    Edit1->setReadOnly(true);

    SetTabOrder();

    // The frames are laid out for a caption set into the frame line, with children 16 pixels
    // below the top edge inside it; Fusion puts the caption above a frame that starts lower. The
    // classic style draws these frames as the layout expects (everything else stays Fusion).
    if (QStyle *frameStyle = QStyleFactory::create(QStringLiteral("Windows"))) {
        frameStyle->setParent(this);
        for (QGroupBox *group : {G1, G2, G3, G4})
            group->setStyle(frameStyle);
    }

    for (TZelCheckBox *button : Ans) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { Ans1Click(button); });
    }
    connect(Opt, &QListWidget::itemChanged, this, &TFEncode::OptClickCheck);
    connect(Money, &QAbstractButton::clicked, this, &TFEncode::MoneyClick);
    for (TZelCheckBox *box : {Opt1, Opt2, Opt3}) {
        connect(box, &QAbstractButton::clicked, this, [this, box] { Opt1Click(box); });
    }
    connect(Future, &QAbstractButton::clicked, this, &TFEncode::FutureClick);
    connect(BClose, &QAbstractButton::clicked, this, &TFEncode::BCloseClick);
    connect(BBack, &QAbstractButton::clicked, this, &TFEncode::BBackClick);
    connect(BNext, &QAbstractButton::clicked, this, &TFEncode::BNextClick);

    // Key preview: Page Up and Page Down act wherever the focus is in this window.
    qApp->installEventFilter(this);
}

TFEncode::~TFEncode()
{
    // A future-value dialog still open holds P1 and Opt; it gives them back while G2 exists.
    delete m_futureDialog.data();
}

void TFEncode::SetTabOrder()
{
    QWidget *const chain[] = {Opt,   Money, Future, Ans[0], Ans[1], Ans[2], Ans[3],
                              Ans[4], Ans[5], Ans[6], Opt1,   Opt2,   Opt3,   BClose,
                              BBack, BNext, Edit1};
    for (std::size_t k = 1; k < std::size(chain); ++k)
        setTabOrder(chain[k - 1], chain[k]);
}

void TFEncode::ClearAnswerRecords()
{
    AnswerRecords = {};
}

void TFEncode::ShowCategory(int i)
{
    ++UpdateDepth;
    CurrentCategory = i;
    const TAnswerRecord &r = AnswerRecords[i];
    const TCategory &c = (*Categories)[i];

    G1->setTitle(Tr(HeadingPrefix) + QString::number(i + 1) + QStringLiteral(": ")
                 + AsCaption(c.Title) + QLatin1Char(' '));
    Question->setText(FromView(c.Question));

    for (int k = 0; k < LevelCount; ++k) {
        Ans[k]->setText(AsCaption(c.Answers[k]));
        Ans[k]->setVisible(!c.Answers[k].empty());
        Ans[k]->setChecked(r.Levels[k]);
    }

    {
        const QSignalBlocker blocker(Opt);
        Opt->clear();
        if (const std::optional<int> list = OptionListOf(i)) {
            const TOptionList &options = (*OptionLists)[*list];
            for (int k = 0; k < OptionCount(options); ++k) {
                auto *item = new QListWidgetItem(FromView(options[k].Text), Opt);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setCheckState(r.Options[k] ? Qt::Checked : Qt::Unchecked);
            }
        }
        Opt->setVisible(Opt->count() > 0);
        // A fresh list starts usable; the modifier below decides whether it stays so.
        Opt->setEnabled(true);
    }

    if (i == RealLifeCategory)
        Future->setText(Tr(FutureCaptionRealLife));
    else if (i == AgeCategory)
        Future->setText(Tr(FutureCaptionAge));
    else
        Future->setText(Tr(FutureCaption));
    // The occupation caption is wider than the button in the program's font.
    Future->setFont(FittingFont(Future, Future->text(), font()));

    Opt1->setChecked(false);
    Opt2->setChecked(false);
    Opt3->setChecked(false);
    Money->setChecked(r.Paid);
    switch (r.Modifier) {
    case mdUndecided:
        Opt1->setChecked(true);
        break;
    case mdNotParticipating:
        Opt2->setChecked(true);
        break;
    case mdPrivate:
        Opt3->setChecked(true);
        break;
    case mdNone:
        break;
    }

    SetAnswerControlsEnabled(r.Modifier == mdNone);

    BBack->setEnabled(i > 0);
    BNext->setText(Tr(i < LastCategory ? NextCaption : DoneCaption));

    ComposeCode();
    --UpdateDepth;
}

bool TFEncode::IsAnswered(int i) const
{
    const TAnswerRecord &r = AnswerRecords[i];
    if (r.Modifier != mdNone)
        return true;
    const auto any = [](const auto &flags) {
        return std::find(flags.begin(), flags.end(), true) != flags.end();
    };
    if (i == RealLifeCategory || i == LikesCategory)
        return any(r.Options);
    if (any(r.Levels))
        return true;
    return i == AgeCategory && r.Age != 0;
}

void TFEncode::SetAnswerControlsEnabled(bool e)
{
    for (TZelCheckBox *button : Ans) {
        if (button->isChecked() && !e) {
            button->setChecked(false);
            if (UpdateDepth == 0)
                Ans1Click(button);
        }
        button->setEnabled(e);
    }

    if (!Opt3->isChecked()) {
        if (!e) {
            const QSignalBlocker blocker(Opt);
            for (int k = 0; k < Opt->count(); ++k)
                Opt->item(k)->setCheckState(Qt::Unchecked);
        }
        Opt->setEnabled(e);
    }

    Future->setEnabled(e);

    Money->setEnabled(e);
    if (Money->isChecked() && !e) {
        Money->setChecked(false);
        MoneyClick();
    }

    const TModifier modifier = Current().Modifier;
    Opt1->setEnabled(modifier == mdNone || modifier == mdUndecided);
    Opt2->setEnabled(modifier == mdNone || modifier == mdNotParticipating);
    Opt3->setEnabled(modifier == mdNone || modifier == mdPrivate);
}

void TFEncode::ComposeCode()
{
    Edit1->setText(QString::fromStdString(
        qlv::ComposeCode(AnswerRecords, *Categories, *OptionLists, *LevelSymbols)));
}

bool TFEncode::AnswersBorrowed() const
{
    return P1->parentWidget() != G2;
}

void TFEncode::Ans1Click(TZelCheckBox *sender)
{
    if (UpdateDepth > 0)
        return;
    const auto found = std::find(Ans.begin(), Ans.end(), sender);
    if (found == Ans.end())
        return;
    const auto level = std::size_t(found - Ans.begin());
    TAnswerRecord &r = Current();
    (AnswersBorrowed() ? r.FutureLevels : r.Levels)[level] = sender->isChecked();
    r.Age = 0;
    ComposeCode();
}

void TFEncode::OptClickCheck(QListWidgetItem *item)
{
    const int row = item ? Opt->row(item) : -1;
    if (row < 0 || row >= OptionSlotCount)
        return;
    TAnswerRecord &r = Current();
    auto &flags = AnswersBorrowed() ? r.FutureOptions : r.Options;
    const bool checked = item->checkState() == Qt::Checked;

    if (CurrentCategory == RealLifeCategory || CurrentCategory == SexCategory) {
        int checkedRows = 0;
        for (int k = 0; k < Opt->count(); ++k)
            checkedRows += Opt->item(k)->checkState() == Qt::Checked;
        if (checkedRows > 1) {
            const QSignalBlocker blocker(Opt);
            for (int k = 0; k < OptionSlotCount; ++k) {
                if (k == row)
                    continue;
                if (k < Opt->count())
                    Opt->item(k)->setCheckState(Qt::Unchecked);
                flags[k] = false;
            }
        }
    }
    flags[row] = checked;
    ComposeCode();
}

void TFEncode::MoneyClick()
{
    Current().Paid = Money->isChecked();
    ComposeCode();
}

void TFEncode::Opt1Click(TZelCheckBox *sender)
{
    if (UpdateDepth > 0)
        return;
    TAnswerRecord &r = Current();
    const bool checked = sender->isChecked();
    if (checked && (sender == Opt1 || sender == Opt2) && CurrentCategory != RealLifeCategory
        && CurrentCategory != LikesCategory) {
        r.Paid = false;
        r.Levels = {};
        r.FutureLevels = {};
        r.Options = {};
        r.FutureOptions = {};
    }
    if (!checked)
        r.Modifier = mdNone;
    else if (sender == Opt1)
        r.Modifier = mdUndecided;
    else if (sender == Opt2)
        r.Modifier = mdNotParticipating;
    else
        r.Modifier = mdPrivate;

    SetAnswerControlsEnabled(!checked);
    // Dropping the modifier shows the options the record kept under it (RL and l keep them).
    if (!checked)
        SetOptionChecks(r.Options);
    ComposeCode();
}

void TFEncode::SetOptionChecks(const std::array<bool, OptionSlotCount> &flags)
{
    const QSignalBlocker blocker(Opt);
    for (int k = 0; k < Opt->count() && k < OptionSlotCount; ++k)
        Opt->item(k)->setCheckState(flags[std::size_t(k)] ? Qt::Checked : Qt::Unchecked);
}

void TFEncode::FutureClick()
{
    if (CurrentCategory == AgeCategory) {
        AskAge();
        return;
    }
    auto *dialog = new TFEncodeP(this);
    m_futureDialog = dialog;
    dialog->Prepare();
    dialog->exec(); // gives P1 and Opt back as it closes, then destroys itself
    ShowCategory(CurrentCategory);
}

void TFEncode::TakeBackAnswerControls()
{
    const bool moved = P1->parentWidget() != G2 || Opt->parentWidget() != G2;
    if (P1->parentWidget() != G2)
        P1->setParent(G2);
    P1->move(P1Place);
    TFEncodeP::SetEnabledDeep(P1, true);
    P1->show();
    if (Opt->parentWidget() != G2)
        Opt->setParent(G2);
    Opt->setGeometry(OptRect);
    TFEncodeP::SetEnabledDeep(Opt, true);
    Opt->show();
    if (moved)
        SetTabOrder();
}

void TFEncode::AskAge()
{
    const std::optional<QString> answer =
        MessageBoxes::AskText(Tr(AgeTitle), Tr(AgePrompt), Tr(CancelCaption));
    TAnswerRecord &r = Current();
    if (!answer) {
        r.Age = 0;
        ComposeCode();
        return;
    }
    r.Levels = {};
    for (TZelCheckBox *button : Ans) {
        if (button->isChecked()) {
            button->setChecked(false);
            Ans1Click(button);
        }
    }
    const std::optional<std::int32_t> age = ParseAge(*answer);
    if (!age) {
        MessageBoxes::Show(Tr(ErrorTitle), Tr(NotIntegerText), MessageIcon::Exclamation);
        r.Age = 0;
    } else if (*age < 0) {
        // "a-3" would read back as a level, so a negative age is refused.
        MessageBoxes::Show(Tr(ErrorTitle), Tr(NegativeAgeText), MessageIcon::Exclamation);
        r.Age = 0;
    } else {
        r.Age = *age;
    }
    ComposeCode();
}

void TFEncode::BBackClick()
{
    if (CurrentCategory > 0)
        ShowCategory(CurrentCategory - 1);
}

void TFEncode::BNextClick()
{
    if (!IsAnswered(CurrentCategory)) {
        MessageBoxes::Show(Tr(ErrorTitle), Tr(UnansweredText), MessageIcon::Information);
        return;
    }
    if (CurrentCategory < LastCategory)
        ShowCategory(CurrentCategory + 1);
    else
        Finish();
}

void TFEncode::Finish()
{
    const QString code = Edit1->text();
    MessageBoxes::Show(Tr(FinishTitle), Tr(FinishText) + QStringLiteral("\n\n") + code,
                       MessageIcon::Information);
    QGuiApplication::clipboard()->setText(Edit1->text());

    // A short pause with window events handled (the clipboard owner answers requests meanwhile);
    // the user's input waits, so no click can reach the wizard while it is closing.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QEventLoop pause;
    QTimer::singleShot(100, &pause, &QEventLoop::quit);
    pause.exec(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    accept();
}

void TFEncode::BCloseClick()
{
    close();
}

void TFEncode::FormKeyDown(int key)
{
    if (key == Qt::Key_PageUp)
        BBackClick();
    else if (key == Qt::Key_PageDown)
        BNextClick();
}

bool TFEncode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    // The key arrives at the focused control (or at the window when nothing in it has the focus);
    // when the control ignores it, it travels on to the control's parents, which are not asked.
    QWidget *focused = focusWidget();
    if (watched != (focused ? static_cast<QObject *>(focused) : this)
        || static_cast<QWidget *>(watched)->window() != this)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        FormKeyDown(key);
    return false; // the focused control still gets the key
}

void TFEncode::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BClose->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFEncode::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (QScreen *desktop = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(desktop->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace qlv
