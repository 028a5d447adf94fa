#include "wizard/wizard.h"

#include "answers/answer_rules.h"
#include "answers/code_composition.h"
#include "answers/edit_question.h"
#include "catalogue/program_texts.h"
#include "controls/dialog_font.h"
#include "controls/edit_offer.h"
#include "controls/fitting_font.h"
#include "controls/message_box.h"
#include "controls/zel_checkbox.h"
#include "wizard/future_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>

#include <optional>
#include <string_view>

namespace qlv {

namespace {

constexpr int OptRowHeight = 13;
constexpr QRect OptRect(312, 16, 265, 169);
constexpr QPoint P1Place(8, 16);
constexpr int LastCategory = CategoryCount - 1;

// The client area the page's controls are laid out in; the page list and Done stand at its left,
// and the window grows by their width and a gap.
constexpr QSize PageArea(599, 439);
constexpr int Gap = 8;
// Done, at the bottom of the page list, ends level with Edit1.
constexpr int DoneHeight = 33;
constexpr int DoneBottom = 429;
constexpr QSize MarkSize(12, 12);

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
class TFixedRowDelegate final : public QStyledItemDelegate {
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
class TCheckListStyle final : public QProxyStyle {
public:
    explicit TCheckListStyle(QObject *owner)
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

// The largest font, at most the window's, in which button's caption stands whole on one line and
// keeps the style's button margin on both sides, as the answer buttons' captions do.
QFont CaptionFontFor(const QPushButton *button, const QFont &font)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = button->rect();
    const QStyle *style = button->style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
    const QSize room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button)
                           .adjusted(margin, 0, -margin, 0)
                           .size();
    return FittingFont(font, button->text(), room, Qt::TextSingleLine | Qt::TextShowMnemonic);
}

// Raises a counter for as long as it lives.
class TDepthGuard final {
public:
    explicit TDepthGuard(int &depth)
        : m_depth(depth)
    {
        ++m_depth;
    }
    ~TDepthGuard() { --m_depth; }
    TDepthGuard(const TDepthGuard &) = delete;
    TDepthGuard &operator=(const TDepthGuard &) = delete;

private:
    int &m_depth;
};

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

// A row of the page list: "1. " and the category's title.
QString PageTitle(int category, TLanguage language)
{
    return QString::number(category + 1) + QStringLiteral(". ")
           + FromView(CategoriesOf(language)[std::size_t(category)].Title);
}

// The page list's rows hold whether their page is answered as a check state, which a screen reader
// reads out (as checked or not, since the rows are checkable); on screen the tick shows it, and no
// check box is drawn. Only the answers check a row, never a click or the space bar on it.
class TTickedRowDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool editorEvent(QEvent *, QAbstractItemModel *, const QStyleOptionViewItem &,
                     const QModelIndex &) override
    {
        return false;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::HasCheckIndicator;
    }
};

// A tick in colour, for the page list's answered rows.
QPixmap TickPixmap(const QColor &colour, qreal devicePixelRatio)
{
    QPixmap pixmap(MarkSize * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.8);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    const qreal w = MarkSize.width();
    const qreal h = MarkSize.height();
    QPainterPath tick;
    tick.moveTo(0.15 * w, 0.55 * h);
    tick.lineTo(0.42 * w, 0.82 * h);
    tick.lineTo(0.88 * w, 0.2 * h);
    painter.drawPath(tick);
    return pixmap;
}

// Keeps the focus where it was across a change of the page's controls. When the change disabled
// or hid the control that had it, the toolkit would pass it on along the tab chain (to Close,
// where the next Return closes the wizard); it goes to fallback instead.
class TFocusKeeper final {
public:
    TFocusKeeper(QWidget *window, QWidget *fallback)
        : m_window(window)
        , m_fallback(fallback)
        , m_before(window->focusWidget())
    {
    }
    ~TFocusKeeper()
    {
        if (!m_before || m_window->focusWidget() == m_before)
            return;
        const bool canKeep = m_before->window() == m_window && m_before->isEnabled()
                             && m_before->isVisibleTo(m_window);
        (canKeep ? m_before.data() : m_fallback)->setFocus();
    }
    TFocusKeeper(const TFocusKeeper &) = delete;
    TFocusKeeper &operator=(const TFocusKeeper &) = delete;

private:
    QWidget *m_window;
    QWidget *m_fallback;
    QPointer<QWidget> m_before;
};

} // namespace

TFEncode::TFEncode(TInterfaceLanguage &language, QWidget *parent)
    : QDialog(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("FEncode"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(DialogFont());

    // Created in tab order: within each parent the focus chain follows creation.
    PageList = Named(new QListWidget(this), "PageList");
    PageList->setSelectionMode(QAbstractItemView::SingleSelection);
    PageList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PageList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PageList->setUniformItemSizes(true);
    PageList->setIconSize(MarkSize);
    PageList->setItemDelegate(new TTickedRowDelegate(PageList));
    for (int i = 0; i < CategoryCount; ++i)
        new QListWidgetItem(PageList);
    MakeMarkIcons();
    ShowPageMarks(); // before the rows are measured: the mark takes room in each

    G1 = Named(new QGroupBox(this), "G1");
    G1->setGeometry(8, 8, 585, 57);
    Question = Named(new QLabel(G1), "Question");
    Question->setGeometry(8, 13, 569, 39);
    Question->setTextFormat(Qt::PlainText);
    Question->setAlignment(Qt::AlignCenter);
    Question->setWordWrap(true);

    G2 = Named(new QGroupBox(this), "G2");
    G2->setGeometry(8, 72, 585, 249);
    Opt = Named(new QListWidget(G2), "Opt");
    Opt->setGeometry(OptRect);
    Opt->setItemDelegate(new TFixedRowDelegate(Opt));
    Opt->setStyle(new TCheckListStyle(Opt));
    Opt->setUniformItemSizes(true);
    Opt->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Opt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Money = MakeBox(G2, "Money", QRect(312, 192, 265, 17));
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

    G3 = Named(new QGroupBox(this), "G3");
    G3->setGeometry(8, 328, 305, 73);
    Opt1 = MakeBox(G3, "Opt1", QRect(8, 16, 289, 17));
    Opt2 = MakeBox(G3, "Opt2", QRect(8, 32, 289, 17));
    Opt3 = MakeBox(G3, "Opt3", QRect(8, 48, 289, 17));

    G4 = Named(new QGroupBox(this), "G4");
    G4->setGeometry(320, 328, 273, 73);
    BClose = MakeButton(G4, "BClose", QRect(8, 24, 81, 33));
    BBack = MakeButton(G4, "BBack", QRect(96, 24, 81, 33));
    BNext = MakeButton(G4, "BNext", QRect(184, 24, 81, 33));
    BNext->setText(Text(Texts::NextCaption));
    BNext->setDefault(true);

    Edit1 = Named(new QLineEdit(this), "Edit1");
    Edit1->setGeometry(8, 408, 585, 21);
    Edit1->setReadOnly(true);

    BDone = Named(new QPushButton(this), "BDone");

    // The page list and Done at the left; everything else keeps its place beside them.
    const int listWidth = PageListWidth();
    const int shift = listWidth + Gap; // G1 and the rest move from x = 8 to beside the list
    for (QWidget *control : {static_cast<QWidget *>(G1), static_cast<QWidget *>(G2),
                             static_cast<QWidget *>(G3), static_cast<QWidget *>(G4),
                             static_cast<QWidget *>(Edit1)})
        control->move(control->pos() + QPoint(shift, 0));
    BDone->setGeometry(Gap, DoneBottom - DoneHeight, listWidth, DoneHeight);
    PageList->setGeometry(Gap, Gap, listWidth, BDone->y() - 2 * Gap);
    setFixedSize(PageArea.width() + shift, PageArea.height());

    SetTabOrder();
    ShowCaptions();
    connect(&m_language, &TInterfaceLanguage::Changed, this, &TFEncode::ShowCaptions);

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
    connect(BDone, &QAbstractButton::clicked, this, &TFEncode::BDoneClick);
    connect(PageList, &QListWidget::currentRowChanged, this, &TFEncode::PageListChange);
    connect(this, &QDialog::finished, this, [this](int result) {
        if (result == Accepted)
            emit RunFinished(Edit1->text());
        else
            emit RunClosed();
    });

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
    QWidget *const chain[] = {PageList, Opt,    Money,  Future, Ans[0], Ans[1], Ans[2],
                              Ans[3],   Ans[4], Ans[5], Ans[6], Opt1,   Opt2,   Opt3,
                              BClose,   BBack,  BNext,  BDone,  Edit1};
    for (std::size_t k = 1; k < std::size(chain); ++k)
        setTabOrder(chain[k - 1], chain[k]);
}

QString TFEncode::Text(const TBilingualText &text) const
{
    return m_language.Text(text);
}

void TFEncode::ShowCaptions()
{
    setWindowTitle(Text(Texts::WizardTitle));
    G2->setTitle(Text(Texts::AnswerGroupTitle));
    G3->setTitle(Text(Texts::AdditionalGroupTitle));
    G4->setTitle(Text(Texts::GoToGroupTitle));
    Money->setText(Text(Texts::MoneyCaption));
    Opt1->setText(Text(Texts::UndecidedCaption));
    Opt2->setText(Text(Texts::NotParticipatingCaption));
    Opt3->setText(Text(Texts::PrivateCaption));
    BClose->setText(Text(Texts::CloseCaption));
    BBack->setText(Text(Texts::PreviousCaption));
    BDone->setText(Text(Texts::DoneCaption));
    BDone->setToolTip(Text(Texts::DoneTip));
    PageList->setAccessibleName(Text(Texts::PageListName));
    Opt->setAccessibleName(Text(Texts::OptionListName));
    Edit1->setAccessibleName(Text(Texts::ResultName));
    ShowPageTitles(m_language.Language());
    ShowPageMarks();
}

int TFEncode::PageListWidth()
{
    // The rows' own measure of their text and mark, with the style's margins, in either language.
    int rows = 0;
    for (const TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        ShowPageTitles(language);
        rows = std::max(rows, PageList->sizeHintForColumn(0));
    }
    // The list shows all its rows at once; should they not fit its height, the scroll bar takes
    // room beside them.
    int height = 0;
    for (int i = 0; i < PageList->count(); ++i)
        height += PageList->sizeHintForRow(i);
    const int frames = 2 * PageList->frameWidth();
    const int listHeight = DoneBottom - DoneHeight - 2 * Gap;
    const int scrollBar =
        height + frames > listHeight ? PageList->verticalScrollBar()->sizeHint().width() : 0;
    return rows + frames + scrollBar;
}

void TFEncode::ShowPageTitles(TLanguage language)
{
    for (int i = 0; i < PageList->count(); ++i)
        PageList->item(i)->setText(PageTitle(i, language));
}

void TFEncode::MakeMarkIcons()
{
    const QPalette colours = PageList->palette();
    const qreal ratio = devicePixelRatioF();
    m_answeredIcon = QIcon();
    m_answeredIcon.addPixmap(TickPixmap(colours.color(QPalette::Text), ratio), QIcon::Normal);
    m_answeredIcon.addPixmap(TickPixmap(colours.color(QPalette::HighlightedText), ratio),
                             QIcon::Selected);
    // Unanswered rows get an empty mark of the same size, so that all titles line up.
    QPixmap empty(MarkSize * ratio);
    empty.setDevicePixelRatio(ratio);
    empty.fill(Qt::transparent);
    m_unansweredIcon = QIcon(empty);
}

void TFEncode::ShowPageMarks()
{
    for (int i = 0; i < PageList->count(); ++i) {
        QListWidgetItem *row = PageList->item(i);
        const bool answered = IsAnswered(i);
        row->setIcon(answered ? m_answeredIcon : m_unansweredIcon);
        row->setCheckState(answered ? Qt::Checked : Qt::Unchecked);
        row->setData(Qt::AccessibleDescriptionRole,
                     answered ? Text(Texts::AnsweredPageText) : QString());
    }
}

void TFEncode::RecordsChanged()
{
    ComposeCode();
    ShowPageMarks();
}

std::optional<QString> TFEncode::Run(const TAnswerRecords &records, int page)
{
    StartRun(records, page);
    if (exec() != Accepted)
        return std::nullopt;
    return Edit1->text();
}

void TFEncode::StartRun(const TAnswerRecords &records, int page)
{
    m_runStart = records;
    ShowRecords(records, page);
    BNext->setFocus();
}

void TFEncode::ShowRecords(const TAnswerRecords &records, int page)
{
    AnswerRecords = records;
    ShowCategory(page);
}

bool TFEncode::HasChanges() const
{
    return AnswerRecords != m_runStart;
}

bool TFEncode::HasAnswers() const
{
    return std::any_of(AnswerRecords.begin(), AnswerRecords.end(),
                       [](const TAnswerRecord &r) { return r != TAnswerRecord{}; });
}

void TFEncode::PasteCode()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QString text = clipboard ? clipboard->text() : QString();
    if (text.isEmpty())
        return;
    // The run goes on with the code's answers: closing it later asks, as after any change.
    if (const std::optional<TAnswerRecords> records = OfferCodeAnswers(
            text, TEditTarget::CurrentRun, HasAnswers(), m_language.Language()))
        ShowRecords(*records, 0);
}

void TFEncode::SetFutureDialogAnchor(QWidget *window)
{
    m_futureDialogAnchor = window;
}

QWidget *TFEncode::FutureDialogAnchor()
{
    return m_futureDialogAnchor ? m_futureDialogAnchor.data() : this;
}

void TFEncode::ClearAnswerRecords()
{
    AnswerRecords = {};
}

void TFEncode::ShowCategory(int i)
{
    const TFocusKeeper focus(this, BNext);
    const TDepthGuard filling(UpdateDepth);
    CurrentCategory = i;
    {
        // Selected from code: no choice of the user's.
        const QSignalBlocker blocker(PageList);
        PageList->setCurrentRow(i);
    }
    const TCategory &c = Categories()[i];

    G1->setTitle(Text(Texts::HeadingPrefix) + QString::number(i + 1) + QStringLiteral(": ")
                 + AsCaption(c.Title) + QLatin1Char(' '));
    Question->setText(FromView(c.Question));

    for (int k = 0; k < LevelCount; ++k)
        Ans[k]->setText(AsCaption(c.Answers[k]));

    {
        const QSignalBlocker blocker(Opt);
        Opt->clear();
        if (const std::optional<int> list = OptionListOf(i)) {
            const TOptionList &options = OptionLists()[*list];
            for (int k = 0; k < OptionCount(options); ++k) {
                auto *item = new QListWidgetItem(FromView(options[k].Text), Opt);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            }
        }
    }

    if (i == RealLifeCategory)
        Future->setText(Text(Texts::FutureCaptionRealLife));
    else if (FutureAsksAge(i))
        Future->setText(Text(Texts::FutureCaptionAge));
    else
        Future->setText(Text(Texts::FutureCaption));
    // The occupation caption is wider than the button in the program's font.
    Future->setFont(CaptionFontFor(Future, font()));

    EnterPage(Current());
    SetAnswerControlsEnabled(CurrentView());

    BBack->setEnabled(i > 0);
    BNext->setText(Text(i < LastCategory ? Texts::NextCaption : Texts::DoneCaption));
    Edit1->setToolTip(Text(Texts::ResultTip));

    RecordsChanged();
}

bool TFEncode::IsAnswered(int i) const
{
    return qlv::IsAnswered(i, AnswerRecords[i]);
}

TPageView TFEncode::CurrentView() const
{
    return View(CurrentCategory, AnswerRecords[CurrentCategory], Categories(), OptionLists());
}

void TFEncode::SetAnswerControlsEnabled(const TPageView &view)
{
    ShowAnswerButtons(view.Answers, true);
    ShowOptionRows(view.List);
    Opt->setVisible(view.List.Visible);
    Opt->setEnabled(view.List.Enabled);
    Future->setEnabled(view.Future.Enabled);
    Money->setChecked(view.Money.Checked);
    Money->setEnabled(view.Money.Enabled);
    TZelCheckBox *const boxes[] = {Opt1, Opt2, Opt3};
    for (std::size_t k = 0; k < std::size(boxes); ++k) {
        boxes[k]->setChecked(view.Modifiers[k].Checked);
        boxes[k]->setEnabled(view.Modifiers[k].Enabled);
    }
}

void TFEncode::ShowAnswerButtons(const std::array<TControlView, LevelCount> &answers,
                                 bool withVisibility)
{
    for (int k = 0; k < LevelCount; ++k) {
        Ans[k]->setChecked(answers[k].Checked);
        Ans[k]->setEnabled(answers[k].Enabled);
        if (withVisibility)
            Ans[k]->setVisible(answers[k].Visible);
    }
}

void TFEncode::ShowOptionRows(const TListView &list)
{
    const QSignalBlocker blocker(Opt);
    for (int k = 0; k < Opt->count() && k < OptionSlotCount; ++k)
        Opt->item(k)->setCheckState(list.Checked[std::size_t(k)] ? Qt::Checked : Qt::Unchecked);
}

void TFEncode::ShowAnswers()
{
    const TFocusKeeper focus(this, BNext);
    const TPageView view = CurrentView();
    if (AnswersBorrowed() && m_futureDialog)
        m_futureDialog->ShowView(view.FutureDialog);
    else
        SetAnswerControlsEnabled(view);
}

void TFEncode::ComposeCode()
{
    Edit1->setText(QString::fromStdString(
        qlv::ComposeCode(AnswerRecords, Categories(), OptionLists(), LevelSymbols())));
}

bool TFEncode::AnswersBorrowed() const
{
    return P1->parentWidget() != G2;
}

TAnswerTime TFEncode::AnswerTime() const
{
    return AnswersBorrowed() ? TAnswerTime::Future : TAnswerTime::Present;
}

void TFEncode::Ans1Click(TZelCheckBox *sender)
{
    if (UpdateDepth > 0)
        return;
    const auto found = std::find(Ans.begin(), Ans.end(), sender);
    if (found == Ans.end())
        return;
    CheckLevel(Current(), int(found - Ans.begin()), sender->isChecked(), AnswerTime());
    ShowAnswers();
    RecordsChanged();
}

void TFEncode::OptClickCheck(QListWidgetItem *item)
{
    const int row = item ? Opt->row(item) : -1;
    if (row < 0 || row >= OptionSlotCount)
        return;
    CheckOption(CurrentCategory, Current(), row, item->checkState() == Qt::Checked, OptionLists(),
                AnswerTime());
    ShowAnswers();
    RecordsChanged();
}

void TFEncode::MoneyClick()
{
    SetPaid(Current(), Money->isChecked());
    ShowAnswers();
    RecordsChanged();
}

void TFEncode::Opt1Click(TZelCheckBox *sender)
{
    if (UpdateDepth > 0)
        return;
    const TModifier box = sender == Opt1 ? mdUndecided
                          : sender == Opt2 ? mdNotParticipating
                                           : mdPrivate;
    CheckModifier(CurrentCategory, Current(), box, sender->isChecked());
    ShowAnswers();
    RecordsChanged();
}

void TFEncode::FutureClick()
{
    if (FutureAsksAge(CurrentCategory)) {
        AskAge();
        return;
    }
    auto *dialog = new TFEncodeP(this, m_language);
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
    const std::optional<QString> answer = TMessageBoxes::AskText(
        Text(Texts::AgeTitle), Text(Texts::AgePrompt), Text(Texts::CancelCaption),
        QString::fromStdString(AgeBoxText(Current())));
    if (!answer)
        return; // the record stays as it was, the age given before too
    const TAgeEntry entry = EnterAge(Current(), answer->toStdString());
    ShowAnswers();
    if (entry == TAgeEntry::NotAnInteger)
        TMessageBoxes::Show(Text(Texts::ErrorTitle), Text(Texts::NotIntegerText),
                           TMessageIcon::Exclamation);
    else if (entry == TAgeEntry::Negative)
        TMessageBoxes::Show(Text(Texts::ErrorTitle), Text(Texts::NegativeAgeText),
                           TMessageIcon::Exclamation);
    RecordsChanged();
}

void TFEncode::BBackClick()
{
    if (CurrentCategory > 0)
        ShowCategory(CurrentCategory - 1);
}

void TFEncode::BNextClick()
{
    // Pages can be left unanswered by jumping, so the last page's Next checks them all.
    if (CurrentCategory == LastCategory) {
        BDoneClick();
        return;
    }
    if (!IsAnswered(CurrentCategory)) {
        TMessageBoxes::Show(Text(Texts::ErrorTitle), Text(Texts::UnansweredText),
                           TMessageIcon::Information);
        return;
    }
    ShowCategory(CurrentCategory + 1);
}

void TFEncode::BDoneClick()
{
    if (const std::optional<int> unanswered = FirstUnansweredPage(AnswerRecords)) {
        TMessageBoxes::Show(Text(Texts::ErrorTitle), Text(Texts::UnansweredText),
                           TMessageIcon::Information);
        ShowCategory(*unanswered);
        return;
    }
    Finish();
}

void TFEncode::PageListChange(int row)
{
    // Jumping is free: the page left stays as it is, answered or not.
    if (row >= 0 && row < CategoryCount && row != CurrentCategory)
        ShowCategory(row);
}

void TFEncode::Finish()
{
    const QString code = Edit1->text();
    TMessageBoxes::Show(Text(Texts::FinishTitle),
                       Text(Texts::FinishText) + QStringLiteral("\n\n") + code,
                       TMessageIcon::Information);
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

void TFEncode::closeEvent(QCloseEvent *event)
{
    // Close, Escape and the title bar's close box all come here.
    if (isVisible() && HasChanges()
        && !TMessageBoxes::Ask(MessageTitle(m_language.Language()), Text(Texts::CloseRunText),
                               TMessageIcon::Question, TAskButtons::YesNo)) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFEncode::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (PageList
        && (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)) {
        MakeMarkIcons(); // the tick in the new colours
        ShowPageMarks();
    }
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
    const auto *keyEvent = static_cast<QKeyEvent *>(event);
    if (keyEvent->matches(QKeySequence::Paste)) {
        // Wherever the focus is in the wizard (Edit1, which is read-only, included).
        PasteCode();
        return true;
    }
    const int key = keyEvent->key();
    const Qt::KeyboardModifiers modifiers = keyEvent->modifiers() & ~Qt::KeypadModifier;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::ControlModifier) {
        BDone->click();
        return true;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        FormKeyDown(key);
        // The list would move its row by a page as well: a second jump.
        if (watched == PageList)
            return true;
    }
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
