#include "cli/joined_text_buffer.h"

namespace qlv::cli {

void JoinedTextBuffer::Append(std::string_view input)
{
    const std::size_t oldSize = m_text.size();
    for (std::size_t pos = 0; pos < input.size(); ++pos) {
        const char c = input[pos];
        if (m_afterCarriageReturn) {
            m_afterCarriageReturn = false;
            if (c == '\n')
                continue; // the CR already ended the line
        }
        if (c == '\r' || c == '\n') {
            m_text.push_back(' ');
            m_lineOpen = false;
            m_afterCarriageReturn = c == '\r';
            continue;
        }
        // Copy the rest of the line in one go.
        std::size_t end = pos;
        while (end < input.size() && input[end] != '\r' && input[end] != '\n')
            ++end;
        m_text.append(input.substr(pos, end - pos));
        m_lineOpen = true;
        pos = end - 1;
    }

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
