#include "controls/zel_checkbox.h"

#include "controls/colour_contrast.h"
#include "controls/fitting_font.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace qlv {

namespace {

// A checked push-like face has to stand out from an unchecked one at a glance, and its caption has
// to stay readable: WCAG 2.1 asks 3:1 for the one and 4.5:1 for the other. The colours are chosen
// with a little room above both, so that rounding and anti-aliasing keep them there.
constexpr double FaceContrast = 3.2;
constexpr double CaptionContrast = 4.7;

// The lightest and the darkest colour of an unchecked face as the style paints it, at rest and
// under the mouse; the style's border is left out.
struct TFaceRange {
    QColor Lightest;
    QColor Darkest;
};

TFaceRange UncheckedFace(const QStyleOptionButton &option, const QWidget *widget)
{
    QStyleOptionButton face = option;
    face.rect = QRect(0, 0, 48, 32);
    face.state &= ~(QStyle::State_On | QStyle::State_Sunken | QStyle::State_HasFocus);
    face.state |= QStyle::State_Raised;
    TFaceRange range;
    double lightest = -1.0;
    double darkest = 2.0;
    for (const bool hovered : {false, true}) {
        face.state.setFlag(QStyle::State_MouseOver, hovered);
        QImage image(face.rect.size(), QImage::Format_RGB32);
        image.fill(option.palette.color(QPalette::Window));
        {
            QPainter painter(&image);
            widget->style()->drawControl(QStyle::CE_PushButtonBevel, &face, &painter, widget);
        }
        for (int y = 4; y < image.height() - 4; ++y) {
            for (int x = 4; x < image.width() - 4; ++x) {
                const QColor color = QColor::fromRgb(image.pixel(x, y));
                const double luminance = RelativeLuminance(color);
                if (luminance > lightest) {
                    lightest = luminance;
                    range.Lightest = color;
                }
                if (luminance < darkest) {
                    darkest = luminance;
                    range.Darkest = color;
                }
            }
        }
    }
    return range;
}

// A caption as it reads: an ampersand that marks the shortcut letter left out, a doubled one once.
QString WithoutMnemonic(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype k = 0; k < caption.size(); ++k) {
        if (caption[k] != u'&') {
            plain += caption[k];
        } else if (k + 1 < caption.size() && caption[k + 1] == u'&') {
            plain += u'&';
            ++k;
        }
    }
    return plain;
}

// What a screen reader gets of the box: a check box, checked or not, named by its whole caption.
// Its toggle action is a click, so that the window hears of it as of the user's own; Qt's own
// interface for check boxes toggles them without a click, which the wizard would not see.
class TZelCheckBoxAccessible final : public QAccessibleWidget {
public:
    explicit TZelCheckBoxAccessible(TZelCheckBox *box)
        : QAccessibleWidget(box, QAccessible::CheckBox)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && Box()->accessibleName().isEmpty())
            return WithoutMnemonic(Box()->text());
        if (kind == QAccessible::Accelerator) {
            const QKeySequence key = QKeySequence::mnemonic(Box()->text());
            if (!key.isEmpty())
                return key.toString(QKeySequence::NativeText);
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Box()->isChecked();
        state.pressed = Box()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{toggleAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != toggleAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (Box()->isEnabled())
            Box()->click();
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == toggleAction())
            return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    TZelCheckBox *Box() const { return static_cast<TZelCheckBox *>(widget()); }
};

QAccessibleInterface *AccessibleFor(const QString &className, QObject *object)
{
    if (className != QLatin1String(TZelCheckBox::staticMetaObject.className()))
        return nullptr;
    auto *box = qobject_cast<TZelCheckBox *>(object);
    return box ? new TZelCheckBoxAccessible(box) : nullptr;
}

} // namespace

TZelCheckBox::TZelCheckBox(QWidget *parent)
    : QCheckBox(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(&AccessibleFor);
        return true;
    }();
    Q_UNUSED(accessible);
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
        // The style's contents reach to within a pixel of the bevel; the caption keeps the style's
        // button margin from them on both sides, and wraps where it would.
        const int margin = CaptionMargin(option);
        QRect area = style()
                         ->subElementRect(QStyle::SE_PushButtonContents, &option, this)
                         .adjusted(margin, 0, -margin, 0);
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

int TZelCheckBox::CaptionMargin(const QStyleOptionButton &option) const
{
    return style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
}

QFont TZelCheckBox::CaptionFont() const
{
    if (!m_pushLike)
        return font();
    QStyleOptionButton option;
    InitOption(&option);
    const QSize room = TextArea(option).size();
    if (m_captionFontStyle == style() && m_captionFontText == text() && m_captionFontRoom == room
        && m_captionFontBase == font())
        return m_captionFont;
    m_captionFontStyle = style();
    m_captionFontText = text();
    m_captionFontRoom = room;
    m_captionFontBase = font();
    const int layout = (m_multiLine ? Qt::TextWordWrap : Qt::TextSingleLine) | Qt::TextShowMnemonic;
    m_captionFont = FittingFont(font(), text(), room, layout);
    return m_captionFont;
}

const TZelCheckBox::TCheckedLook &TZelCheckBox::CheckedColours(const QStyleOptionButton &option) const
{
    // The palette's key changes with any of its colours; the colour group is part of the key too.
    const qint64 key = option.palette.cacheKey() * 4 + option.palette.currentColorGroup();
    if (m_checkedLookPalette == key && m_checkedLookStyle == style())
        return m_checkedLook;
    m_checkedLookPalette = key;
    m_checkedLookStyle = style();

    // The face keeps the hue and saturation of the palette's selection colour and takes the
    // lightness nearest to it that sets it apart from every shade of an unchecked face. The
    // caption is the first of the palette's own text and face colours that reads on it: in a light
    // theme the selection's text on a darkened selection colour, in a dark one usually the dark
    // button colour on a lightened one.
    const QPalette &palette = option.palette;
    const TFaceRange unchecked = UncheckedFace(option, this);
    const QColor highlight = palette.color(QPalette::Highlight).toHsl();
    const QColor captions[] = {
        palette.color(QPalette::HighlightedText), palette.color(QPalette::ButtonText),
        palette.color(QPalette::Button),          palette.color(QPalette::WindowText),
        palette.color(QPalette::Window),
    };
    const int hue = std::max(0, highlight.hslHue());
    int bestRank = std::numeric_limits<int>::max();
    for (int lightness = 0; lightness <= 255; ++lightness) {
        const QColor face = QColor::fromHsl(hue, highlight.hslSaturation(), lightness).toRgb();
        if (ContrastRatio(face, unchecked.Lightest) < FaceContrast
            || ContrastRatio(face, unchecked.Darkest) < FaceContrast)
            continue;
        for (int index = 0; index < int(std::size(captions)); ++index) {
            if (ContrastRatio(face, captions[index]) < CaptionContrast)
                continue;
            const int rank = index * 256 + std::abs(lightness - highlight.lightness());
            if (rank < bestRank) {
                bestRank = rank;
                m_checkedLook = {face, captions[index]};
            }
            break;
        }
    }
    if (bestRank == std::numeric_limits<int>::max()) {
        // A palette whose colours allow no such pair: the selection colour with black or white.
        const QColor face = highlight.toRgb();
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        m_checkedLook = {face, ContrastRatio(face, black) >= ContrastRatio(face, white) ? black : white};
    }
    return m_checkedLook;
}

void TZelCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    InitOption(&option);
    const QRect area = TextArea(option);
    const int flags = CaptionFlags();

    const bool checkedFace = m_pushLike && isChecked();
    if (m_pushLike) {
        painter.drawControl(QStyle::CE_PushButtonBevel, option);
        if (checkedFace) {
            // The style's sunk face differs too little from its raised one: inside the border
            // the face takes the checked colour.
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(CheckedColours(option).Face);
            painter.drawRoundedRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5), 1.5, 1.5);
            painter.restore();
        }
    } else {
        QStyleOptionButton box = option;
        box.rect = IndicatorRect(option);
        painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    }

    // Clipped to the text area: a single line that is too long is cut off at the edge.
    painter.save();
    painter.setClipRect(area.intersected(rect()));
    painter.setFont(CaptionFont());
    if (checkedFace) {
        painter.setPen(CheckedColours(option).Caption);
        style()->drawItemText(&painter, area, flags, palette(), isEnabled(), text(),
                              QPalette::NoRole);
    } else {
        style()->drawItemText(&painter, area, flags, palette(), isEnabled(), text(),
                              m_pushLike ? QPalette::ButtonText : QPalette::WindowText);
    }
    painter.restore();

    if (checkedFace && (option.state & QStyle::State_HasFocus)
        && (option.state & QStyle::State_KeyboardFocusChange)) {
        // The style's focus frame is drawn in the selection colour, which the checked face is made
        // of; here it is a dotted frame in the caption's colour instead, shown when the style shows
        // its own: once the keyboard has moved the focus.
        const QRect frame = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.save();
        painter.setPen(QPen(CheckedColours(option).Caption, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.restore();
    } else if (option.state & QStyle::State_HasFocus) {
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
    if (event->type() == QEvent::StyleChange)
        m_checkedLookStyle = nullptr;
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
    // The style adds its button margin once, across both sides of a push button's caption; this
    // caption keeps it on each side.
    QSize block = CaptionBlockSize();
    if (m_pushLike)
        block.rwidth() += CaptionMargin(option);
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
