#include "controls/fitting_font.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QRect>
#include <QString>

namespace qlv {

namespace {

bool Fits(const QFont &font, const QString &text, const QSize &room, int flags)
{
    const QRect bounds = QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), room), flags, text);
    return bounds.width() <= room.width() && bounds.height() <= room.height();
}

} // namespace

QFont FittingFont(const QFont &font, const QString &text, const QSize &room, int flags)
{
    if (Fits(font, text, room, flags))
        return font;
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    QFont smaller = font;
    for (int pixels = size - 1; pixels >= SmallestCaptionPixelSize; --pixels) {
        smaller.setPixelSize(pixels);
        if (Fits(smaller, text, room, flags))
            return smaller;
    }
    return font;
}

} // namespace qlv
