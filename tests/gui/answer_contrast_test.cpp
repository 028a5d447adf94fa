// A checked answer button stands out from an unchecked one, measured on the pixels of the wizard as
// it is painted, in light and dark palettes: the faces differ by at least 3:1, the captions read
// at 4.5:1 or better on both, and the focus frame shows on a checked face.

#include "wizard_test_support.h"

#include "controls/zel_checkbox.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>

namespace qlv {
namespace {

using test::TWizardTest;

// WCAG 2.1, written out here rather than taken from the control, so that a fault there shows.
double Luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel))
           + 0.0722 * channel(qBlue(pixel));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The most frequent colour of a row, or of the whole image for row -1.
QRgb MostFrequent(const QImage &image, int row = -1)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        if (row >= 0 && y != row)
            continue;
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto &a, const auto &b) { return a.second < b.second; })
        ->first;
}

// The face of an answer button inside the style's border, cut out of a grab of the wizard.
QImage Face(const QImage &wizard, const TFEncode &window, const QWidget &button)
{
    const QRect place(button.mapTo(&window, QPoint(0, 0)), button.size());
    return wizard.copy(place.adjusted(3, 3, -3, -3));
}

// The caption's contrast: its strongest pixel against the face colour of its row.
double CaptionContrast(const QImage &face)
{
    double best = 1.0;
    for (int y = 0; y < face.height(); ++y) {
        const QRgb background = MostFrequent(face, y);
        for (int x = 0; x < face.width(); ++x)
            best = std::max(best, Contrast(face.pixel(x, y), background));
    }
    return best;
}

QImage Grab(TFEncode &wizard)
{
    return wizard.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QPalette DarkPalette()
{
    QPalette palette;
    const QColor window(0x35, 0x35, 0x35);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

// A light theme whose selection is a pale blue with black text on it.
QPalette PaleSelectionPalette()
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Highlight, QColor(0xa8, 0xd0, 0xf8));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

struct TTheme {
    const char *Name;
    QPalette (*Palette)();
};

const TTheme Themes[] = {
    {"light", [] { return QApplication::style()->standardPalette(); }},
    {"dark", DarkPalette},
    {"pale_selection", PaleSelectionPalette},
};

void PrintTo(const TTheme &theme, std::ostream *os)
{
    *os << theme.Name;
}

// Each theme in a wizard of its own, with the application palette set before the windows exist.
class TAnswerContrastTest : public TWizardTest, public ::testing::WithParamInterface<TTheme> {
protected:
    void SetUp() override
    {
        m_saved = QApplication::palette();
        QApplication::setPalette(GetParam().Palette());
        TWizardTest::SetUp();
    }

    void TearDown() override
    {
        TWizardTest::TearDown();
        QApplication::setPalette(m_saved);
    }

private:
    QPalette m_saved;
};

TEST_P(TAnswerContrastTest, CheckedAnswerStandsOut)
{
    StartRun(0);
    TZelCheckBox *checked = w->Ans[2];
    TZelCheckBox *unchecked = w->Ans[3];
    Click(checked);
    ASSERT_TRUE(checked->isChecked());
    ASSERT_FALSE(unchecked->isChecked());
    // The focus leaves the checked answer, and the mouse rests on neither.
    w->Ans[1]->setFocus(Qt::OtherFocusReason);
    QTest::mouseMove(w, QPoint(2, 2));

    const QImage plain = Grab(*w);
    const QImage checkedFace = Face(plain, *w, *checked);
    const QImage uncheckedFace = Face(plain, *w, *unchecked);
    const QRgb fill = MostFrequent(checkedFace);
    double faces = 100.0;
    for (int y = 0; y < uncheckedFace.height(); ++y)
        faces = std::min(faces, Contrast(fill, MostFrequent(uncheckedFace, y)));
    const double checkedCaption = CaptionContrast(checkedFace);
    const double uncheckedCaption = CaptionContrast(uncheckedFace);
    EXPECT_GE(faces, 3.0) << "checked against unchecked face";
    EXPECT_GE(checkedCaption, 4.5) << "caption on the checked face";
    EXPECT_GE(uncheckedCaption, 4.5) << "caption on the unchecked face";

    // The keyboard brings the focus to the checked answer: its frame shows on the face.
    QTest::keyClick(w->Ans[1], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), checked);
    const QImage focused = Face(Grab(*w), *w, *checked);
    double frame = 1.0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            // Only where the face showed before: the caption is no part of the frame.
            if (checkedFace.pixel(x, y) == fill && focused.pixel(x, y) != fill)
                frame = std::max(frame, Contrast(focused.pixel(x, y), fill));
        }
    }
    EXPECT_GE(frame, 3.0) << "focus frame on the checked face";

    std::printf("%s palette: checked/unchecked face %.2f:1, caption %.2f:1 checked, %.2f:1 "
                "unchecked, focus frame %.2f:1\n",
                GetParam().Name, faces, checkedCaption, uncheckedCaption, frame);
}

INSTANTIATE_TEST_SUITE_P(Themes, TAnswerContrastTest, ::testing::ValuesIn(Themes),
                         [](const auto &info) { return std::string(info.param.Name); });

} // namespace
} // namespace qlv
