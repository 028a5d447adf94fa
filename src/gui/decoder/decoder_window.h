#pragma once
// The decoder window: a code string in, its description out, in the current interface language.

#include "text/joined_text.h"
#include "decoder/code_input_box.h"
#include "decoder/description_box.h"
#include "description/description.h"
#include "answers/answer_record.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QTextEdit>
#include <QTimer>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPalette;
class QPoint;
class QPushButton;
class QTextCursor;

namespace qlv {

class TInterfaceLanguage;

class TFDecode final : public QDialog {
    Q_OBJECT

public:
    // Decodes in language's half of the catalogue, and shows language's captions, now and
    // whenever it changes.
    explicit TFDecode(TInterfaceLanguage &language, QWidget *parent = nullptr);

    TCodeInputBox *M1 = nullptr;
    QPushButton *Button1 = nullptr;
    TDescriptionBox *M2 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr; // Edit in wizard
    // Above M2 while M1 holds a text too long to be described as it is typed, until Decode is
    // pressed or the text is short again.
    QLabel *LongTextNotice = nullptr;

    // Where a decode stops, so that a huge paste neither freezes the window nor exhausts memory.
    TDescriptionLimit DescriptionLimit = WindowDescriptionLimit;

    void Button2Click(); // closes the window; both boxes keep their text
    void Button1Click(); // decodes M1 into M2 at once, at any length
    // Reads M1 into answers as Decode reads it and, unless the user cancels, closes the window and
    // asks for a wizard run with them (Ctrl+E too), on the page of the item after M1's cursor when
    // that item is part of the code, on page 1 otherwise.
    void Button3Click();
    // The end of an edit's run: the code in M1 replaced by code, the words around it kept (one
    // undo step brings the old text back), and decoded.
    void PutEditedCode(const QString &code);

    // How many messages of a decode are underlined in M1 at most, so that a huge text keeps Decode
    // fast.
    static constexpr std::size_t MaxUnderlines = 2000;

    // While M1 holds at most this many bytes of UTF-8 (its line breaks one each), every change to
    // it is decoded as Decode would once no further change has come for DecodePause.
    static constexpr std::size_t LiveDecodeLimit = 64 * 1024;
    static constexpr std::chrono::milliseconds DefaultDecodePause{250};
    std::chrono::milliseconds DecodePause() const;
    void SetDecodePause(std::chrono::milliseconds pause);
    // Whether a change waits for its pause to be decoded.
    bool IsDecodePending() const { return m_decodePause.isActive(); }

signals:
    // Edit in wizard: a wizard run with these records, page on screen. The window has closed.
    void EditRequested(const TAnswerRecords &records, int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // What the last decode found: where each item and message stands in the joined text and in
    // M2, for the underlines in M1 and the linking of the two boxes. Gone once M1 is edited.
    struct TDecodeLinks {
        TJoinedTextBuffer Joined;
        TDescriptionMap Map;
        struct TUnderline {
            int Begin = 0; // document positions in M1
            int End = 0;
            QString Message;
        };
        std::vector<TUnderline> Underlines;
        // The same, as M1 draws them; made once, since making a cursor is slow in a long line.
        QList<QTextEdit::ExtraSelection> UnderlineSelections;
    };

    void ShowCaptions();
    // The page Edit in wizard opens: that of the item after M1's cursor.
    int EditPage() const;
    // Describes text into M2, with the underlines and links; what Decode and a pause both do.
    void Decode(const std::string &text);
    void M1Changed();
    void DecodeAfterPause();
    void ShowLongTextNotice(bool shown);
    int NoticeHeight(int width) const;
    void PlaceControls();
    void UpdateMinimumSize();
    int EditButtonWidth() const;
    void ShowLinks();
    void ClearLinks();
    void M1CursorMoved();
    void M2CursorMoved();
    // Puts the focus in M1 with the characters of the message on line of M2 selected.
    void SelectMessageOfLine(std::size_t line);
    // The document positions in M1 of the joined text's bytes [offset, offset + length).
    std::pair<int, int> M1Span(std::uint64_t offset, std::uint64_t length) const;
    QTextCursor M1Range(std::uint64_t offset, std::uint64_t length) const;
    void HighlightInM1(const QTextCursor &range);
    void HighlightInM2(std::size_t firstLine, std::size_t lineCount);
    // Highlights item in both boxes, or no item for nullptr; returns its characters in M1.
    QTextCursor ShowItem(const TDescriptionMap::TItem *item);
    void ShowUnderlineTip(const QPoint &viewportPos, const QPoint &globalPos);

    TInterfaceLanguage &m_language;
    QTimer m_decodePause;
    std::unique_ptr<TDecodeLinks> m_links;
    bool m_moving = false; // a box's cursor is being moved to follow the other box
    int m_editButtonWidth = 0;
};

// The colours of the links: the red of the underlines, chosen for a contrast of at least 3:1
// against base, and the light background of a highlighted item.
QColor UnderlineColor(const QPalette &palette);
QColor LinkHighlightColor(const QPalette &palette);

} // namespace qlv
