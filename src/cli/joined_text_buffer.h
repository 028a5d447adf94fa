#pragma once
// Turns input that arrives in pieces of any size into joined text that can be read at once, so the
// decoder describes a stream as it comes without holding all of it.

#include <cstddef>
#include <string>
#include <string_view>

namespace qlv::cli {

// Joins the logical lines of the input (a line break is LF, CR LF or CR, also when CR and LF
// arrive in different pieces) exactly as JoinLines does, and hands the joined text out in pieces
// that end after a space, where no item can go on. Describing the pieces one after the other gives
// what describing all the joined text in one call gives. Only a run without a space is held whole,
// however long it is.
class JoinedTextBuffer final {
public:
    void Append(std::string_view input);

    // No more input: a last line without a line break gets its space.
    void Finish();

    // The joined text that can be read now. Consume() drops it once it has been read.
    std::string_view Readable() const { return std::string_view(m_text).substr(0, m_readable); }
    void Consume();

private:
    std::string m_text;          // joined text not yet consumed
    std::size_t m_readable = 0;  // Readable() is m_text up to here
    bool m_afterCarriageReturn = false;
    bool m_lineOpen = false;     // a line has begun since the last line break
};

} // namespace qlv::cli
