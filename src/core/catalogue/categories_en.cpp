// The English half of the categories, in index order. The texts are those of version 1.6 of the
// code, odd spellings included: fans know them by heart, so they are not corrected here.

#include "catalogue/catalogue.h"

namespace qlv {

constexpr TCategories EnglishCategories{{
    // QLV
    {"Fan Status",
     "How would you describe your status as a fan of Quest for the Lantern Vale?",
     {"I often visit the Lantern Vale and am thinking of moving there for good.",
      "My friends usually call me Sorrel.",
      "QLViaWoL!",
      "Best darn movie made, but that's all it is.",
      "Candlewold Studio has always been good.",
      "What's QLV?",
      "Candlewold Studio?"},
     "QLV"},

    // A
    {"Fan Art",
     "Many QLV fans have taken to pen and paper. Have you?",
     {"Art is my life.",
      "I can draw Sorrel with my eyes closed.",
      "I can draw pretty well.",
      "I can draw, kinda.",
      "I don't do art.",
      "I can't draw stickfigures without moving the ruler.",
      "I can't find a ruler."},
     "A"},

    // B
    {"Merchandise",
     "How much QLV merchandise do you own? Anything QLV is fair game.",
     {"I supply the Candlewold Store.",
      "People mistake at least one room of my house for the Candlewold Store.",
      "I added onto my house to make room.",
      "I annexed an existing room for my collection.",
      "My bed is covered in plushies, but not much else.",
      "I used to have a floaty pen, but I let someone borrow it.",
      "I sold my collection to pay credit cards off."},
     "B"},

    // D
    {"Digital Collection",
     "Now that physical collection is out of the way, how much QLV stuff is on your computer?",
     {"Can you say \"dedicated drive\"?",
      "The only reason to have a CD burner.",
      "Can you say \"JAZ Drive\"?",
      "Can you say \"ZIP Drive\"?",
      "Over 50 MB.",
      "Less than 50 MB.",
      "I'm one of those freaks that uses my computer to work."},
     "D"},

    // U
    {"Music",
     "Plenty of music related to Quest for the Lantern Vale has come out: soundtracks in every "
     "possible language, the album \"Songs of the Lantern Vale\", the disc of the stage musical, "
     "innumerable remixes and remakes. How much of this music do you have, and how often do you "
     "listen to it?",
     {"This is the only music I listen to.",
      "I've got all or almost all disks with QLV misic.",
      "I've learnt all songs by heart, and a day without this music would be awful.",
      "My playlist contains QLV music.",
      "I've got some music on my computer and listen to it from time to time.",
      "I havent't got any QLV related music, but maybe I'll get it one day.",
      "I don't like this music."},
     "U"},

    // G
    {"Computer and Board Games",
     "How many QLV related games do you own and do you play them over and over again?",
     {"I play them everyday and sometimes doze off in front of the monitor/game table.",
      "I play them once or twice every week.",
      "I own the whole collection. This also counts if the box is still unopened.",
      "I bought one or two (a few in general).",
      "I've heard of them, but I'm probably not going to purchase any.",
      "What QLV Games?",
      "Games? What kind of foreign language is that?"},
     "G"},

    // L
    {"The QLV-L",
     "The QLV-L is the mailing list of Quest for the Lantern Vale fans. How active are you on the "
     "List?",
     {"I'm system operator for the QLV-L.",
      "I post replies to each and every message I get.",
      "I post replies to only the messages that concern me.",
      "I read all the messages I get.",
      "I'm subscribed and occasionally post to the List.",
      "I'm a lurker on the List.",
      "I post fake virus warnings on the List."},
     "L"},

    // F
    {"Forums",
     "The other way to be in touch with other fans of QLV is forums. How often can you be found "
     "there?",
     {"I have my own QLV related forum.",
      "I've registered on almost every forum I found and regularly visit all of them.",
      "I go to more than one forum.",
      "I regularly visit only one forum.",
      "I've registered on one but appear on it rarely.",
      "I don't find forums useful.",
      "I was banned from most forums because I can't help finding holes in their protection."},
     "F"},

    // M
    {"Mucking, Mushing, and wading through the MUD",
     "Mucks and Mushes are just two of the many types online RP's out there on Telnet. Are you a "
     "frequenter of any?",
     {"I am a Wizard! Bow before me, whelp!!!",
      "You're more likely to find me online than in real life.",
      "I Muck about pretty regularly.",
      "I joined a Muck, but I don't go there much...",
      "I'm not on any Mucks.",
      "It's kinda pathetic, I think.",
      "What's this Telnet thing I keep hearing about?"},
     "M"},

    // P
    {"Philes",
     "Ok, let's admit it. Some of us have had those thoughts about our favorite characters. If "
     "you're willing to admit it, good for you! If not, you're a wimp.",
     {"Whoa! I can't even say this in cyberspace!",
      "Let's just say I can control my dreams...",
      "My plushies are a permanent fixture near my bed...",
      "I read AMoP, Acceptance, and NC-17 \"The Longest Walk\" regularly...",
      "Well, yeah, I guess they're cute.",
      "Uhhh, this is getting a little digusting...",
      "I am reporting all of you to the authorites."},
     "P"},

    // W
    {"Writings",
     "Quest for the Lantern Vale has inspired many works of literature, fan-fics and parodies. "
     "Have you done any?",
     {"I don't write stories. I write novels.",
      "I can't go one day without writing something about QLV.",
      "I've written and released some of my work...",
      // The leading blank belongs to the text.
      " I've written, but not realeased, some things...",
      "I don't write anything.",
      "I can barely write my own signature, much less a story...",
      "Don't you people have better things to do with your time?"},
     "W"},

    // S
    {"Plushies",
     "Some can't live without their plushies, some can't get near them because of their "
     "allergies.... However, plushies have become a fav amongst QLV fans. How do they rank with "
     "you?",
     {"I don't have covers on my bed, I use plushies...",
      "I buy two at a time: one to hug, one to lock in an airtight chamber.",
      "I hug a plushie daily, and sometimes take them on trips.",
      "I keep them next to my bed, but not much else.",
      "I don't own a plushie.",
      "I sold all my plushies long ago.",
      "I avoid the Candlewold Store display at whatever cost."},
     "S"},

    // T
    {"Transformation",
     "If you had the chance, would you let yourself be changed into your favorite QLV character?",
     {"Forget the risks! Where do I sign?!",
      "Heck, yeah! But only if it's reversible.",
      "Maybe, but only after a LOT of thought.",
      "I'm happy with who I am, but if a accident were to happen, I wouldn't complain.",
      "I wouldn't do it for anything.",
      "I would be a part of the coalition against it.",
      "I'm beginning a coalition against it now..."},
     "T"},

    // RL: one answer, written as the mark "*"; the occupation list carries the rest.
    {"Real Life",
     "This is the way to code about you in Real Life. You know, that other thing you do when "
     "you're not on the computer. Specify the occupations...",
     {"Someone hasn't picked me up and started paying me for it.", "", "", "", "", "", ""},
     "RL"},

    // a
    {"Age",
     "How old are you?",
     {"60+ years",
      "50-59 years",
      "40-49 years",
      "30-39 years",
      "20-29 years",
      "10-19 years",
      "Under 10 years"},
     "a"},

    // c
    {"Computers",
     "Well, since you're reading this, I must assume that you have some knowledge of computers, "
     "but how much of a geek are you? What operating systems do you use?",
     {"I'll be first in line to get the new cybernetic interface installed into my skull.",
      "I can forget to eat if I'm in front of computer.",
      "I surf the web and currently learning to program computers.",
      "I do word processing and spreadsheets.",
      "I use them, but only to check my mail.",
      "Sometimes it's hard to find the \"on\" button.",
      "Computers are destroying society!! Get rid of them all!!!"},
     "c"},

    // e
    {"Education",
     "How far have you gotten in (or out of) school?",
     {"Doctorate, or the equivalent",
      "Master's degree, or the equivalent",
      "Bachelor's degree, or the equivalent",
      "Some tertiary education",
      "Finished high school",
      "Haven't finished high school",
      "Haven't started high school"},
     "e"},

    // h
    {"Housing",
     "What kind of pad do you live in?",
     {"Married... with cubs",
      "Married, or shacked up with your mate on a long-term basis",
      "Living with one or more QLV fanatics",
      "Living with one or more people who know nothing about QLV",
      "Living alone, other QLV fans come to visit",
      "Living alone, get out once a week to buy food, all surfaces covered in computers and/or "
      "zines",
      "Living in a cave with 47 computers and an Internet feed"},
     "h"},

    // i
    {"Internet",
     "The Internet has influenced many people since its takeoff, and many QLV fans have hopped on "
     "for the ride! How far involved are you on the 'Net?",
     {"I am a webmaster/site sysadmin.",
      "I surf the 'Net so much I have lost all connection with society.",
      "The 'Net's cool. I'm on longer than I sleep in a day.",
      "The 'Net's ok. But it's all so confusing!",
      "I'm connected. But that's all.",
      "I'm not connected. I go through someone else.",
      "The Internet is just a fad and will fade away like all others."},
     "i"},

    // l: no answers; the interest list is the whole answer.
    {"Likes",
     "Even though this is a QLVCode, it might be helpful if you added something about your other "
     "interests. Place this after the category letter to show what broad interests you have other "
     "than QLV. Use as many as is comfortable. Too many and the code looks really... well, bad.",
     {"", "", "", "", "", "", ""},
     "l"},

    // p
    {"Pets",
     "Do you take care of any pets?",
     {"My household has been leagally termed a zoo.",
      "I care for a menagerie of fluffy/scaly/feathery pets.",
      "I take care of three or more animals.",
      "I own two pets.",
      "I have one pet.",
      "I don't own a pet.",
      "Do sea monkeys count?"},
     "p"},

    // s
    {"Sex",
     "Ok, this one'll probably be balked on a lot, but everyone needs to know your gender. It's "
     "embarassing to guess wrong. Remember the # modifier to keep your sex life private...",
     {"Baron Velvetine has nothing on me!",
      "Just call me \"Lucky\".",
      "I've had sex with more than one woman/man.",
      "I've had sex at least once.",
      "I've had sex... just not with another person.",
      "I'm not having sex, by choice.",
      "I'm a priest/nun, and cannot have sex."},
     "s"},
}};

} // namespace qlv
