#include "compare/compare_window.h"

#include "catalogue/counted_text.h"

#include "catalogue/program_texts.h"
#include "shell/interface_language.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>
#include <cmath>

namespace qlv {

namespace {

constexpr int InitialWidth = 760;
constexpr int InitialHeight = 560;
constexpr int BoxLines = 3;       // shown at once in each input box
constexpr int NotesLines = 4;     // shown at once in the notes box, at most
constexpr int TableRowsShown = 4; // at least, at the window's minimum size

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The height of a text box that shows lines lines of its font.
int BoxHeight(const QPlainTextEdit *box, int lines)
{
    const int margin = 2 * int(std::ceil(box->document()->documentMargin()));
    return lines * box->fontMetrics().lineSpacing() + margin + 2 * box->frameWidth();
}

TCodeInputBox *MakeInputBox(QWidget *parent, const char *name)
{
    auto *box = new TCodeInputBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setTabChangesFocus(true);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A code item has no spaces, so a long one must still wrap inside the box.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setFixedHeight(BoxHeight(box, BoxLines));
    return box;
}

QColor Blend(const QColor &base, const QColor &tint, double share)
{
    return QColor::fromRgbF(float(base.redF() * (1 - share) + tint.redF() * share),
                            float(base.greenF() * (1 - share) + tint.greenF() * share),
                            float(base.blueF() * (1 - share) + tint.blueF() * share));
}

QString VerdictText(TVerdict verdict, TLanguage language)
{
    if (verdict == TVerdict::Neither)
        return {};
    return Utf8(VerdictSymbol(verdict)) + QLatin1Char(' ') + Utf8(VerdictWord(verdict, language));
}

constexpr TVerdict Verdicts[] = {TVerdict::Neither,   TVerdict::Same,          TVerdict::Close,
                                 TVerdict::Apart,     TVerdict::OnlyFirst,     TVerdict::OnlySecond,
                                 TVerdict::NotComparable};

} // namespace

QColor VerdictTint(TVerdict verdict, const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const auto role = [&palette](QPalette::ColorRole r) {
        return palette.color(QPalette::Active, r);
    };
    switch (verdict) {
    case TVerdict::Neither:
        break;
    case TVerdict::Same:
        return Blend(base, role(QPalette::Highlight), 0.24);
    case TVerdict::Close:
        return Blend(base, role(QPalette::Highlight), 0.1);
    case TVerdict::Apart:
        return Blend(base, role(QPalette::LinkVisited), 0.16);
    case TVerdict::OnlyFirst:
    case TVerdict::OnlySecond:
        return Blend(base, role(QPalette::ToolTipBase), 0.85);
    case TVerdict::NotComparable:
        return Blend(base, role(QPalette::Mid), 0.3);
    }
    return base;
}

TFCompare::TFCompare(TInterfaceLanguage &language, QWidget *parent)
    : QDialog(parent)
    , m_language(language)
{
    setObjectName(QStringLiteral("FCompare"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    M1 = MakeInputBox(this, "M1");
    Label1->setBuddy(M1);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    M2 = MakeInputBox(this, "M2");
    Label2->setBuddy(M2);
    for (TCodeInputBox *box : {M1, M2})
        box->installEventFilter(this);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);

    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Summary->setTextInteractionFlags(Qt::TextSelectableByMouse);

    Table = new QTableWidget(CategoryCount, ColumnCount, this);
    Table->setObjectName(QStringLiteral("Table"));
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setWordWrap(false);
    Table->setTextElideMode(Qt::ElideRight);
    Table->setTabKeyNavigation(false);
    Table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Table->verticalHeader()->hide();
    Table->horizontalHeader()->setHighlightSections(false);
    Table->horizontalHeader()->setSectionResizeMode(TitleColumn, QHeaderView::Fixed);
    Table->horizontalHeader()->setSectionResizeMode(FirstColumn, QHeaderView::Stretch);
    Table->horizontalHeader()->setSectionResizeMode(SecondColumn, QHeaderView::Stretch);
    Table->horizontalHeader()->setSectionResizeMode(VerdictColumn, QHeaderView::Fixed);
    for (int row = 0; row < CategoryCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            Table->setItem(row, column, item);
        }
    }
    for (int column = 0; column < ColumnCount; ++column)
        Table->setHorizontalHeaderItem(column, new QTableWidgetItem);

    Notes = new QPlainTextEdit(this);
    Notes->setObjectName(QStringLiteral("Notes"));
    Notes->setReadOnly(true);
    Notes->setTabChangesFocus(true);
    Notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Notes->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Notes->setMinimumHeight(BoxHeight(Notes, 2));
    Notes->setMaximumHeight(BoxHeight(Notes, NotesLines));

    Button2 = new QPushButton(this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Label2, 0, 1);
    layout->addWidget(M1, 1, 0);
    layout->addWidget(M2, 1, 1);
    layout->addWidget(Button1, 1, 2, Qt::AlignTop);
    layout->addWidget(Summary, 2, 0, 1, 3);
    layout->addWidget(Table, 3, 0, 1, 3);
    layout->addWidget(Notes, 4, 0, 1, 3);
    layout->addWidget(Button2, 5, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(3, 1);

    setTabOrder(M1, M2);
    setTabOrder(M2, Button1);
    setTabOrder(Button1, Table);
    setTabOrder(Table, Notes);
    setTabOrder(Notes, Button2);

    connect(Button1, &QPushButton::clicked, this, &TFCompare::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFCompare::Button2Click);
    // Ctrl+Return compares from anywhere in the window; in the boxes eventFilter sees it first.
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, Button1, &QPushButton::click);
    }

    ShowCaptions();
    ShowComparison();
    connect(&m_language, &TInterfaceLanguage::Changed, this, [this] {
        ShowCaptions();
        ShowComparison();
    });
    resize(InitialWidth, InitialHeight);
    M1->setFocus();
}

void TFCompare::ShowCaptions()
{
    const auto text = [this](const TBilingualText &t) { return m_language.Text(t); };
    setWindowTitle(text(Texts::CompareTitle));
    Label1->setText(text(Texts::FirstCodeCaption));
    Label2->setText(text(Texts::SecondCodeCaption));
    M1->setAccessibleName(text(Texts::FirstCodeCaption));
    M2->setAccessibleName(text(Texts::SecondCodeCaption));
    Button1->setText(text(Texts::CompareCaption));
    Button2->setText(text(Texts::CloseCaption));
    Table->setAccessibleName(text(Texts::ComparisonTableName));
    Notes->setAccessibleName(text(Texts::CompareNotesName));
    Table->horizontalHeaderItem(TitleColumn)->setText(text(Texts::CategoryColumn));
    Table->horizontalHeaderItem(FirstColumn)->setText(text(Texts::FirstCodeCaption));
    Table->horizontalHeaderItem(SecondColumn)->setText(text(Texts::SecondCodeCaption));
    Table->horizontalHeaderItem(VerdictColumn)->setText(text(Texts::VerdictColumn));
    FitColumns();
}

void TFCompare::Button1Click()
{
    m_first = M1->LogicalText().toStdString();
    m_second = M2->LogicalText().toStdString();
    m_compared = true;
    ShowComparison();
}

void TFCompare::Button2Click()
{
    close();
}

void TFCompare::ShowComparison()
{
    const TLanguage language = m_language.Language();
    const TCategories &categories = CategoriesOf(language);
    for (int row = 0; row < CategoryCount; ++row)
        Table->item(row, TitleColumn)->setText(Utf8(categories[std::size_t(row)].Title));
    if (!m_compared)
        return;

    // Long texts take a while to read.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    std::string notes;
    std::uint64_t noteCount = 0;
    TAnswerRecords first{}, second{};
    const TCodeComparison comparison = CompareCodes(
        m_first, m_second, language,
        [&](const TCompareNote &note) {
            // The reader's line for the notes it did not give counts as those notes.
            if (note.Note.MoreNotes > 0) {
                noteCount += note.Note.MoreNotes;
                return;
            }
            if (noteCount++ >= ListedNotes)
                return;
            if (!notes.empty())
                notes += '\n';
            AppendCompareNote(notes, note, note.Note.Position, language, TNoteWord::Named);
        },
        &first, &second);

    Summary->setText(Utf8(ComparisonSummary(comparison, language)));
    for (int row = 0; row < CategoryCount; ++row) {
        const auto index = std::size_t(row);
        const TVerdict verdict = comparison.Categories[index].Verdict;
        const QString words[] = {Utf8(AnswerInWords(row, first[index], language)),
                                 Utf8(AnswerInWords(row, second[index], language))};
        for (const int column : {FirstColumn, SecondColumn}) {
            QTableWidgetItem *item = Table->item(row, column);
            const QString &text = words[column == FirstColumn ? 0 : 1];
            item->setText(text);
            // The column shortens it; the tooltip has it whole.
            item->setToolTip(text);
        }
        Table->item(row, VerdictColumn)->setText(VerdictText(verdict, language));
        const QBrush tint(VerdictTint(verdict, Table->palette()));
        for (int column = 0; column < ColumnCount; ++column)
            Table->item(row, column)->setBackground(verdict == TVerdict::Neither ? QBrush() : tint);
    }

    QString listed = Utf8(notes);
    if (noteCount > ListedNotes) {
        listed += QLatin1Char('\n')
                  + m_language.Text(Texts::MoreNotesText)
                        .arg(Utf8(GroupedNumber(noteCount - ListedNotes, language)));
    }
    Notes->setPlainText(listed);
}

void TFCompare::FitColumns()
{
    // The title and verdict columns are as wide as their longest text in either language, so that
    // switching the language moves nothing; the answers share the rest and are shortened to it.
    QHeaderView *header = Table->horizontalHeader();
    const QFontMetrics cell = Table->fontMetrics();
    // The item's text margins on both sides, and a pixel more on each.
    const int textMargin =
        Table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Table) + 1;
    const int cellMargin = 2 * textMargin + 2;
    // The header's own measure of a heading, in either language.
    const auto headingWidth = [&](int column, const TBilingualText &text) {
        QTableWidgetItem *item = Table->horizontalHeaderItem(column);
        const QString shown = item->text();
        int width = 0;
        for (const TLanguage language : {TLanguage::English, TLanguage::Russian}) {
            item->setText(InterfaceText(text, language));
            width = std::max(width, header->sectionSizeHint(column));
        }
        item->setText(shown);
        return width;
    };
    int titleWidth = headingWidth(TitleColumn, Texts::CategoryColumn);
    int verdictWidth = headingWidth(VerdictColumn, Texts::VerdictColumn);
    for (const TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        for (const TCategory &category : CategoriesOf(language)) {
            titleWidth =
                std::max(titleWidth, cell.horizontalAdvance(Utf8(category.Title)) + cellMargin);
        }
        for (const TVerdict verdict : Verdicts) {
            verdictWidth = std::max(
                verdictWidth, cell.horizontalAdvance(VerdictText(verdict, language)) + cellMargin);
        }
    }
    const int answerWidth = std::max({headingWidth(FirstColumn, Texts::FirstCodeCaption),
                                      headingWidth(SecondColumn, Texts::SecondCodeCaption),
                                      10 * cell.averageCharWidth()});
    header->setMinimumSectionSize(std::min({answerWidth, titleWidth, verdictWidth}));
    Table->setColumnWidth(TitleColumn, titleWidth);
    Table->setColumnWidth(VerdictColumn, verdictWidth);
    // Narrower than this the answer columns would lose their headings, or a scroll bar come in.
    const int scrollBar = Table->verticalScrollBar()->sizeHint().width();
    Table->setMinimumWidth(titleWidth + verdictWidth + 2 * answerWidth + scrollBar
                           + 2 * Table->frameWidth());
    // Rows of one line each, as in a list, so that most of the 22 show at once.
    Table->verticalHeader()->setDefaultSectionSize(cell.height() + 8);
    Table->setMinimumHeight(header->sizeHint().height()
                            + TableRowsShown * Table->verticalHeader()->defaultSectionSize()
                            + 2 * Table->frameWidth());
}

bool TFCompare::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == M1 || watched == M2) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return compares, as Decode's box decodes; Shift+Return breaks the line.
        if (IsReturnKey(key) && !(key->modifiers() & Qt::ShiftModifier)) {
            Button1->click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFCompare::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        for (TCodeInputBox *box : {M1, M2})
            box->setFixedHeight(BoxHeight(box, BoxLines));
        FitColumns();
    }
}

} // namespace qlv
