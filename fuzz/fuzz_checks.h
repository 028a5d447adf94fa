#pragma once
// What the fuzz targets share: how a broken invariant ends the run.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qlv::fuzz {

[[noreturn]] inline void Fail(const char *what, std::string_view detail = {})
{
    std::fprintf(stderr, "invariant broken: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void Check(bool holds, const char *what, std::string_view detail = {})
{
    if (!holds)
        Fail(what, detail);
}

} // namespace qlv::fuzz
