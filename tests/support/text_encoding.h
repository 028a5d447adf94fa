#pragma once
// Checks that a text is strict UTF-8 and that Windows-1251 can hold it, for the tests of the
// program's fixed texts.

#include <iconv.h>

#include <string_view>

namespace qlv::testsupport {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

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
