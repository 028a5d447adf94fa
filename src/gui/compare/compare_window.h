#pragma once
// The compare window: two codes in, where the two fans agree category by category, and how close
// they are.

#include "answers/answer_record.h"
#include "answers/code_comparison.h"
#include "decoder/code_input_box.h"

#include <QColor>
#include <QDialog>

#include <string>

class QLabel;
class QPalette;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace qlv {

class TInterfaceLanguage;

class TFCompare final : public QDialog {
    Q_OBJECT

public:
    // Reads and shows in language, now and whenever it changes.
    explicit TFCompare(TInterfaceLanguage &language, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr; // "First code"
    TCodeInputBox *M1 = nullptr;
    QLabel *Label2 = nullptr; // "Second code"
    TCodeInputBox *M2 = nullptr;
    QPushButton *Button1 = nullptr; // Compare
    QLabel *Summary = nullptr;
    QTableWidget *Table = nullptr; // a row per category: title, both answers, verdict
    QPlainTextEdit *Notes = nullptr;
    QPushButton *Button2 = nullptr; // Close

    // The table's columns.
    enum TColumn { TitleColumn, FirstColumn, SecondColumn, VerdictColumn, ColumnCount };

    // How many notes are listed at most; a last line says how many more there were.
    static constexpr std::size_t ListedNotes = 1000;

    void Button1Click(); // compares M1 with M2 (Return and Ctrl+Return too)
    void Button2Click(); // closes the window; the boxes keep their text

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void ShowCaptions();
    // Compares the texts last compared again, in the interface language.
    void ShowComparison();
    void FitColumns();

    TInterfaceLanguage &m_language;
    // What the table shows was compared from these; none until Compare is first pressed.
    bool m_compared = false;
    std::string m_first;
    std::string m_second;
};

// The tint of a table row of the verdict, from palette: none (the base colour) for neither.
QColor VerdictTint(TVerdict verdict, const QPalette &palette);

} // namespace qlv
