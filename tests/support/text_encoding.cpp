#include "text_encoding.h"

#include <cstdint>
#include <string>

namespace qlv::testsupport {

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t point = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            point = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            point = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            point = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (point < smallest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

TCp1251Converter::TCp1251Converter()
    : m_cd(iconv_open("CP1251", "UTF-8"))
{
}

TCp1251Converter::~TCp1251Converter()
{
    if (IsOpen())
        iconv_close(m_cd);
}

bool TCp1251Converter::IsOpen() const
{
    return m_cd != reinterpret_cast<iconv_t>(std::intptr_t{-1});
}

bool TCp1251Converter::Converts(std::string_view text)
{
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    std::string input(text);
    std::string output(text.size() + 4, '\0');
    char *in = input.data();
    char *out = output.data();
    std::size_t inLeft = input.size();
    std::size_t outLeft = output.size();
    const std::size_t result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
    return result == 0 && inLeft == 0;
}

} // namespace qlv::testsupport
