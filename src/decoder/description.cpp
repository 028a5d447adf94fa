#include "decoder/description.h"

namespace qlv {

namespace {

constexpr TDecoderTexts EnglishTexts{
    "Unknown section name: ",
    "Unknown option name: ",
    "I don't want to participate in this category.",
    "I want to keep the information personal",
    "I haven't decided whether or not I fit into this category",
    "But it will be different in the nearest future...",
    "I make money off of it",
    "Exact age: ",
};

constexpr TDecoderTexts RussianTexts{
    "Неизвестное имя секции: ",
    "Неизвестное имя опции: ",
    "В этом вопросе я не участвую, мне это безразлично",
    "Я хочу сохранить информацию об этом в секрете",
    "Не знаю, еще не решил(а)",
    "А в будущем это будет по-другому...",
    "На этом я делаю деньги",
    "Точный возраст: ",
};

// The one character an unknown-option message quotes: the code itself, or for an occupation the
// last character of the run that matched nothing.
std::string_view QuotedCode(std::string_view code)
{
    return code.empty() ? code : code.substr(code.size() - 1);
}

} // namespace

const TDecoderTexts &DecoderTexts(Language language)
{
    return language == Language::Russian ? RussianTexts : EnglishTexts;
}

std::string JoinLines(std::string_view input)
{
    std::string joined;
    joined.reserve(input.size() + 1);
    bool lineOpen = false;
    for (std::size_t pos = 0; pos < input.size(); ++pos) {
        const char c = input[pos];
        if (c == '\r' || c == '\n') {
            joined += ' ';
            lineOpen = false;
            if (c == '\r' && pos + 1 < input.size() && input[pos + 1] == '\n')
                ++pos;
        } else {
            joined += c;
            lineOpen = true;
        }
    }
    if (lineOpen)
        joined += ' ';
    return joined;
}

CodeDescriber::CodeDescriber(const TCategories &categories, const TOptionLists &optionLists,
                             Language language)
    : m_categories(categories)
    , m_optionLists(optionLists)
    , m_texts(DecoderTexts(language))
    , m_reader(categories, optionLists)
{
}

void CodeDescriber::AppendLine(std::string &out, std::string_view text)
{
    out.append(text);
    out.push_back('\n');
    m_hasWrittenLine = true;
}

void CodeDescriber::AppendIndentedLine(std::string &out, std::string_view text)
{
    out.push_back('\t');
    AppendLine(out, text);
}

void CodeDescriber::AppendEmptyLine(std::string &out)
{
    AppendLine(out, {});
}

void CodeDescriber::AppendMessage(std::string &out, std::string_view prefix, std::string_view quoted)
{
    out.append(prefix);
    out.push_back('"');
    out.append(quoted);
    out.push_back('"');
    out.push_back('\n');
}

void CodeDescriber::AppendOptionLine(std::string &out, const TOptionRead &option,
                                     const TOptionList &list)
{
    if (option.Slot) {
        AppendLine(out, list[*option.Slot].Text);
    } else {
        AppendMessage(out, m_texts.UnknownOption, QuotedCode(option.Code));
        m_hasWrittenLine = true;
    }
}

void CodeDescriber::Describe(std::string_view joinedText, std::string &out)
{
    CodeScanner scanner(m_reader, joinedText);
    while (scanner.Next(m_item))
        DescribeItem(m_item, out);
}

void CodeDescriber::DescribeItem(const TCodeItem &item, std::string &out)
{
    if (!item.Category) {
        AppendMessage(out, m_texts.UnknownSection, QuotableKey(item.Key));
        m_hasWrittenLine = true;
        return;
    }
    const TCategory &category = m_categories[*item.Category];

    if (m_hasWrittenLine) {
        AppendLine(out, SeparatorLine);
        AppendEmptyLine(out);
    }
    AppendLine(out, category.Question);

    if (item.NotParticipating) {
        // Option codes read after "!" are not described.
        AppendEmptyLine(out);
        AppendIndentedLine(out, m_texts.NotParticipating);
        return;
    }

    if (const auto listIndex = OptionListOf(*item.Category)) {
        const TOptionList &list = m_optionLists[*listIndex];
        AppendEmptyLine(out);
        for (const TOptionRead &option : item.Options)
            AppendOptionLine(out, option, list);
        if (item.FutureOption) {
            AppendEmptyLine(out);
            AppendLine(out, m_texts.FutureHeading);
            AppendEmptyLine(out);
            AppendOptionLine(out, *item.FutureOption, list);
        }
    }
    AppendEmptyLine(out);

    switch (item.Mark) {
    case TMark::Private:
        AppendLine(out, m_texts.Private);
        break;
    case TMark::Undecided:
        AppendLine(out, m_texts.Undecided);
        break;
    case TMark::Unpaid:
        // The unpaid mark means RL's first answer, whichever key it follows.
        AppendLine(out, m_categories[RealLifeCategory].Answers[0]);
        break;
    case TMark::None:
        break;
    }

    for (int level : item.Levels)
        AppendIndentedLine(out, category.Answers[level]);
    if (!item.Age.empty()) {
        out.push_back('\t');
        out.append(m_texts.ExactAge);
        AppendLine(out, item.Age);
    }

    if (item.Future) {
        AppendEmptyLine(out);
        AppendLine(out, m_texts.FutureHeading);
        AppendEmptyLine(out);
        for (int level : item.FutureLevels)
            AppendIndentedLine(out, category.Answers[level]);
    }

    if (item.Paid) {
        AppendEmptyLine(out);
        AppendLine(out, m_texts.Paid);
    }
}

void CodeDescriber::AppendProblems(const TCodeItem &item, std::string &out)
{
    if (!item.Category) {
        AppendMessage(out, m_texts.UnknownSection, QuotableKey(item.Key));
        ++m_problemCount;
        return;
    }
    if (item.NotParticipating)
        return;
    for (const TOptionRead &option : item.Options) {
        if (!option.Slot) {
            AppendMessage(out, m_texts.UnknownOption, QuotedCode(option.Code));
            ++m_problemCount;
        }
    }
    if (item.FutureOption && !item.FutureOption->Slot) {
        AppendMessage(out, m_texts.UnknownOption, QuotedCode(item.FutureOption->Code));
        ++m_problemCount;
    }
}

void CodeDescriber::DescribeProblems(std::string_view joinedText, std::string &out)
{
    CodeScanner scanner(m_reader, joinedText);
    while (scanner.Next(m_item))
        AppendProblems(m_item, out);
}

} // namespace qlv
