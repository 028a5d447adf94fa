#include "text_encoding.h"

#include <cstdint>
#include <string>

namespace qlv::testsupport {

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
