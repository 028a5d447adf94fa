#include "decoder/decoder_window.h"

#include "answers/code_extent.h"
#include "answers/edit_question.h"
#include "catalogue/program_texts.h"
#include "controls/colour_contrast.h"
#include "controls/edit_offer.h"
#include "description/description.h"
#include "shell/interface_language.h"

#include <QApplication>
#include <QColor>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QKeySequence>
#include <QPalette>
#include <QShortcut>
#include <QTextBlock>
#include <QToolTip>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace qlv {

namespace {

// The client area the control positions are laid out in; controls keep their distances to the
// edges they are anchored to.
constexpr int DesignWidth = 513;
constexpr int DesignHeight = 361;

// Edit in wizard, at the bottom left: at least this wide, and wide enough for its caption in
// either language.
constexpr int BottomLeftButtonWidth = 130;
constexpr int ButtonGap = 8;

// Between the notice above M2 and M2.
constexpr int NoticeGap = 4;

bool IsEditShortcut(const QKeyEvent *event)
{
    return event->key() == Qt::Key_E
           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

template<typename Box>
Box *MakeTextBox(QWidget *parent, const char *name)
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

QColor UnderlineColor(const QPalette &palette)
{
    // A deep red on light boxes, a light one on dark boxes.
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor deep(0xC0, 0x00, 0x00);
    const QColor light(0xFF, 0x6B, 0x6B);
    return ContrastRatio(deep, base) >= ContrastRatio(light, base) ? deep : light;
}

QColor LinkHighlightColor(const QPalette &palette)
{
    // The selection colour, faint, so that the text and a real selection still show through.
    QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    highlight.setAlpha(72);
    return highlight;
}

TFDecode::TFDecode(TInterfaceLanguage &language, QWidget *parent)
    : QDialog(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("FDecode"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    M1 = MakeTextBox<TCodeInputBox>(this, "M1");
    M1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    M1->installEventFilter(this);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    LongTextNotice = new QLabel(this);
    LongTextNotice->setObjectName(QStringLiteral("LongTextNotice"));
    LongTextNotice->setTextFormat(Qt::PlainText);
    LongTextNotice->setWordWrap(true);
    LongTextNotice->setForegroundRole(QPalette::PlaceholderText);
    LongTextNotice->hide();

    M2 = MakeTextBox<TDescriptionBox>(this, "M2");
    M2->setReadOnly(true);
    M2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    M2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    M2->installEventFilter(this);

    Button3 = new QPushButton(this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);

    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));

    setTabOrder(M1, Button1);
    setTabOrder(Button1, M2);
    setTabOrder(M2, Button3);
    setTabOrder(Button3, Button2);

    connect(Button1, &QPushButton::clicked, this, &TFDecode::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFDecode::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TFDecode::Button3Click);
    // Ctrl+E anywhere in the window; the boxes, which may take the key for themselves, pass it on
    // in eventFilter.
    auto *edit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    connect(edit, &QShortcut::activated, Button3, &QPushButton::click);

    // The linking of the boxes.
    M1->viewport()->installEventFilter(this);
    M2->viewport()->installEventFilter(this);
    connect(M1, &QPlainTextEdit::cursorPositionChanged, this, &TFDecode::M1CursorMoved);
    connect(M2, &QPlainTextEdit::cursorPositionChanged, this, &TFDecode::M2CursorMoved);
    connect(M1->document(), &QTextDocument::contentsChange, this,
            [this](int, int removed, int added) {
                if (removed != 0 || added != 0)
                    M1Changed();
            });

    // Decoding as the fan types: one pause after the last change. A precise timer, so that the
    // pause is never shorter than it says.
    m_decodePause.setSingleShot(true);
    m_decodePause.setTimerType(Qt::PreciseTimer);
    m_decodePause.setInterval(DefaultDecodePause);
    connect(&m_decodePause, &QTimer::timeout, this, &TFDecode::DecodeAfterPause);

    UpdateMinimumSize();
    resize(DesignWidth, DesignHeight);
    PlaceControls(); // a hidden window gets its first resize event only when shown
    M1->setFocus();

    ShowCaptions();
    connect(&m_language, &TInterfaceLanguage::Changed, this, &TFDecode::ShowCaptions);
}

void TFDecode::ShowCaptions()
{
    setWindowTitle(m_language.Text(Texts::DecodeCaption));
    Button1->setText(m_language.Text(Texts::DecodeCaption));
    Button2->setText(m_language.Text(Texts::CloseCaption));
    Button3->setText(m_language.Text(Texts::EditInWizardCaption));
    Button3->setToolTip(m_language.Text(Texts::EditInWizardTip));
    LongTextNotice->setText(m_language.Text(Texts::LongTextNotice));
    M1->setAccessibleName(m_language.Text(Texts::DecoderInputName));
    M2->setAccessibleName(m_language.Text(Texts::DescriptionName));
    if (!LongTextNotice->isHidden()) {
        UpdateMinimumSize();
        PlaceControls();
    }
}

void TFDecode::Button2Click()
{
    close();
}

void TFDecode::Button1Click()
{
    m_decodePause.stop();
    // A long text takes a while to describe and to show.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    Decode(M1->LogicalText().toStdString());
}

std::chrono::milliseconds TFDecode::DecodePause() const
{
    return m_decodePause.intervalAsDuration();
}

void TFDecode::SetDecodePause(std::chrono::milliseconds pause)
{
    m_decodePause.setInterval(pause);
}

void TFDecode::M1Changed()
{
    ClearLinks(); // they describe the text of the last decode
    // Each UTF-16 unit of the blocks is at least one byte of UTF-8, so a text this long is too long
    // for certain; it is found without reading the text, at the speed of a key.
    const QTextDocument *doc = M1->document();
    if (std::size_t(doc->characterCount() - doc->blockCount()) > LiveDecodeLimit) {
        m_decodePause.stop();
        ShowLongTextNotice(true);
        return;
    }
    m_decodePause.start(); // again, if it was running
}

void TFDecode::DecodeAfterPause()
{
    const std::string text = M1->LogicalText().toStdString();
    if (text.size() > LiveDecodeLimit) {
        ShowLongTextNotice(true);
        return;
    }
    Decode(text);
}

void TFDecode::Decode(const std::string &text)
{
    // Logical lines only: the result must not depend on where the box happens to wrap or how it
    // splits a long line for display.
    auto links = std::make_unique<TDecodeLinks>();
    links->Joined.Append(text);
    links->Joined.Finish();
    const std::string_view joined = links->Joined.Readable();
    std::string description;
    TCodeDescriber describer(m_language.Categories(), m_language.OptionLists(),
                             m_language.Language());
    // The description stops at the window's limit and says so in its last line.
    describer.SetLimit(DescriptionLimit);
    describer.SetMap(&links->Map);
    describer.Describe(joined, description);
    ClearLinks();
    // One edit: the box is laid out and painted once, whatever the length of the output.
    M2->ShowDescription(std::move(description));
    m_links = std::move(links);
    ShowLinks();
    // M2 describes what M1 holds now.
    ShowLongTextNotice(false);
}

void TFDecode::ShowLongTextNotice(bool shown)
{
    if (LongTextNotice->isHidden() != shown)
        return;
    LongTextNotice->setVisible(shown);
    UpdateMinimumSize();
    PlaceControls();
}

int TFDecode::NoticeHeight(int width) const
{
    const int height = LongTextNotice->heightForWidth(width);
    return height > 0 ? height : LongTextNotice->sizeHint().height();
}

void TFDecode::Button3Click()
{
    // The same text as Decode reads; a new run does not ask about the answers of an earlier one.
    const std::optional<TAnswerRecords> records =
        OfferCodeAnswers(M1->LogicalText(), TEditTarget::NewRun, false, m_language.Language());
    if (!records)
        return;
    const int page = EditPage();
    close();
    emit EditRequested(*records, page);
}

int TFDecode::EditPage() const
{
    const TLogicalPosition at =
        M1->LogicalPosition(M1->textCursor().position(), TOffsetUnit::CodePoints);
    const QByteArray text = M1->LogicalText().toUtf8();
    const std::optional<int> category =
        CategoryOfItemAt(std::string_view(text.constData(), std::size_t(text.size())),
                         {std::uint64_t(at.Line) + 1, std::uint64_t(at.Offset) + 1});
    return category.value_or(0);
}

void TFDecode::PutEditedCode(const QString &code)
{
    const QByteArray text = M1->LogicalText().toUtf8();
    const std::optional<TCodeExtent> extent =
        FindCodeExtent(std::string_view(text.constData(), std::size_t(text.size())));
    // A text in which no code is found any more is replaced whole.
    QTextCursor range(M1->document());
    if (extent) {
        const auto logical = [](const TTextPosition &position, std::uint64_t after) {
            return TLogicalPosition{qsizetype(position.Line - 1),
                                    qsizetype(position.Column - 1 + after)};
        };
        range = M1->LogicalRange(logical(extent->First, 0), logical(extent->Last, 1),
                                 TOffsetUnit::CodePoints);
    } else {
        range.select(QTextCursor::Document);
    }
    M1->setTextCursor(range);
    M1->InsertLogicalText(code); // one undo step
    Button1Click();
}

std::pair<int, int> TFDecode::M1Span(std::uint64_t offset, std::uint64_t length) const
{
    // The joined text is M1's logical text with a space for each line break, so an offset's line
    // and column are those of M1's logical lines, counted in code points.
    const TTextPosition begin = m_links->Joined.PositionOf(offset);
    const TTextPosition end = m_links->Joined.PositionOf(offset + length);
    const auto logical = [](const TTextPosition &position) {
        return TLogicalPosition{qsizetype(position.Line - 1), qsizetype(position.Column - 1)};
    };
    const int from = M1->DocumentPosition(logical(begin), TOffsetUnit::CodePoints);
    const int to = M1->DocumentPosition(logical(end), TOffsetUnit::CodePoints, true);
    return {from, std::max(from, to)};
}

QTextCursor TFDecode::M1Range(std::uint64_t offset, std::uint64_t length) const
{
    const auto [from, to] = M1Span(offset, length);
    QTextCursor range(M1->document());
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    return range;
}

void TFDecode::ShowLinks()
{
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    underline.setUnderlineColor(UnderlineColor(M1->palette()));
    const std::size_t count = std::min(m_links->Map.Messages.size(), MaxUnderlines);
    for (std::size_t k = 0; k < count; ++k) {
        const TDescriptionMap::TMessage &message = m_links->Map.Messages[k];
        const auto [from, to] = M1Span(message.Offset, message.Length);
        // The message's own line of M2 is its tooltip.
        m_links->Underlines.push_back({from, to, M2->LineText(message.Line)});
        QTextCursor cursor(M1->document());
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        m_links->UnderlineSelections.append({cursor, underline});
    }
    HighlightInM1({});
}

void TFDecode::ClearLinks()
{
    if (!m_links)
        return;
    // This runs while M1's document tells of a change, which may be its clearing: that keeps the
    // document's cursors aside and puts them all back when done, so a cursor destroyed meanwhile
    // would be left among them, freed. The cursors of the links, and M1's copies of them, go once
    // the change is over.
    struct TLetGo {
        std::unique_ptr<TDecodeLinks> Links;
        QList<QTextEdit::ExtraSelection> Shown;
    };
    auto letGo = std::make_shared<TLetGo>(TLetGo{std::move(m_links), M1->extraSelections()});
    M1->setExtraSelections({});
    M2->HighlightLines(0, 0, {});
    QMetaObject::invokeMethod(this, [letGo]() mutable { letGo.reset(); }, Qt::QueuedConnection);
}

void TFDecode::HighlightInM1(const QTextCursor &range)
{
    QList<QTextEdit::ExtraSelection> selections;
    if (m_links)
        selections = m_links->UnderlineSelections;
    if (!range.isNull() && range.hasSelection()) {
        QTextCharFormat highlight;
        highlight.setBackground(LinkHighlightColor(M1->palette()));
        selections.append({range, highlight});
    }
    M1->setExtraSelections(selections);
}

void TFDecode::HighlightInM2(std::size_t firstLine, std::size_t lineCount)
{
    // Every line of the item from edge to edge, wrapped or empty.
    M2->HighlightLines(firstLine, lineCount, LinkHighlightColor(M2->palette()));
}

QTextCursor TFDecode::ShowItem(const TDescriptionMap::TItem *item)
{
    if (!item) {
        HighlightInM1({});
        M2->HighlightLines(0, 0, {});
        return {};
    }
    const QTextCursor range = M1Range(item->Offset, item->Length);
    HighlightInM1(range);
    HighlightInM2(item->FirstLine, item->LineCount);
    return range;
}

void TFDecode::M1CursorMoved()
{
    if (!m_links || m_moving)
        return;
    const TLogicalPosition at = M1->LogicalPosition(M1->textCursor().position(), TOffsetUnit::CodePoints);
    const std::uint64_t offset =
        m_links->Joined.OffsetOf({std::uint64_t(at.Line) + 1, std::uint64_t(at.Offset) + 1});
    const auto &items = m_links->Map.Items;
    // The item the cursor stands in or right after.
    auto found = std::upper_bound(items.begin(), items.end(), offset,
                                  [](std::uint64_t o, const TDescriptionMap::TItem &item) {
                                      return o < item.Offset;
                                  });
    const bool inItem =
        found != items.begin() && offset <= (found - 1)->Offset + (found - 1)->Length;
    ShowItem(inItem ? &*(found - 1) : nullptr);
    if (!inItem)
        return;
    const TDescriptionMap::TItem &item = *(found - 1);
    // Scrolls M2 to the lines, without following back.
    m_moving = true;
    const auto done = qScopeGuard([this] { m_moving = false; });
    QTextCursor line(M2->document());
    line.setPosition(M2->LineStart(item.FirstLine + item.LineCount - 1));
    M2->setTextCursor(line);
    M2->ensureCursorVisible();
    line.setPosition(M2->LineStart(item.FirstLine));
    M2->setTextCursor(line);
    M2->ensureCursorVisible();
}

void TFDecode::M2CursorMoved()
{
    if (!m_links || m_moving)
        return;
    const std::size_t line = M2->LineAt(M2->textCursor().position());
    const auto &items = m_links->Map.Items;
    auto found = std::upper_bound(items.begin(), items.end(), line,
                                  [](std::size_t l, const TDescriptionMap::TItem &item) {
                                      return l < item.FirstLine;
                                  });
    const bool inItem =
        found != items.begin() && line < (found - 1)->FirstLine + (found - 1)->LineCount;
    const QTextCursor range = ShowItem(inItem ? &*(found - 1) : nullptr);
    if (!inItem)
        return;
    // Scrolls M1 to the item, without following back.
    m_moving = true;
    const auto done = qScopeGuard([this] { m_moving = false; });
    QTextCursor at(M1->document());
    at.setPosition(range.selectionStart());
    M1->setTextCursor(at);
    M1->ensureCursorVisible();
}

void TFDecode::SelectMessageOfLine(std::size_t line)
{
    if (!m_links)
        return;
    const auto &messages = m_links->Map.Messages;
    const auto found = std::lower_bound(messages.begin(), messages.end(), line,
                                        [](const TDescriptionMap::TMessage &message, std::size_t l) {
                                            return message.Line < l;
                                        });
    if (found == messages.end() || found->Line != line)
        return;
    M1->setFocus();
    M1->setTextCursor(M1Range(found->Offset, found->Length));
}

void TFDecode::ShowUnderlineTip(const QPoint &viewportPos, const QPoint &globalPos)
{
    if (m_links) {
        const int position = M1->cursorForPosition(viewportPos).position();
        for (const TDecodeLinks::TUnderline &u : m_links->Underlines) {
            if (position >= u.Begin && position <= u.End) {
                QToolTip::showText(globalPos, u.Message, M1);
                return;
            }
        }
    }
    QToolTip::hideText();
}

bool TFDecode::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == M1->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        ShowUnderlineTip(help->pos(), help->globalPos());
        return true;
    }
    if (watched == M2->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const std::size_t line =
            M2->LineAt(M2->cursorForPosition(mouse->position().toPoint()).position());
        if (m_links) {
            SelectMessageOfLine(line);
            if (M1->hasFocus())
                return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((watched == M1 || watched == M2) && IsEditShortcut(key)) {
            Button3->click();
            return true;
        }
        // Return decodes; Ctrl+Return goes on to M1, which breaks the line.
        if (watched == M1 && IsReturnKey(key) && !(key->modifiers() & Qt::ControlModifier)) {
            Button1->click();
            return true;
        }
        // The output box keeps these keys: Return presses nothing, Escape does not close.
        if (watched == M2 && (IsReturnKey(key) || key->key() == Qt::Key_Escape))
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
    PlaceControls();
}

void TFDecode::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        UpdateMinimumSize();
        PlaceControls();
    }
}

void TFDecode::UpdateMinimumSize()
{
    // Below this the controls would overlap, or the output box would lose its line of text or its
    // scroll bar its arrows and slider. M1 keeps its height whatever the window's.
    const int frame = 2 * M2->frameWidth();
    const int margin = 2 * static_cast<int>(std::ceil(M2->document()->documentMargin()));
    const int oneLine = M2->fontMetrics().lineSpacing() + margin + frame;
    const int scrollBar = M2->verticalScrollBar()->sizeHint().height() + frame;
    const int outputHeight = std::max(oneLine, scrollBar);
    const int closeToRightEdge = DesignWidth - 424; // from the left of Close
    m_editButtonWidth = EditButtonWidth();
    const int minimumWidth = 8 + m_editButtonWidth + ButtonGap + closeToRightEdge;
    // The notice, when shown, in as many lines as it takes in the narrowest window.
    const int notice = LongTextNotice->isHidden()
        ? 0
        : NoticeHeight(minimumWidth - (DesignWidth - 497)) + NoticeGap;
    setMinimumSize(minimumWidth, DesignHeight - 265 + outputHeight + notice);
}

void TFDecode::PlaceControls()
{
    const int w = width();
    const int h = height();
    const int outputWidth = std::max(0, w - (DesignWidth - 497));
    M1->setGeometry(8, 8, std::max(0, w - (DesignWidth - 409)), 33);
    Button1->setGeometry(w - (DesignWidth - 424), 8, 81, 33);
    // The notice takes its lines off the top of M2.
    int noticeRoom = 0;
    if (!LongTextNotice->isHidden()) {
        const int noticeHeight = NoticeHeight(outputWidth);
        LongTextNotice->setGeometry(8, 48, outputWidth, noticeHeight);
        noticeRoom = noticeHeight + NoticeGap;
    }
    M2->setGeometry(8, 48 + noticeRoom, outputWidth,
                    std::max(0, h - (DesignHeight - 265) - noticeRoom));
    Button2->setGeometry(w - (DesignWidth - 424), h - (DesignHeight - 320), 81, 33);
    Button3->setGeometry(8, h - (DesignHeight - 320), m_editButtonWidth, 33);
}

int TFDecode::EditButtonWidth() const
{
    // The button's own measure of its caption in either language, with the style's margins.
    int width = BottomLeftButtonWidth;
    QPushButton probe;
    probe.setFont(Button3->font());
    probe.setStyle(Button3->style());
    for (const TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        probe.setText(InterfaceText(Texts::EditInWizardCaption, language));
        width = std::max(width, probe.sizeHint().width());
    }
    return width;
}

} // namespace qlv
