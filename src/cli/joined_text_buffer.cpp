#include "cli/joined_text_buffer.h"

#include "decoder/description.h"

namespace qlv::cli {

void JoinedTextBuffer::Append(std::string_view input)
{
    const std::size_t oldSize = m_text.size();
    if (input.empty())
        return;
    if (m_afterCarriageReturn && input.front() == '\n')
        input.remove_prefix(1); // the CR at the end of the last piece already ended the line
    m_afterCarriageReturn = false;
    if (input.empty())
        return;
    m_afterCarriageReturn = input.back() == '\r';
    m_lineOpen = AppendJoinedLines(input, m_text);

    // Every reading step stops at a space (a key after "!" may be the space itself, and the item
    // ends right after it), so the text can be cut after its last space, the one that ends a line
    // or any other. Only the new text is searched, so a long run without a space costs no rescans.
    for (std::size_t pos = m_text.size(); pos > oldSize; --pos) {
        if (m_text[pos - 1] == ' ') {
            m_readable = pos;
            break;
        }
    }
}

void JoinedTextBuffer::Finish()
{
    if (m_lineOpen) {
        m_text.push_back(' ');
        m_lineOpen = false;
    }
    m_afterCarriageReturn = false;
    m_readable = m_text.size();
}

void JoinedTextBuffer::Consume()
{
    m_text.erase(0, m_readable);
    m_readable = 0;
}

} // namespace qlv::cli
