#include "json_writer.h"

#include "text/visible_text.h"

#include <charconv>

namespace qlv::cli {

namespace {

void AppendUnit(std::string &out, char32_t unit)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out.append("\\u");
    for (int shift = 12; shift >= 0; shift -= 4)
        out.push_back(Hex[(unit >> shift) & 0xF]);
}

// A character as \uXXXX, beyond the BMP as its surrogate pair.
void AppendEscaped(std::string &out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        AppendUnit(out, codePoint);
        return;
    }
    const char32_t offset = codePoint - 0x10000;
    AppendUnit(out, 0xD800 + (offset >> 10));
    AppendUnit(out, 0xDC00 + (offset & 0x3FF));
}

} // namespace

void AppendJsonString(std::string &out, std::string_view text)
{
    out.push_back('"');
    for (std::size_t pos = 0; pos < text.size();) {
        // A run of printable ASCII other than the quote and the backslash goes in as it is.
        std::size_t plain = pos;
        while (plain < text.size()) {
            const unsigned char p = static_cast<unsigned char>(text[plain]);
            if (p < 0x20 || p >= 0x7F || p == '"' || p == '\\')
                break;
            ++plain;
        }
        if (plain > pos) {
            out.append(text.substr(pos, plain - pos));
            pos = plain;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c >= 0x80) {
            pos = AppendCharacter(out, text, pos, AppendEscaped);
            continue;
        }
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        default:
            if (c < 0x20 || c == 0x7F) {
                AppendEscaped(out, c);
            } else {
                out.push_back(static_cast<char>(c));
            }
            break;
        }
        ++pos;
    }
    out.push_back('"');
}

void AppendJsonInt(std::string &out, long long value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace qlv::cli
