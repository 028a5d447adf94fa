// The English half of the option lists, in list index order. Each list holds its entries first;
// the remaining slots stay empty, and the first empty Text ends the list.

#include "catalogue/catalogue.h"

namespace qlv {

constexpr TOptionLists EnglishOptionLists{{
    // Mucks (M): the first five are names of the worlds and stay untranslated.
    TOptionList{{
        {"ATMuck", "a"},
        {"QLVMuck", "t"},
        {"Serengeti Nights", "s"},
        {"FDCMuck", "d"},
        {"FurryMuck", "f"},
        {"Anything else...", "e"},
    }},

    // PhileCharacters (P)
    TOptionList{{
        {"Nettle", "n"},
        {"Sorrel", "s"},
        {"Cinder", "c"},
        {"Amberly", "a"},
        {"Thistle", "t"},
        {"Marrow", "m"},
        {"Rook", "r"},
        {"Zephyr", "z"},
        {"Gorse", "g"},
        {"Kestrel", "k"},
        {"Vesper", "v"},
        {"Wren", "w"},
        {"Ivo", "i"},
        {"Umber", "u"},
        {"Oriel", "o"},
        {"Xan", "x"},
    }},

    // TransformationCharacters (T): Ilka and Ivo share the code i. A reader takes the first match,
    // so the code i always reads back as Ilka.
    TOptionList{{
        {"Sorrel", "s"},
        {"Nettle", "n"},
        {"Cinder", "c"},
        {"Amberly", "a"},
        {"Gorse", "g"},
        {"Ilka", "i"},
        {"Marrow", "m"},
        {"Pell", "p"},
        {"Rook", "r"},
        {"Thistle", "t"},
        {"Zephyr", "z"},
        {"Eska", "e"},
        {"Hollis", "h"},
        {"Bramble", "b"},
        {"Kestrel", "k"},
        {"Vesper", "v"},
        {"Wren", "w"},
        {"Ivo", "i"},
        {"Umber", "u"},
        {"Oriel", "o"},
        {"Xan", "x"},
    }},

    // Occupations (RL): single choice; the codes are one or two capital letters.
    TOptionList{{
        {"Art", "A"},
        {"Business/management", "BM"},
        {"Craft", "C"},
        {"Construction industry", "CI"},
        {"Computers/information technology", "CT"},
        {"Engineering", "E"},
        {"Education/teaching", "ET"},
        {"Farming", "F"},
        {"Finance/banking", "FB"},
        {"Government/public service", "GP"},
        {"Law", "L"},
        {"Literature/writing", "LW"},
        {"Music", "M"},
        {"Military/armed forces", "MA"},
        {"Media/communications", "MC"},
        {"Medicine (human)", "MH"},
        {"Retail business", "RB"},
        {"Science", "S"},
        {"Theatre", "TH"},
        {"Transport industry", "TI"},
        {"Veterinary medicine", "VM"},
        {"I'm a jack of all trades!", "AT"},
        {"Undecided", "U"},
        {"No qualifications, no job, no worries!", "HM"},
    }},

    // OperatingSystems (c): product names, the same in both languages.
    TOptionList{{
        {"Amiga", "a"},
        {"BSD Unix", "b"},
        {"MS-DOS", "d"},
        {"Linux", "l"},
        {"Macintosh", "m"},
        {"Windows 3.x", "w"},
        {"Windows 95/98/ME/NT", "n"},
        {"Windows 2000/XP", "x"},
        {"OS/2", "o"},
        {"Unix (commercial)", "u"},
        {"VMS", "v"},
        {"IBM Mainframe", "f"},
    }},

    // Interests (l): all 34 slots used, so this list has no ending slot.
    TOptionList{{
        {"Avionics", "a"},
        {"Card Collecting", "c"},
        {"Literature", "i"},
        {"Journalism", "j"},
        {"Movies", "m"},
        {"Music", "n"},
        {"Politics", "p"},
        {"Reading", "r"},
        {"Sports", "s"},
        {"Theatre", "t"},
        {"Writing", "w"},
        {"X-Files (or anything Sci-Fi)", "x"},
        {"Zoology", "z"},
        {"Motoring", "1"},
        {"Archaeology", "2"},
        {"Astronomy", "3"},
        {"Biology", "4"},
        {"Geography", "5"},
        {"Art", "6"},
        {"Culinary art", "7"},
        {"Mathematics", "8"},
        {"World culture", "9"},
        {"Humanities", "b"},
        {"Museums", "d"},
        {"Software", "e"},
        {"Fantasy", "f"},
        {"Poetry", "g"},
        {"Programming", "h"},
        {"Journeys", "k"},
        {"Physics", "l"},
        {"Philosophy", "q"},
        {"Photography", "u"},
        {"Chemistry", "v"},
        {"Economy", "y"},
    }},

    // Pets (p)
    TOptionList{{
        {"Dog", "d"},
        {"Cat", "c"},
        {"Bird", "b"},
        {"Iguana", "i"},
        {"Snake", "s"},
        {"Fish", "f"},
        {"Lion", "l"},
        {"Tiger", "t"},
    }},

    // Genders (s): single choice.
    TOptionList{{
        {"Male", "m"},
        {"Female", "f"},
    }},

    // WebPage (i)
    TOptionList{{
        {"I have a web page online", "w"},
        {"And it mentions QLV", "t"},
    }},

    // Games (G): the film's games, then a catch-all.
    TOptionList{{
        {"Lantern Vale Tales for PC", "t"},
        {"Sorrel's Great Adventure for PC and consoles", "a"},
        {"Lantern Vale Jigsaws for PC", "j"},
        {"Sorrel Pinball for PC", "p"},
        {"Gorse Hill Racers for consoles", "g"},
        {"Cinder's Cave Puzzles for handhelds", "c"},
        {"Lantern Vale Online for PC", "o"},
        {"Lantern Vale: The Board Game", "b"},
        {"Kestrel's Flight for handhelds", "k"},
        {"Lantern Vale Activity Centre for PC", "v"},
        {"Sorrel's Storybook for PC", "s"},
        {"Other...", "e"},
    }},
}};

} // namespace qlv
