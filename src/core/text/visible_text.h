#pragma once
// Characters quoted in messages, shown so that none of them can act on a terminal or vanish in a
// window.

#include "text/utf8.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qlv {

// True for a code point of the Unicode general categories Cc, Cf, Zl, Zp, Mn or Me, or a default
// ignorable one: a character that shows nothing by itself, joins its neighbour, or steers the
// terminal or the text's direction.
bool IsInvisibleCodePoint(char32_t codePoint);

// Appends the character that starts at pos: as it is, as U+FFFD for a byte that starts no
// well-formed UTF-8 character, or through show(out, codePoint) when it is invisible. Returns the
// position after it.
template <typename Show>
std::size_t AppendCharacter(std::string &out, std::string_view text, std::size_t pos, Show &&show)
{
    const TUtf8Character character = DecodeUtf8(text, pos);
    if (!character.WellFormed)
        out.append(ReplacementCharacter);
    else if (IsInvisibleCodePoint(character.CodePoint))
        show(out, character.CodePoint);
    else
        out.append(text.substr(pos, character.Length));
    return pos + character.Length;
}

// Appends text with every character shown visibly: a C0 control (tab included) as its control
// picture (U+2400 plus its code), DEL as U+2421, any other invisible code point as "U+XXXX" (at
// least four upper-case hex digits), a byte that starts no well-formed UTF-8 character as U+FFFD,
// and every other character as it is.
void AppendVisible(std::string &out, std::string_view text);

// A message that quotes what it is about: prefix (ending in a space), then quoted, shown visibly,
// in double quotes.
void AppendMessage(std::string &out, std::string_view prefix, std::string_view quoted);

} // namespace qlv
