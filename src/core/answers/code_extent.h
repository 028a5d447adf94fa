#pragma once
// Where the code that reading a text into answers takes stands in that text, and which of its
// items a character of the text belongs to: what Edit in wizard needs to open the page of an item
// and to put the edited code back in its place.

#include "text/joined_text.h"

#include <optional>
#include <string_view>

namespace qlv {

// The code's first and last character (both part of it), as TTextPosition counts them in the
// text whose lines are not yet joined.
struct TCodeExtent {
    TTextPosition First;
    TTextPosition Last;

    friend bool operator==(const TCodeExtent &, const TCodeExtent &) = default;
};

// The code that AnswersFromCode finds in input among the words around it: from its first
// character to the last character of its last item before a second QLV item, if one follows
// inside it. None when the text holds no code.
std::optional<TCodeExtent> FindCodeExtent(std::string_view input);

// The category of the item that the character at position belongs to, when that item is part of
// the code FindCodeExtent finds; none for a character between items, outside the code, past the
// end of its line, or in an item of an unknown key.
std::optional<int> CategoryOfItemAt(std::string_view input, TTextPosition position);

} // namespace qlv
