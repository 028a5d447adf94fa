#pragma once
// The reading of one item for any sink of what it reads: TCodeReader::ReadItemTo.
//
// A reading step calls its sink in the order of the text, with indexes counted from the part's
// first character:
//     Key(key, category, notParticipating)      a new item; category -1 for an unknown key, after
//                                               which only Finish comes
//     Resume(key, category, notParticipating, stage)
//                                               a later part of an item, going on in stage; key is
//                                               empty, at the part's start
//     ListOption(read)                          each code of a list, in turn
//     Occupation(read, continued, goesOn)       the occupation run, or its piece: continued when it
//                                               goes on from the part before, goesOn when it goes
//                                               on in the next
//     FutureOccupation(read, continued, goesOn) the same for the run after ">"
//     OptionsPassed()                           the part reads on past the option codes
//     Mark(mark, index)
//     LevelsAt(index)                           where the levels (or the age) start
//     Level(level)
//     Age(digits, continued, goesOn)
//     Future(levelsIndex)                       ">", and where the future levels after it start
//     FutureLevel(level)
//     Paid()
//     Stop(stage)                               the part stops in stage: the next goes on there
//     Finish(text)                              the characters the part read
// Under "!" the option codes are handed out too (the item holds nothing else then).

#include "grammar/code_grammar.h"

namespace qlv {

template <typename Sink>
std::size_t TCodeReader::ReadOptions(std::string_view text, std::size_t pos,
                                    const std::array<std::int8_t, 256> &slotOf, std::size_t limit,
                                    Sink &sink) const
{
    // One character per code, looked up in the list's table, which also ends the run.
    const char *const t = text.data();
    const std::size_t size = text.size();
    const std::size_t end = size - pos > limit ? pos + limit : size;
    for (; pos < end; ++pos) {
        const int slot = slotOf[static_cast<unsigned char>(t[pos])];
        if (slot == NotACode)
            break;
        sink.ListOption(
            TOptionRead{text.substr(pos, 1), slot < 0 ? std::nullopt : std::optional<int>(slot)});
    }
    return pos;
}

template <typename Take>
std::size_t TCodeReader::ReadLevels(std::string_view text, std::size_t pos, std::size_t limit,
                                   Take &&take, bool &more)
{
    more = false;
    for (std::size_t count = 0;;) {
        const TLevelRead read = ReadLevel(text, pos);
        if (!read.Level)
            return pos;
        take(*read.Level);
        pos = read.Next;
        if (pos >= text.size() || text[pos] != '/')
            return pos;
        ++pos;
        if (++count == limit) {
            more = true;
            return pos;
        }
    }
}

template <typename Sink>
std::size_t TCodeReader::ReadItemTo(std::string_view text, std::size_t pos, TItemParts &parts,
                                   Sink &sink) const
{
    const char *const t = text.data();
    const std::size_t size = text.size();
    const std::size_t start = pos;
    const auto finish = [&](std::size_t end) {
        sink.Finish(text.substr(start, end - start));
        return end;
    };

    int category = -1;
    bool notParticipating = false;
    bool continued = false;
    TItemStage stage = TItemStage::Options;
    if (parts.InItem()) {
        category = parts.Category;
        notParticipating = parts.NotParticipating;
        stage = parts.Next;
        continued = true;
        sink.Resume(text.substr(pos, 0), category, notParticipating, stage);
        parts.Next = TItemStage::End;
    } else {
        if (pos < size && t[pos] == '!') {
            notParticipating = true;
            ++pos;
        }

        // The lookup, with a table for the one-byte keys.
        const TKeyRead key = ReadKey(text, pos);
        if (key.Key.size() == 1)
            category = m_oneByteKey[static_cast<unsigned char>(key.Key[0])];
        else if (key.Key.size() == 3 && key.Key == "QLV")
            category = m_qlvCategory;
        else if (key.Key == "RL")
            category = m_rlCategory;
        else if (const auto found = qlv::FindCategory(m_categories, key.Key))
            category = *found;
        sink.Key(key.Key, category, notParticipating);
        pos += key.Key.size();
        if (category < 0)
            return finish(pos);
    }
    // The part stops in stage: the next one goes on there.
    const auto stop = [&](TItemStage at, std::size_t end) {
        sink.Stop(at);
        parts.Next = at;
        parts.Category = static_cast<std::int8_t>(category);
        parts.NotParticipating = notParticipating;
        return finish(end);
    };
    const TItemStage from = stage;
    const std::size_t limit = std::max<std::size_t>(parts.Limit, 1);
    bool more = false;
    bool levelsRead = false; // on to ">" without reading levels

    if (stage <= TItemStage::FutureOption) {
        // Options are read under "!" too, so that codes the writer keeps there do not turn into
        // items.
        const int list = m_listOf[category];
        if (list == OccupationsList) {
            // An occupation is the whole run of letters and digits, so one item holds at most one.
            // It is cut in parts only past the longest code, so that a code is never cut.
            const std::size_t runLimit = std::max(limit, m_longestOccupation + 1);
            bool goesOn = false;
            if (stage == TItemStage::Options) {
                if (continued || (pos < size && reading::IsLetterOrDigitByte(t[pos]))) {
                    TOptionRead read;
                    pos = ReadOccupation(text, pos, runLimit, continued, read, goesOn);
                    sink.Occupation(read, continued, goesOn);
                    if (goesOn)
                        return stop(TItemStage::Options, pos);
                }
                // The future occupation: ">" directly followed by a code. Any other ">" is the
                // future mark of the levels.
                if (pos + 1 < size && t[pos] == '>' && reading::IsLetterOrDigitByte(t[pos + 1])) {
                    TOptionRead read;
                    pos = ReadOccupation(text, pos + 1, runLimit, false, read, goesOn);
                    sink.FutureOccupation(read, false, goesOn);
                }
            } else {
                TOptionRead read;
                pos = ReadOccupation(text, pos, runLimit, true, read, goesOn);
                sink.FutureOccupation(read, true, goesOn);
            }
            if (goesOn)
                return stop(TItemStage::FutureOption, pos);
        } else {
            // A category without a list reads no code: its table holds none.
            const auto &slotOf = m_slotOf[list >= 0 ? list : OptionListCount];
            const std::size_t first = pos;
            pos = ReadOptions(text, pos, slotOf, limit, sink);
            if (pos - first == limit && pos < size
                && slotOf[static_cast<unsigned char>(t[pos])] != NotACode)
                return stop(TItemStage::Options, pos);
        }
        sink.OptionsPassed();
        if (notParticipating || pos >= size)
            return finish(pos);

        switch (t[pos]) {
        case '#':
            sink.Mark(TMark::Private, pos - start);
            return finish(pos + 1);
        case '?':
            sink.Mark(TMark::Undecided, pos - start);
            return finish(pos + 1);
        case '*':
            // The mark stands for the levels. The writer puts RL's future levels and paid mark
            // after it ("RLCT*>++++$"), so they are read there as after levels.
            sink.Mark(TMark::Unpaid, pos - start);
            ++pos;
            sink.LevelsAt(pos - start);
            levelsRead = true;
            break;
        default:
            sink.LevelsAt(pos - start);
            stage = category == AgeCategory && IsDigit(t[pos]) ? TItemStage::Age
                                                                : TItemStage::Levels;
            break;
        }
    }

    if (!levelsRead && stage == TItemStage::Age) {
        const bool ageContinued = from == TItemStage::Age;
        const std::size_t end = size - pos > limit ? pos + limit : size;
        std::size_t digits = pos;
        while (digits < end && IsDigit(t[digits]))
            ++digits;
        const std::string_view age = text.substr(pos, digits - pos);
        pos = digits;
        const bool goesOn = age.size() == limit && pos < size && IsDigit(t[pos]);
        sink.Age(age, ageContinued, goesOn);
        if (goesOn)
            return stop(TItemStage::Age, pos);
    } else if (!levelsRead && stage == TItemStage::Levels) {
        pos = ReadLevels(text, pos, limit, [&](int level) { sink.Level(level); }, more);
        if (more)
            return stop(TItemStage::Levels, pos);
    }

    if (stage == TItemStage::FutureLevels) {
        pos = ReadLevels(text, pos, limit, [&](int level) { sink.FutureLevel(level); }, more);
    } else if (pos < size && t[pos] == '>') {
        ++pos;
        sink.Future(pos - start);
        pos = ReadLevels(text, pos, limit, [&](int level) { sink.FutureLevel(level); }, more);
    }
    if (more)
        return stop(TItemStage::FutureLevels, pos);
    if (pos < size && t[pos] == '$') {
        sink.Paid();
        ++pos;
    }
    return finish(pos);
}

} // namespace qlv
