#pragma once
// Small helpers for writing JSON into a std::string, without Qt, for output that is streamed.

#include <string>
#include <string_view>

namespace qlv::cli {

// Appends text as a JSON string. Bytes that are not UTF-8 are written as U+FFFD, so the output
// is always valid JSON whatever the input held.
void AppendJsonString(std::string &out, std::string_view text);

void AppendJsonInt(std::string &out, long long value);

} // namespace qlv::cli
