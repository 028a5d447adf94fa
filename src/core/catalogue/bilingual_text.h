#pragma once
// A fixed text of the program in both interface languages.

#include "catalogue/catalogue.h"

#include <string_view>

namespace qlv {

// Both halves are UTF-8 and representable in Windows-1251.
struct TBilingualText {
    std::string_view English;
    std::string_view Russian;

    constexpr std::string_view In(TLanguage language) const
    {
        return language == TLanguage::Russian ? Russian : English;
    }
};

} // namespace qlv
