#pragma once
// The check box of every window of the program: a QCheckBox whose caption can wrap and be placed
// in nine ways, and which can look like a push button that is filled with a colour of its own
// while checked. A push-like caption keeps the style's button margin on both sides, in a smaller
// font where it would not fit otherwise. A screen reader reads it as a check box named by its
// caption, and its toggle action clicks it.

#include <QCheckBox>
#include <QColor>

#include <cstdint>

class QStyleOptionButton;

namespace qlv {

enum TAlignVert : std::uint8_t { avTop = 0, avCenter = 1, avBottom = 2 };
enum TAlignHorz : std::uint8_t { ahLeft = 0, ahCenter = 1, ahRight = 2 };

// Which side of the box the caption stands on (a normal, not push-like, check box only).
enum TLeftRight : std::uint8_t { taLeftJustify = 0, taRightJustify = 1 };

class TZelCheckBox final : public QCheckBox {
    Q_OBJECT

public:
    // A plain check box: caption top-left, on one line, to the right of the box.
    explicit TZelCheckBox(QWidget *parent = nullptr);

    TAlignVert AlignVert() const { return m_alignVert; }
    TAlignHorz AlignHorz() const { return m_alignHorz; }
    bool MultiLine() const { return m_multiLine; }
    bool PushLike() const { return m_pushLike; }
    // taLeftJustify puts the caption left of the box and the box at the right edge.
    TLeftRight Alignment() const { return m_alignment; }

    // Each setter restyles the control when the value changes; assigning the stored value does
    // nothing at all (no repaint, no new size hint).
    void SetAlignVert(TAlignVert value);
    void SetAlignHorz(TAlignHorz value);
    void SetMultiLine(bool value);
    void SetPushLike(bool value);
    void SetAlignment(TLeftRight value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The font the caption is drawn in: the control's own, or for a push-like caption that does not
    // fit its room (in two lines of a multi-line control, say) the largest smaller one in which it
    // does.
    QFont CaptionFont() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The face and caption colours of a checked push-like box.
    struct TCheckedLook {
        QColor Face;
        QColor Caption;
    };

    void Restyle();
    const TCheckedLook &CheckedColours(const QStyleOptionButton &option) const;
    // The Qt::Alignment and text flags the caption is drawn with.
    int CaptionFlags() const;
    void InitOption(QStyleOptionButton *option) const;
    QRect TextArea(const QStyleOptionButton &option) const;
    // The room between a push-like caption and each side of the style's contents.
    int CaptionMargin(const QStyleOptionButton &option) const;
    QRect IndicatorRect(const QStyleOptionButton &option) const;
    QSize CaptionBlockSize() const;

    TAlignVert m_alignVert = avTop;
    TAlignHorz m_alignHorz = ahLeft;
    bool m_multiLine = false;
    bool m_pushLike = false;
    TLeftRight m_alignment = taRightJustify;

    // The checked colours, valid for the palette and style they were derived from.
    mutable TCheckedLook m_checkedLook;
    mutable qint64 m_checkedLookPalette = 0;
    mutable const QStyle *m_checkedLookStyle = nullptr;

    // The caption's font, valid for the text, room, font and style it was chosen for.
    mutable QFont m_captionFont;
    mutable QString m_captionFontText;
    mutable QSize m_captionFontRoom;
    mutable QFont m_captionFontBase;
    mutable const QStyle *m_captionFontStyle = nullptr;

    // The size hint, valid for the caption it was computed for.
    mutable QSize m_sizeHint;
    mutable QString m_sizeHintText;
};

} // namespace qlv
