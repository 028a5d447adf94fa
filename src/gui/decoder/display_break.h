#pragma once
// Where a line too long for one display block is cut: between two grapheme clusters, so that each
// block, laid out on its own, still shows every character whole. The decoder's input and output
// boxes both hold long lines in several blocks.

#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

class QTextBlock;
class QTextDocument;

namespace qlv {

// How far a window in which cluster boundaries are found reaches beyond the places asked about:
// enough for what decides a boundary, but for the two rules that look further back (see
// TClusterWindow).
constexpr qsizetype ClusterContext = 32;

// Whether a cut before text[i] would part the two halves of a surrogate pair.
bool SplitsSurrogatePair(QStringView text, qsizetype i);

// The grapheme cluster boundaries of text between two places, found by QTextBoundaryFinder over a
// window around them only, so that a line of megabytes costs no more than the neighbourhood of
// each break. text must begin a cluster: a line's start, or a display break between clusters.
class TClusterWindow {
public:
    TClusterWindow(QStringView text, qsizetype first, qsizetype last);

    // Whether a display block may start at text[i], for i from first to last.
    bool IsBoundary(qsizetype i) const;

private:
    QStringView m_text;
    qsizetype m_start;
    mutable QTextBoundaryFinder m_finder; // over the window only
};

// Where to cut text into a display block that starts at from, a cluster's start, and holds at most
// maxLength units: after a space near ideal if there is one, else between clusters as near ideal
// as there is a place. A cluster around ideal that no block can hold whole is cut between two code
// points at ideal.
qsizetype CutNear(QStringView text, qsizetype from, qsizetype ideal, qsizetype maxLength);

// The text of document between two positions as the lines it holds: a line feed between two
// blocks, but none before a block that continuesLine says goes on with the line of the one before.
QString LogicalTextBetween(const QTextDocument &document, int from, int to,
                           bool (*continuesLine)(const QTextBlock &));

} // namespace qlv
