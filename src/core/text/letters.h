#pragma once
// Letters and digits of any script, so that the windows and the command line tell words from the
// rest of a text alike.

namespace qlv {

enum class TCharacterKind : unsigned char { Other, Letter, Digit };

// Letter: a code point of the Unicode general categories Lu, Ll, Lt, Lm or Lo. Digit: one of Nd.
TCharacterKind CharacterKindOf(char32_t codePoint);

inline bool IsLetterOrDigitCodePoint(char32_t codePoint)
{
    return CharacterKindOf(codePoint) != TCharacterKind::Other;
}

} // namespace qlv
