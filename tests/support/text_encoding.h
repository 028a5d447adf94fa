#pragma once
// Checks that a text is strict UTF-8 and that Windows-1251 can hold it, for the tests of the
// program's fixed texts.

#include <iconv.h>

#include <string_view>

namespace qlv::testsupport {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

class Cp1251Converter final {
public:
    Cp1251Converter();
    ~Cp1251Converter();
    Cp1251Converter(const Cp1251Converter &) = delete;
    Cp1251Converter &operator=(const Cp1251Converter &) = delete;

    bool isOpen() const;

    // True when every character of text has a Windows-1251 byte (no transliteration).
    bool converts(std::string_view text);

private:
    iconv_t m_cd;
};

} // namespace qlv::testsupport
