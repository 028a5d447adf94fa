#include "controls/zel_checkbox.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace qlv {

namespace {

constexpr int CaptionInset = 2;

} // namespace

TZelCheckBox::TZelCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    // Hover only changes how the face is drawn; the whole control is the click target.
    setAttribute(Qt::WA_Hover);
    resize(97, 17);
}

void TZelCheckBox::SetAlignVert(TAlignVert value)
{
    if (value == m_alignVert)
        return;
    m_alignVert = value;
    Restyle();
}

void TZelCheckBox::SetAlignHorz(TAlignHorz value)
{
    if (value == m_alignHorz)
        return;
    m_alignHorz = value;
    Restyle();
}

void TZelCheckBox::SetMultiLine(bool value)
{
    if (value == m_multiLine)
        return;
    m_multiLine = value;
    Restyle();
}

void TZelCheckBox::SetPushLike(bool value)
{
    if (value == m_pushLike)
        return;
    m_pushLike = value;
    Restyle();
}

void TZelCheckBox::SetAlignment(TLeftRight value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    Restyle();
}

void TZelCheckBox::Restyle()
{
    m_sizeHint = QSize();
    updateGeometry();
    update();
}

void TZelCheckBox::InitOption(QStyleOptionButton *option) const
{
    initStyleOption(option);
    option->state.setFlag(QStyle::State_MouseOver,
                          isEnabled() && testAttribute(Qt::WA_UnderMouse));
    if (!m_pushLike)
        return;
    // A push button face: no check mark, sunk while checked or held down.
    option->features = QStyleOptionButton::None;
    option->state &= ~(QStyle::State_Off | QStyle::State_NoChange);
    if (isChecked())
        option->state |= QStyle::State_On | QStyle::State_Sunken;
    if (isDown())
        option->state |= QStyle::State_Sunken;
    if (!(option->state & QStyle::State_Sunken))
        option->state |= QStyle::State_Raised;
}

int TZelCheckBox::CaptionFlags() const
{
    int flags = 0;
    switch (m_alignHorz) {
    case ahLeft:
        flags |= Qt::AlignLeft;
        break;
    case ahCenter:
        flags |= Qt::AlignHCenter;
        break;
    case ahRight:
        flags |= Qt::AlignRight;
        break;
    }
    switch (m_alignVert) {
    case avTop:
        flags |= Qt::AlignTop;
        break;
    case avCenter:
        flags |= Qt::AlignVCenter;
        break;
    case avBottom:
        flags |= Qt::AlignBottom;
        break;
    }
    flags |= m_multiLine ? Qt::TextWordWrap : Qt::TextSingleLine;
    flags |= Qt::TextShowMnemonic;
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this))
        flags |= Qt::TextHideMnemonic;
    return flags;
}

QRect TZelCheckBox::IndicatorRect(const QStyleOptionButton &option) const
{
    const int width = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int height = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    const QRect r = option.rect;
    const int x = m_alignment == taLeftJustify ? r.right() + 1 - width : r.left();
    // The box keeps level with the caption's first (or last) line rather than with the middle of a
    // tall control.
    const int lineOffset = std::max(0, (fontMetrics().height() - height) / 2);
    int y = r.top() + (r.height() - height) / 2;
    if (m_alignVert == avTop)
        y = r.top() + lineOffset;
    else if (m_alignVert == avBottom)
        y = r.bottom() + 1 - height - lineOffset;
    return QRect(x, y, width, height);
}

QRect TZelCheckBox::TextArea(const QStyleOptionButton &option) const
{
    if (m_pushLike) {
        // The style's contents reach to within a pixel of the bevel; a caption kept two pixels
        // further in never touches the border, and wraps where it would.
        QRect area = style()
                         ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                         .adjusted(CaptionInset, 0, -CaptionInset, 0);
        if (option.state & (QStyle::State_On | QStyle::State_Sunken)) {
            area.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                           style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
        }
        return area;
    }
    const QRect indicator = IndicatorRect(option);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    QRect area = option.rect;
    if (m_alignment == taLeftJustify)
        area.setRight(indicator.left() - spacing);
    else
        area.setLeft(indicator.right() + 1 + spacing);
    // Level the first (or last) line with the box, as the box is levelled with it.
    const int boxOffset = std::max(0, (indicator.height() - fontMetrics().height()) / 2);
    if (m_alignVert == avTop)
        area.setTop(area.top() + boxOffset);
    else if (m_alignVert == avBottom)
        area.setBottom(area.bottom() - boxOffset);
    return area;
}

void TZelCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    InitOption(&option);
    const QRect area = TextArea(option);
    const int flags = CaptionFlags();

    if (m_pushLike) {
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
    } else {
        QStyleOptionButton box = option;
        box.rect = IndicatorRect(option);
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    }

    // Clipped to the text area: a single line that is too long is cut off at the edge.
    painter.save();
    painter.setClipRect(area.intersected(rect()));
    style()->drawItemText(&painter, area, flags, palette(), isEnabled(), text(),
                          m_pushLike ? QPalette::ButtonText : QPalette::WindowText);
    painter.restore();

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor = palette().color(m_pushLike ? QPalette::Button : QPalette::Window);
        if (m_pushLike) {
            focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        } else {
            const QRect caption = fontMetrics().boundingRect(area, flags, text());
            focus.rect = caption.adjusted(-1, 0, 1, 0).intersected(rect());
        }
        if (!focus.rect.isEmpty())
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TZelCheckBox::hitButton(const QPoint &pos) const
{
    // Like the platform's check box, and like a push button, the whole control takes the click,
    // caption included, wherever the caption stands.
    return rect().contains(pos);
}

bool TZelCheckBox::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    default:
        break;
    }
    return QCheckBox::event(event);
}

void TZelCheckBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_sizeHint = QSize();
    QCheckBox::changeEvent(event);
}

QSize TZelCheckBox::CaptionBlockSize() const
{
    const QString caption = text().isEmpty() ? QStringLiteral("X") : text();
    return fontMetrics().size(Qt::TextShowMnemonic, caption);
}

QSize TZelCheckBox::sizeHint() const
{
    if (m_sizeHint.isValid() && m_sizeHintText == text())
        return m_sizeHint;
    ensurePolished();
    QStyleOptionButton option;
    InitOption(&option);
    // The natural size is the caption on one line; a multi-line control wraps into whatever width
    // it is given.
    QSize block = CaptionBlockSize();
    if (m_pushLike)
        block.rwidth() += 2 * CaptionInset;
    m_sizeHint = style()->sizeFromContents(m_pushLike ? QStyle::CT_PushButton : QStyle::CT_CheckBox,
                                           &option, block, this);
    m_sizeHintText = text();
    return m_sizeHint;
}

QSize TZelCheckBox::minimumSizeHint() const
{
    return sizeHint();
}

} // namespace qlv
