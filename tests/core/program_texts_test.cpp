// Checks the program's fixed texts in two languages: that both halves can be shown and written in
// Windows-1251, that they are translated and agree in form, and that no such text is written
// anywhere but in the one table.

#include "catalogue/program_texts.h"
#include "text/utf8.h"
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qlv {
namespace {

using testsupport::TCp1251Converter;

// The texts that read the same in both languages on purpose.
const std::set<const TBilingualText *> SameInBothLanguages{&Texts::FutureDialogCloseCaption};

std::string Label(const TBilingualText &text)
{
    return '"' + std::string(text.English) + "\" / \"" + std::string(text.Russian) + '"';
}

// The placeholders %1 to %9 a text holds, in order.
std::string Placeholders(std::string_view text)
{
    std::string found;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found += text.substr(i, 2);
    }
    return found;
}

std::string_view LeadingSpaces(std::string_view text)
{
    return text.substr(0, std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view TrailingSpaces(std::string_view text)
{
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? text : text.substr(last + 1);
}

TEST(ProgramTexts, AreListedOnce)
{
    const std::set<const TBilingualText *> distinct(Texts::ProgramTexts.begin(),
                                                    Texts::ProgramTexts.end());
    EXPECT_EQ(distinct.size(), Texts::ProgramTexts.size());
}

TEST(ProgramTexts, BothHalvesAreUtf8ThatConvertsToWindows1251)
{
    TCp1251Converter converter;
    ASSERT_TRUE(converter.IsOpen());
    for (const TBilingualText *text : Texts::ProgramTexts) {
        for (const std::string_view half : {text->English, text->Russian}) {
            EXPECT_FALSE(half.empty()) << Label(*text);
            EXPECT_TRUE(IsValidUtf8(half)) << Label(*text) << ": not UTF-8";
            EXPECT_TRUE(converter.Converts(half))
                << Label(*text) << ": no Windows-1251 form for \"" << half << '"';
        }
    }
}

TEST(ProgramTexts, AreTranslatedAndAgreeInForm)
{
    for (const TBilingualText *text : Texts::ProgramTexts) {
        EXPECT_EQ(text->English == text->Russian, SameInBothLanguages.contains(text))
            << Label(*text);
        // A placeholder lost in translation shows as "%1" or drops a value; a space lost at
        // either end runs a message into what follows it or a frame caption into the frame.
        EXPECT_EQ(Placeholders(text->English), Placeholders(text->Russian)) << Label(*text);
        EXPECT_EQ(LeadingSpaces(text->English), LeadingSpaces(text->Russian)) << Label(*text);
        EXPECT_EQ(TrailingSpaces(text->English), TrailingSpaces(text->Russian)) << Label(*text);
    }
}

std::vector<std::string> Lines(const std::filesystem::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Any letter of the Cyrillic block (U+0400 to U+04FF).
bool HasCyrillic(std::string_view line)
{
    for (std::size_t pos = 0; pos < line.size();) {
        const TUtf8Character character = DecodeUtf8(line, pos);
        if (character.CodePoint >= 0x400 && character.CodePoint <= 0x4FF)
            return true;
        pos += character.Length;
    }
    return false;
}

// A Russian text anywhere else would escape the checks above.
TEST(ProgramTexts, AreTheOnlyRussianTextsBesidesTheCatalogue)
{
    const std::filesystem::path sources = QLV_SOURCE_DIR;
    ASSERT_TRUE(std::filesystem::is_directory(sources)) << sources;
    const std::set<std::string> ownedByCatalogue{"categories_en.cpp", "categories_ru.cpp",
                                                 "option_lists_en.cpp", "option_lists_ru.cpp",
                                                 "program_texts.h"};
    // The language list names each language in itself.
    const std::string_view languageName = "\"Русский\"";
    int filesRead = 0;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(sources)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
            continue;
        ++filesRead;
        if (ownedByCatalogue.contains(entry.path().filename().string()))
            continue;
        const std::vector<std::string> lines = Lines(entry.path());
        for (std::size_t n = 0; n < lines.size(); ++n) {
            const bool allowed = entry.path().filename() == "main_form.cpp"
                                 && lines[n].find(languageName) != std::string::npos;
            EXPECT_TRUE(allowed || !HasCyrillic(lines[n]))
                << entry.path().string() << ':' << n + 1 << ": " << lines[n];
        }
    }
    EXPECT_GT(filesRead, 20);
}

TEST(ProgramTexts, ListEveryTextTheTableDefines)
{
    const std::vector<std::string> lines = Lines(std::filesystem::path(QLV_SOURCE_DIR)
                                                 / "core" / "catalogue" / "program_texts.h");
    const std::size_t defined = std::count_if(lines.begin(), lines.end(), [](const std::string &l) {
        return l.starts_with("inline constexpr TBilingualText ");
    });
    EXPECT_EQ(defined, Texts::ProgramTexts.size());
}

} // namespace
} // namespace qlv
