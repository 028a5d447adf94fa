#pragma once
// Checks that Windows-1251 can hold a text, for the tests of the program's fixed texts.

#include <iconv.h>

#include <string_view>

namespace qlv::testsupport {

class TCp1251Converter final {
public:
    TCp1251Converter();
    ~TCp1251Converter();
    TCp1251Converter(const TCp1251Converter &) = delete;
    TCp1251Converter &operator=(const TCp1251Converter &) = delete;

    bool IsOpen() const;

    // True when every character of text has a Windows-1251 byte (no transliteration).
    bool Converts(std::string_view text);

private:
    iconv_t m_cd;
};

} // namespace qlv::testsupport
