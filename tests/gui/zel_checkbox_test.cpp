// The multi-line push check box: its properties, where its caption is drawn, how it looks pushed,
// and where it takes clicks. Placement is checked on the rendered pixels, not on the control's own
// arithmetic.

#include "controls/dialog_font.h"
#include "controls/fitting_font.h"
#include "controls/zel_checkbox.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using qlv::TZelCheckBox;

const QString LongAnswer = QStringLiteral(
    "People mistake at least one room of my house for the store, and the attic too.");

// A top-level box of the given size in the program font, shown and painted.
std::unique_ptr<TZelCheckBox> MakeBox(QSize size, const QString &text)
{
    auto box = std::make_unique<TZelCheckBox>();
    box->setFont(qlv::DialogFont());
    box->setText(text);
    box->resize(size);
    return box;
}

QImage Render(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels where two renderings differ, as one bounding rectangle (empty when they are alike).
QRect Difference(const QImage &a, const QImage &b)
{
    QRect found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                found |= QRect(x, y, 1, 1);
        }
    }
    return found;
}

// Where the caption's ink lies: the box rendered with its caption against the same box without.
QRect CaptionInk(TZelCheckBox &box)
{
    const QString text = box.text();
    const QImage with = Render(box);
    box.setText(QString());
    const QImage without = Render(box);
    box.setText(text);
    return Difference(with, without);
}

// The area the style gives a push button's caption.
QRect PushContents(const TZelCheckBox &box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    option.rect = box.rect();
    return box.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &box);
}

// The room a push-like caption keeps to: the style's contents less its button margin on each side.
QRect CaptionRoom(const TZelCheckBox &box)
{
    QStyleOptionButton option;
    option.initFrom(&box);
    const int margin = box.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &box);
    return PushContents(box).adjusted(margin, 0, -margin, 0);
}

TEST(ZelCheckBoxTest, StartsAsAPlainCheckBoxWithItsTextTopLeft)
{
    auto box = MakeBox(QSize(200, 40), QStringLiteral("Plushies"));
    EXPECT_EQ(box->AlignVert(), qlv::avTop);
    EXPECT_EQ(box->AlignHorz(), qlv::ahLeft);
    EXPECT_FALSE(box->MultiLine());
    EXPECT_FALSE(box->PushLike());
    EXPECT_EQ(box->Alignment(), qlv::taRightJustify);
    EXPECT_EQ(TZelCheckBox().size(), QSize(97, 17));

    // The check mark appears in a box at the left edge; the caption stands to its right, at the top.
    const QImage unchecked = Render(*box);
    box->setChecked(true);
    const QRect mark = Difference(Render(*box), unchecked);
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_LT(mark.left(), 8);
    const QRect ink = CaptionInk(*box);
    EXPECT_GT(ink.left(), mark.right());
    EXPECT_LT(ink.top(), 8);
    EXPECT_LT(ink.bottom(), 20);
}

TEST(ZelCheckBoxTest, TextLeftOfTheBoxPutsTheBoxAtTheRightEdge)
{
    auto box = MakeBox(QSize(265, 17), QStringLiteral("I make money off of it"));
    box->SetAlignment(qlv::taLeftJustify);
    const QImage unchecked = Render(*box);
    box->setChecked(true);
    const QRect mark = Difference(Render(*box), unchecked);
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_GT(mark.left(), 265 - 20);
    const QRect ink = CaptionInk(*box);
    EXPECT_LT(ink.left(), 4) << "the caption keeps to the left";
    EXPECT_LT(ink.right(), mark.left());
    EXPECT_GE(ink.top(), 0);
    EXPECT_LE(ink.bottom(), 16) << "the caption is not cut at the bottom";
}

// The caption block lands where the two alignments put it, for a plain box and a push-like one.
TEST(ZelCheckBoxTest, CaptionIsPlacedByBothAlignments)
{
    struct TCase {
        qlv::TAlignVert vert;
        qlv::TAlignHorz horz;
    };
    const TCase cases[] = {
        {qlv::avTop, qlv::ahLeft},      {qlv::avTop, qlv::ahCenter},
        {qlv::avTop, qlv::ahRight},     {qlv::avCenter, qlv::ahLeft},
        {qlv::avCenter, qlv::ahCenter}, {qlv::avCenter, qlv::ahRight},
        {qlv::avBottom, qlv::ahLeft},   {qlv::avBottom, qlv::ahCenter},
        {qlv::avBottom, qlv::ahRight},
    };
    for (const bool pushLike : {false, true}) {
        for (const TCase &c : cases) {
            SCOPED_TRACE(testing::Message() << "push-like " << pushLike << ", vertical " << int(c.vert)
                                            << ", horizontal " << int(c.horz));
            auto box = MakeBox(QSize(240, 80), QStringLiteral("Lantern"));
            box->SetPushLike(pushLike);
            box->SetAlignVert(c.vert);
            box->SetAlignHorz(c.horz);
            const QRect ink = CaptionInk(*box);
            ASSERT_FALSE(ink.isEmpty());
            // The text's own area: the face inside the bevel and its margins, or the room right of
            // the box.
            const QRect area = pushLike ? CaptionRoom(*box) : QRect(20, 0, 220, 80);
            const int left = ink.left() - area.left();
            const int right = area.right() - ink.right();
            const int top = ink.top() - area.top();
            const int bottom = area.bottom() - ink.bottom();
            switch (c.horz) {
            case qlv::ahLeft:
                EXPECT_LT(left, 6);
                EXPECT_GT(right, 100);
                break;
            case qlv::ahCenter:
                EXPECT_NEAR(left, right, 4);
                break;
            case qlv::ahRight:
                EXPECT_LT(right, 6);
                EXPECT_GT(left, 100);
                break;
            }
            switch (c.vert) {
            case qlv::avTop:
                EXPECT_LT(top, 6);
                EXPECT_GT(bottom, 40);
                break;
            case qlv::avCenter:
                EXPECT_NEAR(top, bottom, 4);
                break;
            case qlv::avBottom:
                EXPECT_LT(bottom, 6);
                EXPECT_GT(top, 40);
                break;
            }
        }
    }
}

// An answer button: a long answer wraps into two centred lines; without MultiLine it stays on one
// line and, when it is too long even in the smallest font, is cut off at both edges of its room,
// never drawn over the margins.
TEST(ZelCheckBoxTest, LongCaptionWrapsOrIsCutOff)
{
    auto box = MakeBox(QSize(297, 32), LongAnswer);
    box->SetPushLike(true);
    box->SetAlignVert(qlv::avCenter);
    box->SetAlignHorz(qlv::ahCenter);
    const QRect face = CaptionRoom(*box);
    const int lineHeight = box->fontMetrics().height();

    box->SetMultiLine(true);
    const QRect wrapped = CaptionInk(*box);
    EXPECT_GT(wrapped.height(), lineHeight) << "two lines";
    EXPECT_LT(wrapped.height(), 3 * box->fontMetrics().lineSpacing());
    EXPECT_TRUE(face.contains(wrapped)) << "nothing drawn on the margins";
    EXPECT_NEAR(wrapped.left() - face.left(), face.right() - wrapped.right(), 6);
    EXPECT_NEAR(wrapped.top() - face.top(), face.bottom() - wrapped.bottom(), 3);

    box->SetMultiLine(false);
    EXPECT_LE(CaptionInk(*box).height(), lineHeight) << "one line";

    // One line of solid letters, far wider than the face: cut off at both of its edges.
    box->setText(QString(80, QLatin1Char('M')));
    const QRect single = CaptionInk(*box);
    EXPECT_EQ(box->CaptionFont(), box->font()) << "no font is small enough: the caption keeps its own";
    EXPECT_LE(single.height(), lineHeight);
    EXPECT_TRUE(face.contains(single)) << "cut off at its room, not drawn over the margins";
    EXPECT_LE(single.left() - face.left(), 3) << "runs into the left edge";
    EXPECT_LE(face.right() - single.right(), 3) << "runs into the right edge";
}

// A push-like caption keeps the style's button margin on both sides of the face: one that fits its
// room in the box's font is drawn in it; one that does not (three lines where two fit, one line
// wider than the face) in the largest smaller font in which it fits. Whatever the font, the screen
// reader gets a check box, its state and the whole caption.
TEST(ZelCheckBoxTest, PushLikeCaptionKeepsItsMarginsAndShrinksToFit)
{
    const QString threeLines =
        LongAnswer + QStringLiteral(" And the garden shed, the old car and the cellar as well.");
    const QString wideLine =
        QStringLiteral("Working/learning as smth other than what I've trained for, again");
    const struct {
        const char *name;
        QSize size;
        bool multiLine;
        QString text;
        bool shrinks;
    } cases[] = {
        {"two lines", {297, 32}, true, LongAnswer, false},
        {"three lines at full size", {297, 32}, true, threeLines, true},
        {"a short line", {297, 25}, false, QStringLiteral("It will be different in the future"),
         false},
        {"a line wider than the face", {297, 25}, false, wideLine, true},
        {"an ampersand", {120, 25}, false, QStringLiteral("Fen && Lantern"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto box = MakeBox(c.size, c.text);
        box->SetPushLike(true);
        box->SetMultiLine(c.multiLine);
        box->SetAlignVert(qlv::avCenter);
        box->SetAlignHorz(qlv::ahCenter);
        const QFont font = box->CaptionFont();
        EXPECT_EQ(font.pixelSize() < box->font().pixelSize(), c.shrinks) << font.pixelSize();
        EXPECT_GE(font.pixelSize(), qlv::SmallestCaptionPixelSize);
        EXPECT_EQ(font.family(), box->font().family());

        const QRect room = CaptionRoom(*box);
        const QRect ink = CaptionInk(*box);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(room.contains(ink)) << "ink " << ink.left() << ".." << ink.right() << ", room "
                                        << room.left() << ".." << room.right();
        EXPECT_NEAR(ink.left() - room.left(), room.right() - ink.right(), 3) << "centred";
        const int lines = c.multiLine ? 2 : 1;
        EXPECT_LE(ink.height(), lines * QFontMetrics(font).lineSpacing());
        // Shrunk as little as it takes: the next size up would not fit.
        if (c.shrinks) {
            QFont larger = font;
            larger.setPixelSize(font.pixelSize() + 1);
            const QRect bounds = QFontMetrics(larger).boundingRect(
                room, c.multiLine ? Qt::TextWordWrap : Qt::TextSingleLine, c.text);
            EXPECT_TRUE(bounds.width() > room.width() || bounds.height() > room.height());
        }

        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(box.get());
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
        QString caption = c.text;
        caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
        EXPECT_EQ(accessible->text(QAccessible::Name), caption);
        EXPECT_TRUE(accessible->state().checkable);
        EXPECT_FALSE(accessible->state().checked);
        box->setChecked(true);
        EXPECT_TRUE(accessible->state().checked);
    }
}

// A push-like box is a push button face: raised like an unchecked push button; checked, it keeps the
// pressed button's border around a face of its own colour. Turning PushLike on keeps a shown box's
// checked state and shows it checked at once.
TEST(ZelCheckBoxTest, PushLikeFaceMatchesAPushButton)
{
    // Both in one shown window, away from its corner, so that they are drawn in the same state.
    QWidget window;
    window.setFont(qlv::DialogFont());
    window.resize(200, 120);
    const QRect place(20, 20, 120, 32);
    auto *reference = new QPushButton(&window);
    reference->setCheckable(true);
    reference->setFocusPolicy(Qt::NoFocus);
    reference->setGeometry(place);
    auto *box = new TZelCheckBox(&window);
    box->setFocusPolicy(Qt::NoFocus);
    box->setGeometry(place.translated(0, 50));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage raised = Render(*reference);
    reference->setChecked(true);
    const QImage sunk = Render(*reference);
    ASSERT_NE(raised, sunk) << "the style draws checked buttons differently";

    box->setChecked(true);
    ASSERT_NE(Render(*box), sunk) << "a plain check box already looks like the button";
    box->SetPushLike(true);
    EXPECT_TRUE(box->isChecked());
    const QImage checked = Render(*box);
    EXPECT_NE(checked, sunk) << "the checked face has a colour of its own";
    const auto border = [](const QImage &image) {
        std::vector<QRgb> pixels;
        for (int x = 0; x < image.width(); ++x)
            pixels.insert(pixels.end(), {image.pixel(x, 0), image.pixel(x, image.height() - 1)});
        for (int y = 0; y < image.height(); ++y)
            pixels.insert(pixels.end(), {image.pixel(0, y), image.pixel(image.width() - 1, y)});
        return pixels;
    };
    EXPECT_EQ(border(checked), border(sunk)) << "the style's border stays";
    box->setChecked(false);
    EXPECT_EQ(Render(*box), raised);
}

TEST(ZelCheckBoxTest, AssigningTheStoredValueDoesNothing)
{
    struct TSetter {
        const char *name;
        std::function<void(TZelCheckBox &)> same;
        std::function<void(TZelCheckBox &)> other;
    };
    const TSetter setters[] = {
        {"AlignVert", [](TZelCheckBox &b) { b.SetAlignVert(qlv::avTop); },
         [](TZelCheckBox &b) { b.SetAlignVert(qlv::avBottom); }},
        {"AlignHorz", [](TZelCheckBox &b) { b.SetAlignHorz(qlv::ahLeft); },
         [](TZelCheckBox &b) { b.SetAlignHorz(qlv::ahRight); }},
        {"MultiLine", [](TZelCheckBox &b) { b.SetMultiLine(false); },
         [](TZelCheckBox &b) { b.SetMultiLine(true); }},
        {"PushLike", [](TZelCheckBox &b) { b.SetPushLike(false); },
         [](TZelCheckBox &b) { b.SetPushLike(true); }},
        {"Alignment", [](TZelCheckBox &b) { b.SetAlignment(qlv::taRightJustify); },
         [](TZelCheckBox &b) { b.SetAlignment(qlv::taLeftJustify); }},
    };

    // Counts the repaints and new size hints a box asks for.
    struct TCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    };

    for (const TSetter &setter : setters) {
        SCOPED_TRACE(setter.name);
        QWidget window;
        auto *box = new TZelCheckBox(&window);
        box->setText(QStringLiteral("Lantern"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        TCounter counter;
        box->installEventFilter(&counter);

        setter.same(*box);
        QApplication::processEvents();
        EXPECT_EQ(counter.paints, 0) << "the same value repainted the box";

        setter.other(*box);
        QTRY_VERIFY(counter.paints > 0);
    }
}

TEST(ZelCheckBoxTest, WholeFaceTakesClicksAndSpaceToggles)
{
    for (const bool pushLike : {false, true}) {
        SCOPED_TRACE(pushLike ? "push-like" : "plain");
        auto box = MakeBox(QSize(265, 32), QStringLiteral("Lantern"));
        box->SetPushLike(pushLike);
        box->SetAlignment(qlv::taLeftJustify);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        QSignalSpy clicks(box.get(), &QAbstractButton::clicked);

        // Corners far from the box and from the caption.
        for (const QPoint at : {QPoint(2, 2), QPoint(160, 29), QPoint(262, 2)}) {
            const bool before = box->isChecked();
            QTest::mouseClick(box.get(), Qt::LeftButton, {}, at);
            EXPECT_NE(box->isChecked(), before) << "no toggle at " << at.x() << "," << at.y();
        }
        EXPECT_EQ(clicks.count(), 3);

        box->setFocus();
        const bool before = box->isChecked();
        QTest::keyClick(box.get(), Qt::Key_Space);
        EXPECT_NE(box->isChecked(), before);
        EXPECT_EQ(clicks.count(), 4);

        // From code: the state changes, no click is raised (callers carry out the click's effect).
        box->setChecked(!box->isChecked());
        EXPECT_EQ(clicks.count(), 4);
    }
}

// A screen reader reads either look as a check box named by its caption as the user reads it, with
// the shortcut letter as its accelerator; its toggle action is a click, raised only while the box
// is enabled.
TEST(ZelCheckBoxTest, ScreenReaderReadsACheckBoxAndTogglesByAClick)
{
    const struct {
        QString caption;
        QString name;
        QString accelerator;
    } cases[] = {
        {QStringLiteral("Lantern"), QStringLiteral("Lantern"), QString()},
        {QStringLiteral("Sorrel && Kestrel"), QStringLiteral("Sorrel & Kestrel"), QString()},
        {QStringLiteral("&Money"), QStringLiteral("Money"), QStringLiteral("Alt+M")},
    };
    for (const bool pushLike : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.caption.toStdString() + (pushLike ? ", push-like" : ", plain"));
            auto box = MakeBox(QSize(265, 32), c.caption);
            box->SetPushLike(pushLike);
            box->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
            QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box.get());
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(read->role(), QAccessible::CheckBox);
            EXPECT_EQ(read->text(QAccessible::Name), c.name);
            EXPECT_EQ(read->text(QAccessible::Accelerator), c.accelerator);
            EXPECT_TRUE(read->state().checkable);
            EXPECT_FALSE(read->state().checked);

            QAccessibleActionInterface *actions = read->actionInterface();
            ASSERT_NE(actions, nullptr);
            const QString toggle = QAccessibleActionInterface::toggleAction();
            ASSERT_TRUE(actions->actionNames().contains(toggle));
            QSignalSpy clicks(box.get(), &QAbstractButton::clicked);
            actions->doAction(toggle);
            EXPECT_TRUE(box->isChecked());
            EXPECT_TRUE(read->state().checked);
            EXPECT_EQ(clicks.count(), 1);
            box->setEnabled(false);
            actions->doAction(toggle);
            EXPECT_TRUE(box->isChecked());
            EXPECT_EQ(clicks.count(), 1);

            box->setAccessibleName(QStringLiteral("Named"));
            EXPECT_EQ(read->text(QAccessible::Name), QStringLiteral("Named"));
        }
    }
}

TEST(ZelCheckBoxTest, SizeHintFollowsCaptionFontAndLook)
{
    auto box = MakeBox(QSize(100, 20), QStringLiteral("Fen"));
    const QSize shortHint = box->sizeHint();
    box->setText(LongAnswer);
    const QSize longHint = box->sizeHint();
    EXPECT_GT(longHint.width(), shortHint.width() + 200);
    EXPECT_EQ(box->sizeHint(), longHint);

    QFont larger = qlv::DialogFont();
    larger.setPixelSize(22);
    box->setFont(larger);
    EXPECT_GT(box->sizeHint().height(), longHint.height());
    box->setFont(qlv::DialogFont());
    EXPECT_EQ(box->sizeHint(), longHint);

    box->SetPushLike(true);
    QPushButton button(LongAnswer);
    button.setFont(qlv::DialogFont());
    EXPECT_EQ(box->sizeHint().height(), button.sizeHint().height())
        << "a push-like box sizes like a push button";
    EXPECT_GE(box->sizeHint().width(), button.sizeHint().width());
    EXPECT_LE(box->sizeHint().width(), button.sizeHint().width() + 8);
}

} // namespace
