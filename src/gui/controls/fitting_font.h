#pragma once
// A caption made to fit its button: the button's font, smaller until the caption stands whole in the
// room the button gives it.

#include <QFont>
#include <QSize>

class QString;

namespace qlv {

// Below this a caption is too small to read: one that does not fit even so keeps its font and is cut
// off at the edge of its room.
inline constexpr int SmallestCaptionPixelSize = 8;

// The largest font, at most font's size, in which text laid out with flags (Qt::TextWordWrap or
// Qt::TextSingleLine, and the mnemonic flags the button draws with) stands whole in room: font itself
// when text fits it or fits no size down to SmallestCaptionPixelSize.
QFont FittingFont(const QFont &font, const QString &text, const QSize &room, int flags);

} // namespace qlv
