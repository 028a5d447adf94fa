// Runs the real qlvcode-cli binary and looks at its exit status, standard output and standard error.

#include "catalogue/catalogue.h"
#include "description/description.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define QLV_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QLV_ASAN 1
#endif
#endif

namespace qlv {
namespace {

struct TCliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs program with arguments, input on its standard input, and collects what it gives back.
TCliRun RunProgram(const QString &program, const QStringList &arguments, const std::string &input)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << program.toStdString() << " did not start";
        return {};
    }
    process.write(input.data(), static_cast<qint64>(input.size()));
    process.closeWriteChannel();
    if (!process.waitForFinished(120000)) {
        ADD_FAILURE() << program.toStdString() << " did not finish";
        process.kill();
        process.waitForFinished();
        return {};
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    TCliRun run;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

TCliRun RunCli(const std::vector<std::string> &arguments, const std::string &input = {})
{
    QStringList args;
    for (const std::string &argument : arguments)
        args << QString::fromStdString(argument);
    return RunProgram(QStringLiteral(QLVCODE_CLI), args, input);
}

// Runs a shell command line in which "$0" is the qlvcode-cli binary, for redirections, limits and
// bytes that QProcess cannot set up.
TCliRun RunShell(const std::string &commandLine, const std::string &input = {})
{
    return RunProgram(QStringLiteral("/bin/sh"),
                      {QStringLiteral("-c"), QString::fromStdString(commandLine),
                       QStringLiteral(QLVCODE_CLI)},
                      input);
}

std::string Described(std::string_view input, TLanguage language = TLanguage::English)
{
    TCodeDescriber describer(CategoriesOf(language), OptionListsOf(language), language);
    std::string out;
    describer.Describe(JoinLines(input), out);
    return out;
}

QJsonDocument ParseJson(const std::string &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document;
}

// A usage error or malformed input: exit status 2, nothing on standard output, and one line on
// standard error that starts with the program's name.
void ExpectOneLineError(const TCliRun &run, const std::string &mentions = {})
{
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("qlvcode-cli: ")) << run.err;
    ASSERT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find(mentions), std::string::npos) << run.err;
}

const std::string WorkedExample = "A++/->+$ !D Mat? x RLBM*";
const std::string WholeCode = "QLV+++ A++/+ B? !D U# Gts+ L++++$ F++>++++ Mt+ P W- S-- T# "
                              "RLCT>S* a25 clx++ e++++ h+++ iwt++ lmn pdc sm#";

TEST(CliDecode, PrintsTheDescriptionOfItsArguments)
{
    const TCliRun run = RunCli({"decode", WorkedExample});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, Described(WorkedExample));
    EXPECT_TRUE(run.out.starts_with(std::string(EnglishCategories[1].Question) + "\n\n\t"));

    const TCliRun russian = RunCli({"decode", "--lang", "ru", WorkedExample});
    EXPECT_EQ(russian.exitCode, 0);
    EXPECT_EQ(russian.out, Described(WorkedExample, TLanguage::Russian));
    EXPECT_NE(russian.out, run.out);
}

TEST(CliDecode, EachArgumentIsOneLine)
{
    // As one line "A+" is level 3; as two lines "A" is level 4 and "+" is no item.
    const TCliRun run = RunCli({"decode", "A", "+", "!", "D"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Described("A\n+\n!\nD"));
    EXPECT_NE(run.out, Described("A+ !D"));
}

TEST(CliDecode, ReadsStandardInputWhenThereAreNoArguments)
{
    const std::string input = "A++/->+$ !D\r\nMat? x\rRLBM*\n!Я a25";
    const TCliRun run = RunCli({"decode"}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, Described(input));

    const TCliRun empty = RunCli({"decode"}, "");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");
}

TEST(CliDecode, StreamsALongInputWithTheSameResultAsAtOnce)
{
    // Megabytes of input in reads of any size: line breaks of every kind, a CR LF that a read may
    // cut in two, "!" before a line break, and one long line without any line break.
    std::string input;
    const std::string items[] = {WholeCode, "x ! Mz", "RLBMCT !Я", "A+", "!", "RLCT>S*$ a007"};
    const std::string breaks[] = {"\n", "\r\n", "\r", " "};
    for (int k = 0; k < 30000; ++k)
        input += items[k % 6] + breaks[(k / 6) % 4];
    input += std::string(300000, '+') + "A" + std::string(300000, 'x');
    const TCliRun run = RunCli({"decode"}, input);
    EXPECT_EQ(run.exitCode, 0);
    const std::string expected = Described(input);
    ASSERT_EQ(run.out.size(), expected.size());
    const auto mismatch = std::mismatch(run.out.begin(), run.out.end(), expected.begin());
    EXPECT_TRUE(mismatch.first == run.out.end())
        << "differs at byte " << (mismatch.first - run.out.begin()) << ": "
        << std::string(mismatch.first, mismatch.first + 80);

    const TCliRun json = RunCli({"decode", "--json"}, input);
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(ParseJson(json.out).isArray());
}

TEST(CliDecode, JsonHasAnObjectPerItemInReadingOrder)
{
    const TCliRun run = RunCli({"decode", "--json", "RLCT>S* a25$ !Mz x F++/>-"});
    EXPECT_EQ(run.exitCode, 0);
    const QJsonArray items = ParseJson(run.out).array();
    ASSERT_EQ(items.size(), 5);

    const QStringList knownFields = {
        QStringLiteral("line"),    QStringLiteral("column"),
        QStringLiteral("key"),     QStringLiteral("category"),      QStringLiteral("not_participating"),
        QStringLiteral("options"), QStringLiteral("future_option"), QStringLiteral("mark"),
        QStringLiteral("levels"),  QStringLiteral("age"),           QStringLiteral("future"),
        QStringLiteral("future_levels"), QStringLiteral("paid")};
    for (int k : {0, 1, 2, 4}) {
        QStringList keys = items[k].toObject().keys();
        QStringList expected = knownFields;
        keys.sort();
        expected.sort();
        EXPECT_EQ(keys, expected) << "item " << k;
    }

    const QJsonObject rl = items[0].toObject();
    // Where each item, option and future occupation stands.
    const std::vector<int> columns = {1, 9, 14, 18, 20};
    for (int k = 0; k < items.size(); ++k) {
        EXPECT_EQ(items[k].toObject()[QStringLiteral("line")].toInt(), 1) << "item " << k;
        EXPECT_EQ(items[k].toObject()[QStringLiteral("column")].toInt(), columns[std::size_t(k)])
            << "item " << k;
    }
    EXPECT_EQ(rl[QStringLiteral("options")].toArray()[0].toObject()[QStringLiteral("column")].toInt(), 3);
    EXPECT_EQ(rl[QStringLiteral("future_option")].toObject()[QStringLiteral("column")].toInt(), 6);
    EXPECT_EQ(items[2].toObject()[QStringLiteral("options")].toArray()[0].toObject()[QStringLiteral("column")].toInt(),
              16);

    EXPECT_EQ(rl[QStringLiteral("key")].toString(), QStringLiteral("RL"));
    EXPECT_EQ(rl[QStringLiteral("category")].toInt(), 13);
    EXPECT_FALSE(rl[QStringLiteral("not_participating")].toBool());
    const QJsonArray options = rl[QStringLiteral("options")].toArray();
    ASSERT_EQ(options.size(), 1);
    EXPECT_EQ(options[0].toObject()[QStringLiteral("code")].toString(), QStringLiteral("CT"));
    EXPECT_EQ(options[0].toObject()[QStringLiteral("slot")].toInt(), 4);
    const QJsonObject future = rl[QStringLiteral("future_option")].toObject();
    EXPECT_EQ(future[QStringLiteral("code")].toString(), QStringLiteral("S"));
    EXPECT_EQ(future[QStringLiteral("slot")].toInt(), 17);
    EXPECT_EQ(rl[QStringLiteral("mark")].toString(), QStringLiteral("unpaid"));
    EXPECT_TRUE(rl[QStringLiteral("levels")].toArray().isEmpty());
    EXPECT_TRUE(rl[QStringLiteral("age")].isNull());

    const QJsonObject age = items[1].toObject();
    EXPECT_EQ(age[QStringLiteral("category")].toInt(), 14);
    EXPECT_EQ(age[QStringLiteral("age")].toString(), QStringLiteral("25"));
    EXPECT_TRUE(age[QStringLiteral("paid")].toBool());
    EXPECT_TRUE(age[QStringLiteral("future_option")].isNull());
    EXPECT_TRUE(age[QStringLiteral("mark")].isNull());

    const QJsonObject mucks = items[2].toObject();
    EXPECT_TRUE(mucks[QStringLiteral("not_participating")].toBool());
    const QJsonObject unknownCode = mucks[QStringLiteral("options")].toArray()[0].toObject();
    EXPECT_EQ(unknownCode[QStringLiteral("code")].toString(), QStringLiteral("z"));
    EXPECT_TRUE(unknownCode[QStringLiteral("slot")].isNull());

    const QJsonObject unknown = items[3].toObject();
    EXPECT_EQ(unknown.keys(), (QStringList{QStringLiteral("category"), QStringLiteral("column"),
                                           QStringLiteral("key"), QStringLiteral("line")}));
    EXPECT_EQ(unknown[QStringLiteral("key")].toString(), QStringLiteral("x"));
    EXPECT_TRUE(unknown[QStringLiteral("category")].isNull());

    const QJsonObject forums = items[4].toObject();
    EXPECT_EQ(forums[QStringLiteral("levels")].toArray(), (QJsonArray{2, 4}));
    EXPECT_TRUE(forums[QStringLiteral("future")].toBool());
    EXPECT_EQ(forums[QStringLiteral("future_levels")].toArray(), (QJsonArray{5}));
    EXPECT_FALSE(forums[QStringLiteral("paid")].toBool());

    const TCliRun none = RunCli({"decode", "--json"}, "+-");
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_TRUE(ParseJson(none.out).isArray());
    EXPECT_TRUE(ParseJson(none.out).array().isEmpty());
}

TEST(CliDecode, JsonStaysValidForBytesThatAreNotUtf8)
{
    const TCliRun run = RunCli({"decode", "--json"}, std::string("!\xFF !\x01 !\" !\\ !Я"));
    EXPECT_EQ(run.exitCode, 0);
    const QJsonArray items = ParseJson(run.out).array();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0].toObject()[QStringLiteral("key")].toString(), QString(QChar(0xFFFD)));
    EXPECT_EQ(items[1].toObject()[QStringLiteral("key")].toString(), QString(QChar(1)));
    EXPECT_EQ(items[2].toObject()[QStringLiteral("key")].toString(), QStringLiteral("\""));
    EXPECT_EQ(items[3].toObject()[QStringLiteral("key")].toString(), QStringLiteral("\\"));
    EXPECT_EQ(items[4].toObject()[QStringLiteral("key")].toString(), QString::fromUtf8("Я"));
}

TEST(CliDecode, QuotedControlsAndInvisibleCharactersNeverReachTheTerminal)
{
    // ESC would start a control sequence; U+202E would turn the rest of the line around; U+0301
    // would sit on the quotation mark; a tab would look like spaces.
    const std::string input = "!\x1B !\t !\xE2\x80\xAE !\xCC\x81 !\x7F";
    const std::string messages = "Unknown section name: \"\xE2\x90\x9B\"\n"
                                 "Unknown section name: \"\xE2\x90\x89\"\n"
                                 "Unknown section name: \"U+202E\"\n"
                                 "Unknown section name: \"U+0301\"\n"
                                 "Unknown section name: \"\xE2\x90\xA1\"\n";
    const TCliRun decode = RunCli({"decode"}, input);
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.out, messages);
    const TCliRun check = RunCli({"check", input});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "1:2: Unknown section name: \"\xE2\x90\x9B\"\n"
                         "1:5: Unknown section name: \"\xE2\x90\x89\"\n"
                         "1:8: Unknown section name: \"U+202E\"\n"
                         "1:11: Unknown section name: \"U+0301\"\n"
                         "1:14: Unknown section name: \"\xE2\x90\xA1\"\n");
    // The notes of answers and tidy quote the same way.
    const TCliRun tidy = RunCli({"tidy", "QLV+ !\x1Bx# B+"});
    EXPECT_EQ(tidy.err, "1:7: Unknown section name: \"\xE2\x90\x9B\"\n"
                        "1:8: Unknown section name: \"x\"\n"
                        "1:9: Could not be read: \"#\"\n");

    // JSON keeps each character itself, written as an escape.
    const TCliRun json = RunCli({"decode", "--json"}, input);
    EXPECT_EQ(json.exitCode, 0);
    for (const char *raw : {"\x1B", "\t", "\xE2\x80\xAE", "\xCC\x81", "\x7F"})
        EXPECT_EQ(json.out.find(raw), std::string::npos) << testing::PrintToString(raw);
    const QJsonArray items = ParseJson(json.out).array();
    ASSERT_EQ(items.size(), 5);
    const char *keys[] = {"\x1B", "\t", "\xE2\x80\xAE", "\xCC\x81", "\x7F"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(items[k].toObject()[QStringLiteral("key")].toString(),
                  QString::fromUtf8(keys[k]));
    }
}

TEST(CliCheck, PrintsOnlyTheMessagesAndFailsWhenThereAreAny)
{
    const TCliRun clean = RunCli({"check", WholeCode});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, "");

    const TCliRun bad = RunCli({"check"}, "A+ x\nMz RLBMCT !Mq\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, "1:4: Unknown section name: \"x\"\n"
                       "2:2: Unknown option name: \"z\"\n"
                       "2:9: Unknown option name: \"T\"\n");

    const TCliRun russian = RunCli({"check", "--lang", "ru", "x"});
    EXPECT_EQ(russian.exitCode, 1);
    EXPECT_EQ(russian.out, "1:1: Неизвестное имя секции: \"x\"\n");
}

// Each message points at the character it quotes, counted in characters on logical lines.
TEST(CliCheck, MessagesGiveTheLineAndColumnOfWhatTheyQuote)
{
    struct TCase {
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
    } cases[] = {
        {{"A\nx", "y"}, "", "2:1: Unknown section name: \"x\"\n3:1: Unknown section name: \"y\"\n"},
        {{}, "A\r\nB\rx\xE2\x80\xA8 Mz\xE2\x80\xA9y", "3:1: Unknown section name: \"x\"\n"
                                                   "4:3: Unknown option name: \"z\"\n"
                                                   "5:1: Unknown section name: \"y\"\n"},
        {{"Ж日😀\tx !Q RLBMQQ"}, "", "1:5: Unknown section name: \"x\"\n"
                                    "1:8: Unknown section name: \"Q\"\n"
                                    "1:15: Unknown option name: \"Q\"\n"},
    };
    for (const TCase &c : cases) {
        std::vector<std::string> arguments = {"check"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const TCliRun run = RunCli(arguments, c.input);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, c.out) << testing::PrintToString(c.input);
    }
}

TEST(CliAnswers, RecordsReadBackIntoTheSameCodeAndEveryFieldIsThere)
{
    const TCliRun answers = RunCli({"answers", WholeCode});
    EXPECT_EQ(answers.exitCode, 0);
    EXPECT_EQ(answers.err, "");
    const QJsonArray records = ParseJson(answers.out).array();
    ASSERT_EQ(records.size(), CategoryCount);
    QStringList expected = {QStringLiteral("modifier"),      QStringLiteral("levels"),
                            QStringLiteral("options"),       QStringLiteral("future_on"),
                            QStringLiteral("future_levels"), QStringLiteral("future_options"),
                            QStringLiteral("paid"),          QStringLiteral("age")};
    expected.sort();
    for (const QJsonValue &record : records) {
        QStringList keys = record.toObject().keys();
        keys.sort();
        EXPECT_EQ(keys, expected);
    }
    const TCliRun composed = RunCli({"compose"}, answers.out);
    EXPECT_EQ(composed.exitCode, 0) << composed.err;
    EXPECT_EQ(composed.out, std::string(WholeCode) + "\n");
}

TEST(CliAnswers, NotesGoToTheErrorStreamWithTheirPositions)
{
    const TCliRun run = RunCli({"tidy"}, "Hi! QLV+++ A++\nA+ Mz+ RL++ a0 B+\nthanks\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "QLV+++ A++ B+ M+\n");
    EXPECT_EQ(run.err, "1:1: Text before the code was left out: \"Hi!\"\n"
                       "2:1: Category given again: \"A\"\n"
                       "2:5: Unknown option name: \"z\"\n"
                       "2:10: Could not be read: \"++\"\n"
                       "2:14: Could not be read: \"0\"\n"
                       "3:1: Text after the code was left out: \"thanks\"\n");

    const TCliRun after = RunCli({"tidy", "--lang", "ru", "QLV+ Bx"});
    EXPECT_EQ(after.exitCode, 1);
    EXPECT_EQ(after.err, "1:6: Текст после кода пропущен: \"Bx\"\n");
    const TCliRun clean = RunCli({"tidy", WholeCode});
    EXPECT_EQ(clean.exitCode, 0);
    EXPECT_EQ(clean.out, std::string(WholeCode) + "\n");
    EXPECT_EQ(clean.err, "");
}

// A text without a code: 22 empty records, or an empty line, and one note at the start of the
// text, exit status 1; without a word at all, no note and exit status 0.
TEST(CliAnswers, ATextWithoutACodeSaysSo)
{
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string err;
        int exitCode;
    } cases[] = {
        {{"tidy", "Привет, 2024!"}, "", "1:1: No QLV code found in the text\n", 1},
        {{"tidy", "--lang", "ru"}, "\n\n  I got an A+ in maths\n", "1:1: В тексте не найден КЛВ-код\n", 1},
        {{"tidy", "--each-line"}, "QLV+ A+\nThanks, see you\n\n1.6 <3\n", "2:1: No QLV code found in the text\n", 1},
        {{"tidy"}, " \t\n1.6 <3 :P [b]\n> QLV+ A+\n", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.input));
        std::vector<std::string> answers = c.arguments;
        answers[0] = "answers";
        const TCliRun tidy = RunCli(c.arguments, c.input);
        const TCliRun records = RunCli(answers, c.input);
        EXPECT_EQ(tidy.exitCode, c.exitCode);
        EXPECT_EQ(tidy.err, c.err);
        EXPECT_EQ(records.exitCode, c.exitCode);
        EXPECT_EQ(records.err, c.err);
    }
    EXPECT_EQ(RunCli({"tidy", "Привет, 2024!"}).out, "\n");
    const QJsonArray records = ParseJson(RunCli({"answers", "Привет, 2024!"}).out).array();
    ASSERT_EQ(records.size(), CategoryCount);
    for (const QJsonValue &record : records)
        EXPECT_EQ(record.toObject()[QStringLiteral("levels")].toArray(), QJsonArray());
    EXPECT_EQ(RunCli({"tidy", "--each-line"}, "QLV+ A+\nThanks, see you\n\n1.6 <3\n").out,
              "QLV+ A+\n\n\n\n");
}

TEST(CliAnswers, EachLineIsACodeOfItsOwn)
{
    const TCliRun tidy = RunCli({"tidy", "--each-line"}, "QLV+ A+\nHi, QLV+++\n\nx\rB+");
    EXPECT_EQ(tidy.out, "QLV+ A+\nQLV+++\n\n\nB+\n");
    EXPECT_EQ(tidy.err, "2:1: Text before the code was left out: \"Hi,\"\n"
                        "4:1: No QLV code found in the text\n");

    const TCliRun answers = RunCli({"answers", "--each-line", "A+", "B-"});
    EXPECT_EQ(answers.exitCode, 0);
    const std::string &out = answers.out;
    ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 2) << out;
    const std::size_t firstEnd = out.find('\n');
    EXPECT_EQ(ParseJson(out.substr(0, firstEnd)).array()[1].toObject()[QStringLiteral("levels")].toArray(),
              QJsonArray({3}));
    EXPECT_EQ(ParseJson(out.substr(firstEnd + 1)).array()[2].toObject()[QStringLiteral("levels")].toArray(),
              QJsonArray({5}));
}

// compose writes every category, as the wizard does, so a category the code leaves out comes back
// as its bare key, which reads as the neutral answer: tidy keeps it then, while tidy of the code
// itself leaves out the categories that hold nothing.
TEST(CliAnswers, ComposeOfTheAnswersWritesEveryCategory)
{
    const struct {
        std::string code;
        std::string composed;
        std::string tidied;
    } cases[] = {
        {"QLV+++ A++", "QLV+++ A++ B D U G L F M P W S T RL a c e h i l p s", "QLV+++ A++"},
        {"Hi! QLV+ RLCT* Mzt+ a25 thanks", "QLV+ A B D U G L F Mt+ P W S T RLCT* a25 c e h i l p s",
         "QLV+ Mt+ RLCT* a25"},
        {WholeCode, WholeCode, WholeCode},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const TCliRun composed = RunCli({"compose"}, RunCli({"answers", c.code}).out);
        EXPECT_EQ(composed.exitCode, 0) << composed.err;
        EXPECT_EQ(composed.out, c.composed + "\n");
        EXPECT_EQ(RunCli({"tidy", c.code}).out, c.tidied + "\n");
        // The composed code holds the same answers and the neutral ones: it reads back as itself.
        EXPECT_EQ(RunCli({"compose"}, RunCli({"answers", c.composed}).out).out, composed.out);
    }
    EXPECT_EQ(RunCli({"tidy", "QLV+++ A++ B"}).out, "QLV+++ A++ B\n");
}

std::string Records(const std::vector<std::pair<int, std::string>> &filled)
{
    std::vector<std::string> records(CategoryCount, "{}");
    for (const auto &[index, record] : filled)
        records[index] = record;
    std::string json = "[";
    for (int k = 0; k < CategoryCount; ++k)
        json += (k ? "," : "") + records[k];
    return json + "]";
}

TEST(CliCompose, WritesTheCodeOfTheRecords)
{
    const std::string input = Records({
        {0, R"({"levels": [1]})"},
        {1, R"({"levels": [3, 2]})"},
        {2, R"({"modifier": "undecided", "paid": true})"},
        {3, R"({"modifier": "not_participating"})"},
        {4, R"({"modifier": "private", "levels": [1]})"},
        {5, R"({"options": [0, 10], "levels": [3]})"},
        {6, R"({"levels": [0], "paid": true})"},
        {7, R"({"levels": [2], "future_on": true, "future_levels": [0]})"},
        {8, R"({"options": [1], "levels": [3]})"},
        {9, R"({"levels": [4], "age": null})"},
        {10, R"({"levels": [5]})"},
        {11, R"({"levels": [6], "future_levels": [1]})"},
        {12, R"({"modifier": "private"})"},
        {13, R"({"options": [4], "future_options": [17], "levels": [0]})"},
        {14, R"({"age": 25})"},
        {15, R"({"options": [7, 3], "levels": [2]})"},
        {16, R"({"levels": [0], "modifier": "none"})"},
        {17, R"({"levels": [1]})"},
        {18, R"({"options": [0, 1], "levels": [2]})"},
        {19, R"({"options": [4, 5]})"},
        {20, R"({"options": [0, 1]})"},
        {21, R"({"options": [0], "modifier": "private"})"},
    });
    const TCliRun run = RunCli({"compose"}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, WholeCode + "\n");

    const TCliRun empty = RunCli({"compose"}, Records({}));
    EXPECT_EQ(empty.out, "QLV A B D U G L F M P W S T RL a c e h i l p s\n");
}

constexpr std::size_t ComposeLimit = 1024 * 1024;

TEST(CliCompose, MalformedInputNamesTheRecordAndTheField)
{
    struct TCase {
        std::string input;
        std::string mentions;
    };
    const TCase cases[] = {
        {"[{}, ", "not valid JSON"},
        {"{}", "array of 22"},
        {"[" + std::string(20, ' ') + "]", "it holds 0"},
        {Records({{21, "[]"}}), "record 21 (s) must be a JSON object"},
        {Records({{14, R"({"age": -3})"}}), "record 14 (a), field \"age\": a negative age"},
        {Records({{14, R"({"age": 2.5})"}}), "record 14 (a), field \"age\""},
        {Records({{14, R"({"age": 3000000000})"}}), "record 14 (a), field \"age\""},
        {Records({{14, R"({"age": "25"})"}}), "record 14 (a), field \"age\""},
        {Records({{2, R"({"age": 7})"}}), "record 2 (B), field \"age\""},
        {Records({{5, R"({"options": [12]})"}}), "record 5 (G), field \"options\": index 12 is out of range 0 to 11"},
        {Records({{13, R"({"future_options": [-1]})"}}), "record 13 (RL), field \"future_options\": index -1"},
        {Records({{2, R"({"options": [0]})"}}), "record 2 (B), field \"options\""},
        {Records({{1, R"({"levels": [7]})"}}), "record 1 (A), field \"levels\": index 7"},
        {Records({{1, R"({"future_levels": 3})"}}), "record 1 (A), field \"future_levels\""},
        {Records({{1, R"({"levels": ["++"]})"}}), "record 1 (A), field \"levels\""},
        {Records({{0, R"({"paid": "yes"})"}}), "record 0 (QLV), field \"paid\""},
        {Records({{0, R"({"future_on": 1})"}}), "record 0 (QLV), field \"future_on\""},
        {Records({{3, R"({"modifier": "maybe"})"}}), "record 3 (D), field \"modifier\""},
        {Records({{3, R"({"modifer": "private"})"}}), "record 3 (D): unknown field \"modifer\""},
        {Records({{3, R"({"a\nb": 1})"}}), "record 3 (D): unknown field \"a\\nb\""},
        {Records({{13, R"({"options": [0, 4]})"}}), "record 13 (RL), field \"options\": category RL takes at most one option"},
        {Records({{21, R"({"options": [0, 1]})"}}), "record 21 (s), field \"options\": category s takes at most one"},
        {Records({{13, R"({"future_options": [1, 17]})"}}), "record 13 (RL), field \"future_options\": category RL takes at most one"},
        {Records({{15, R"({"future_options": [1]})"}}), "record 15 (c), field \"future_options\": only record 13 (RL) takes future options"},
        {Records({{3, R"({"paid": true, "levels": [1], "paid": false})"}}), "record 3 (D): field \"paid\" is given twice"},
        {Records({{3, R"({"paid": true, "pa\u0069d": true})"}}), "record 3 (D): field \"paid\" is given twice"},
        {Records({{2, R"({"levels": [1]})"}, {3, R"({"x": 1, "x": 2})"}}), "record 3 (D): field \"x\" is given twice"},
        {"\xEF\xBB\xBF" + Records({{4, R"({"age": 1, "age": 2})"}}), "record 4 (U): field \"age\" is given twice"},
        {Records({{1, R"({"levels": {"a": 1, "a": 2}})"}}), "record 1 (A), field \"levels\": must be a list"},
        {"[" + std::string(ComposeLimit, ' ') + "]", "larger than 1 MiB"},
        // Whole numbers however they are written, with the range they are out of.
        {Records({{1, R"({"levels": [1e16]})"}}), "record 1 (A), field \"levels\": index 10000000000000000 is out of range 0 to 6"},
        {Records({{1, R"({"levels": [18446744073709551616]})"}}), "index 18446744073709551616 is out of range 0 to 6"},
        {Records({{1, R"({"levels": [-1e300]})"}}), "index -1e+300 is out of range 0 to 6"},
        {Records({{1, R"({"levels": [2.5]})"}}), "record 1 (A), field \"levels\": must hold only whole numbers"},
        {Records({{14, R"({"age": 1e16})"}}), "record 14 (a), field \"age\": must be at most 2147483647"},
        {Records({{14, R"({"age": 2.5e0})"}}), "record 14 (a), field \"age\": must be a whole number"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.input);
        ExpectOneLineError(RunCli({"compose"}, c.input), c.mentions);
    }
}

// Where the input stops being JSON, counted as every message counts: lines through LF, CR LF, CR,
// U+2028 and U+2029, columns in characters, a byte order mark at the start not counted. What the
// message quotes of the input is shown visibly, and at most its last 32 characters.
TEST(CliCompose, ASyntaxErrorGivesTheLineAndColumnWhereTheJsonStops)
{
    const std::string unexpectedEnd =
        "the input is not valid JSON: unexpected end of input; expected '[', '{', or a literal";
    const std::string lone = "the input is not valid JSON: invalid string: surrogate U+D800..U+DBFF "
                             "must be followed by U+DC00..U+DFFF; last read: ";
    struct TCase {
        std::string input;
        std::string message; // after "qlvcode-cli: compose: "
    };
    const TCase cases[] = {
        {"", "1:1: " + unexpectedEnd},
        {"[{}, ", "1:6: " + unexpectedEnd},
        {"\xEF\xBB\xBF[{}, ", "1:6: " + unexpectedEnd},
        {"[\n  {},\n  {\"a\" 1}]", "3:8: the input is not valid JSON: unexpected number literal; "
                                    "expected ':'"},
        {"[{},\r\n\r{}, \"\xE2\x80\xA9\", ]", "4:4: the input is not valid JSON: unexpected ']'; "
                                              "expected '[', '{', or a literal"},
        {"[\"Жж😀\" x]", "1:8: the input is not valid JSON: invalid literal; last read: "
                       "'\"Жж😀\" x'; expected ']'"},
        // Two lone surrogates are told apart.
        {R"([{"\ud800": 1}])", "1:10: " + lone + "'\"\\ud800\"'; expected string literal"},
        {R"([{"\udbff": 1}])", "1:10: " + lone + "'\"\\udbff\"'; expected string literal"},
        {R"([{"\udc00": 1}])", "1:9: the input is not valid JSON: invalid string: surrogate "
                               "U+DC00..U+DFFF must follow U+D800..U+DBFF; last read: "
                               "'\"\\udc00'; expected string literal"},
        {"[\"\x1B\"]", "1:3: the input is not valid JSON: invalid string: control character "
                       "U+001B (ESC) must be escaped to \\u001B; last read: '\"<U+001B>'"},
        {"[\"\xE2\x80\xAE" + std::string(40, 'a'),
         "1:44: the input is not valid JSON: invalid string: missing closing quote; last read: "
         "'\xE2\x80\xA6" + std::string(32, 'a') + "'"},
        {"[\"\xE2\x80\xAE" "ab", "1:6: the input is not valid JSON: invalid string: missing closing "
                              "quote; last read: '\"U+202Eab'"},
        {"[tru\xFF]", "1:5: the input is not valid JSON: invalid literal; last read: '[tru\xEF\xBF\xBD'"},
        {"[01]", "1:3: the input is not valid JSON: unexpected number literal; expected ']'"},
        {Records({{2, "{\"age\": 1e999}"}}), "1:16: the input holds a number too large to read: 1e999"},
        {std::string(1000000, '['), "1:1000001: " + unexpectedEnd},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.input.substr(0, 100));
        const TCliRun run = RunCli({"compose"}, c.input);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "qlvcode-cli: compose: " + c.message + "\n");
    }
}

// Inputs that cost the most to read, each within the limit: they are answered at once (the
// goal is half a second), in bounded memory.
TEST(CliCompose, TheCostliestInputsAreAnsweredWithAMessage)
{
    std::string keys;
    for (int k = 0; k < 125000; ++k) {
        static constexpr char Letters[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        std::string name;
        for (int n = k; name.empty() || n > 0; n /= 62)
            name.push_back(Letters[n % 62]);
        keys += (k > 0 ? ",\"" : "\"") + name + "\":0";
    }
    const std::size_t half = ComposeLimit / 2 - 100;
    struct TCase {
        std::string input;
        std::string message;
    } cases[] = {
        {Records({{3, "{" + keys + "}"}}), "record 3 (D): unknown field \"0\""},
        {"[" + std::string(half, '[') + std::string(half, ']') + "]",
         "the input must hold 22 records, one per category; it holds 1"},
        {Records({{1, "{\"levels\": [" + std::string(half, '[') + std::string(half, ']') + "]}"}}),
         "record 1 (A), field \"levels\": must hold only whole numbers"},
        {std::string(ComposeLimit, '['), "1:1048577: the input is not valid JSON: unexpected end "
                                         "of input; expected '[', '{', or a literal"},
    };
    ASSERT_LE(cases[0].input.size(), ComposeLimit);
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.message);
        ASSERT_LE(c.input.size(), ComposeLimit);
#ifdef QLV_ASAN
        const TCliRun run = RunCli({"compose"}, c.input);
#else
        const TCliRun run = RunShell("ulimit -v 65536 && exec \"$0\" compose", c.input);
#endif
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "qlvcode-cli: compose: " + c.message + "\n");
    }
}

TEST(CliCompose, ReadsUpToOneMebibyte)
{
    std::string input = Records({{1, R"({"levels": [1]})"}});
    input.insert(1, ComposeLimit - input.size(), ' ');
    const TCliRun run = RunCli({"compose"}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "QLV A+++ B D U G L F M P W S T RL a c e h i l p s\n");

    // An endless input is refused too, not read until memory runs out.
    const TCliRun endless = RunShell("yes '[' | \"$0\" compose");
    EXPECT_EQ(endless.exitCode, 2);
    EXPECT_EQ(endless.err, "qlvcode-cli: compose: the input is larger than 1 MiB; 22 answer "
                           "records take a few kilobytes\n");
}

TEST(CliCatalogue, TextListsEveryCategoryWithItsAnswersAndOptions)
{
    for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        const TCliRun run = RunCli({"catalogue", "--lang", language == TLanguage::English ? "en" : "ru"});
        EXPECT_EQ(run.exitCode, 0);
        const TCategories &categories = CategoriesOf(language);
        std::size_t from = 0;
        for (int index = 0; index < CategoryCount; ++index) {
            const TCategory &c = categories[index];
            const std::string block = "\n" + std::string(c.Key) + "\t" + std::string(c.Title) + "\n\t"
                                      + std::string(c.Question) + "\n";
            const std::size_t at = run.out.find(block, from);
            ASSERT_NE(at, std::string::npos) << "category " << index << " in catalogue order";
            from = at + block.size();
        }
        EXPECT_NE(run.out.find("\t--\t" + std::string(categories[1].Answers[6]) + "\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("\t\t" + std::string(categories[1].Answers[4]) + "\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("\t*\t" + std::string(categories[13].Answers[0]) + "\n"),
                  std::string::npos);
        const TOptionList &occupations = OptionListsOf(language)[OccupationsList];
        EXPECT_NE(run.out.find("\tBM\t" + std::string(occupations[1].Text) + "\n"), std::string::npos);
    }
    EXPECT_EQ(RunCli({"catalogue"}).out, RunCli({"catalogue", "--lang", "en"}).out);
}

// The lines that head an option list: English names the list as the JSON output does, Russian keeps
// to Russian.
TEST(CliCatalogue, OptionListHeadingsAreInTheListingsLanguage)
{
    const auto headings = [](const std::string &out) {
        std::vector<std::string> found;
        std::size_t start = 0;
        while (start < out.size()) {
            const std::size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            if (line.rfind("\tOptions", 0) == 0 || line.rfind("\tОпции", 0) == 0)
                found.push_back(line);
            start = end == std::string::npos ? out.size() : end + 1;
        }
        return found;
    };
    const std::vector<std::string> english = headings(RunCli({"catalogue", "--lang", "en"}).out);
    const std::vector<std::string> russian = headings(RunCli({"catalogue", "--lang", "ru"}).out);

    int listed = 0;
    for (int index = 0; index < CategoryCount; ++index)
        listed += OptionListOf(index).has_value();
    ASSERT_EQ(english.size(), static_cast<std::size_t>(listed));
    ASSERT_EQ(russian.size(), english.size());
    EXPECT_NE(std::find(english.begin(), english.end(), "\tOptions (Games):"), english.end());
    EXPECT_NE(std::find(english.begin(), english.end(), "\tOptions (Occupations):"), english.end());
    for (const std::string &line : russian)
        EXPECT_EQ(line, "\tОпции:");
}

TEST(CliCatalogue, JsonHoldsTheWholeDefinition)
{
    for (TLanguage language : {TLanguage::English, TLanguage::Russian}) {
        const TCliRun run =
            RunCli({"catalogue", "--json", "--lang", language == TLanguage::English ? "en" : "ru"});
        EXPECT_EQ(run.exitCode, 0);
        const QJsonObject root = ParseJson(run.out).object();

        const QJsonArray symbols = root[QStringLiteral("level_symbols")].toArray();
        ASSERT_EQ(symbols.size(), LevelCount);
        for (int level = 0; level < LevelCount; ++level)
            EXPECT_EQ(symbols[level].toString().toStdString(), LevelSymbols[level]);

        const QJsonArray categories = root[QStringLiteral("categories")].toArray();
        ASSERT_EQ(categories.size(), CategoryCount);
        for (int index = 0; index < CategoryCount; ++index) {
            const TCategory &expected = CategoriesOf(language)[index];
            const QJsonObject c = categories[index].toObject();
            EXPECT_EQ(c[QStringLiteral("key")].toString().toStdString(), expected.Key);
            EXPECT_EQ(c[QStringLiteral("title")].toString().toStdString(), expected.Title);
            EXPECT_EQ(c[QStringLiteral("question")].toString().toStdString(), expected.Question);
            const QJsonArray answers = c[QStringLiteral("answers")].toArray();
            ASSERT_EQ(answers.size(), LevelCount);
            for (int level = 0; level < LevelCount; ++level)
                EXPECT_EQ(answers[level].toString().toStdString(), expected.Answers[level]);
        }

        const QJsonArray lists = root[QStringLiteral("option_lists")].toArray();
        ASSERT_EQ(lists.size(), OptionListCount);
        for (int list = 0; list < OptionListCount; ++list) {
            const TOptionList &expected = OptionListsOf(language)[list];
            const QJsonArray options = lists[list].toObject()[QStringLiteral("options")].toArray();
            ASSERT_EQ(options.size(), OptionCount(expected)) << "list " << list;
            for (int slot = 0; slot < options.size(); ++slot) {
                const QJsonObject option = options[slot].toObject();
                EXPECT_EQ(option[QStringLiteral("text")].toString().toStdString(), expected[slot].Text);
                EXPECT_EQ(option[QStringLiteral("code")].toString().toStdString(), expected[slot].Code);
            }
        }
        EXPECT_EQ(lists[OccupationsList].toObject()[QStringLiteral("name")].toString(),
                  QStringLiteral("Occupations"));

        const QJsonArray listOf = root[QStringLiteral("option_list_of")].toArray();
        ASSERT_EQ(listOf.size(), CategoryCount);
        for (int index = 0; index < CategoryCount; ++index) {
            if (const auto list = OptionListOf(index))
                EXPECT_EQ(listOf[index].toInt(-1), *list) << "category " << index;
            else
                EXPECT_TRUE(listOf[index].isNull()) << "category " << index;
        }
    }
}

// The lines of compare: "KEY<tab>SYMBOL<tab>FIRST<tab>SECOND" for each category, then the summary.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last line ends with a line feed";
    return lines;
}

TEST(CliCompare, PrintsALinePerCategoryAndTheSummary)
{
    const TCliRun run = RunCli({"compare", "QLV+++ A++ B+", "QLV+++ A+ B--"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), std::size_t(CategoryCount) + 1);
    const auto answer = [](int category, int level, TLanguage language = TLanguage::English) {
        const TCategory &c = CategoriesOf(language)[std::size_t(category)];
        return std::string(c.Answers[std::size_t(level)]);
    };
    EXPECT_EQ(lines[0], "QLV\t=\t" + answer(0, 1) + "\t" + answer(0, 1));
    EXPECT_EQ(lines[1], "A\t~\t" + answer(1, 2) + "\t" + answer(1, 3));
    EXPECT_EQ(lines[2], "B\t<>\t" + answer(2, 3) + "\t" + answer(2, 6));
    for (int category = 3; category < CategoryCount; ++category)
        EXPECT_EQ(lines[std::size_t(category)],
                  std::string(EnglishCategories[std::size_t(category)].Key) + "\t\t\t");
    EXPECT_EQ(lines.back(), "1 of 3 categories the same; closeness 78 %");

    // In Russian, with one side only and a category under a modifier: no figure.
    const TCliRun russian = RunCli({"compare", "--lang", "ru", "B? A+", "B++"});
    EXPECT_EQ(russian.exitCode, 0);
    const std::vector<std::string> ru = Lines(russian.out);
    ASSERT_EQ(ru.size(), std::size_t(CategoryCount) + 1);
    EXPECT_EQ(ru[1], "A\t<\t" + answer(1, 3, TLanguage::Russian) + "\t");
    EXPECT_EQ(ru[2], "B\t?\tНе знаю, еще не решил(а)\t" + answer(2, 2, TLanguage::Russian));
    EXPECT_EQ(ru.back(), "Одинаковых категорий: 0 из 1; близость \u2014");

    // A code against itself is the same wherever it answers.
    const TCliRun itself = RunCli({"compare", WholeCode, WholeCode});
    EXPECT_EQ(Lines(itself.out).back(), "22 of 22 categories the same; closeness 100 %");
}

// The notes of both codes, each naming its code, with the lines counted through both as one
// input, whichever of them comes from standard input; any note makes the exit status 1.
TEST(CliCompare, NotesNameTheirCodeAndCountLinesThroughBoth)
{
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string err;
    } cases[] = {
        {{"compare", "Hi QLV+ Mzt+ A+", "x\nA+ Bq D+"}, "",
         "1:1: First code: Text before the code was left out: \"Hi\"\n"
         "1:10: First code: Unknown option name: \"z\"\n"
         "2:1: Second code: Text before the code was left out: \"x\"\n"
         "3:5: Second code: Unknown section name: \"q\"\n"},
        {{"compare", "", "A+ Bq D+"}, "", "2:5: Second code: Unknown section name: \"q\"\n"},
        {{"compare", "-", "A+ Bq D+"}, "A+\nMz+ B+\n",
         "2:2: First code: Unknown option name: \"z\"\n"
         "3:5: Second code: Unknown section name: \"q\"\n"},
        {{"compare", "-", "A+ Bq D+"}, "A+\r\nMz+ B+",
         "2:2: First code: Unknown option name: \"z\"\n"
         "3:5: Second code: Unknown section name: \"q\"\n"},
        {{"compare", "-", "A+ Bq D+"}, "", "1:5: Second code: Unknown section name: \"q\"\n"},
        {{"compare", "A+ Mz+ B+\nD+", "-"}, "\xEF\xBB\xBF" "A+ Bq D+",
         "1:5: First code: Unknown option name: \"z\"\n"
         "3:5: Second code: Unknown section name: \"q\"\n"},
        {{"compare", "--lang", "ru", "\xEF\xBB\xBF" "A+ Mz+ B+", "A+ A-"}, "",
         "1:5: Первый код: Неизвестное имя опции: \"z\"\n"
         "2:4: Второй код: Категория указана повторно: \"A\"\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments) + " < " + c.input);
        const TCliRun run = RunCli(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(Lines(run.out).size(), std::size_t(CategoryCount) + 1);
    }
    // Read from standard input, a code compares as it does given as an argument.
    EXPECT_EQ(RunCli({"compare", "-", "QLV++ A+"}, "QLV+++ A++ B+").out,
              RunCli({"compare", "QLV+++ A++ B+", "QLV++ A+"}).out);
}

TEST(CliCompare, JsonHasAnObjectPerCategoryAndTheSummary)
{
    const TCliRun run = RunCli({"compare", "--json", "QLV+++ A++ B? RLCT*", "QLV+++ A+ B+ Gt"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.ends_with("}\n"));
    const QJsonObject root = ParseJson(run.out).object();
    const QJsonArray categories = root[QStringLiteral("categories")].toArray();
    ASSERT_EQ(categories.size(), CategoryCount);
    const QString verdicts[] = {QStringLiteral("same"),    QStringLiteral("close"),
                                QStringLiteral("not_comparable"), QStringLiteral("neither")};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(categories[k].toObject()[QStringLiteral("verdict")].toString(), verdicts[k]) << k;
    EXPECT_EQ(categories[5].toObject()[QStringLiteral("verdict")].toString(),
              QStringLiteral("only_second"));
    EXPECT_EQ(categories[RealLifeCategory].toObject()[QStringLiteral("verdict")].toString(),
              QStringLiteral("only_first"));
    for (int k = 0; k < CategoryCount; ++k) {
        const QJsonObject category = categories[k].toObject();
        EXPECT_EQ(category[QStringLiteral("key")].toString().toStdString(),
                  EnglishCategories[std::size_t(k)].Key);
        EXPECT_EQ(category.keys().size(), 5) << k;
    }
    EXPECT_EQ(categories[0].toObject()[QStringLiteral("closeness")].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(categories[1].toObject()[QStringLiteral("closeness")].toDouble(), 5.0 / 6);
    EXPECT_TRUE(categories[2].toObject()[QStringLiteral("closeness")].isNull());
    // Both records in the form compose reads.
    const QJsonObject a = categories[1].toObject();
    EXPECT_EQ(a[QStringLiteral("first")].toObject()[QStringLiteral("levels")].toArray(),
              QJsonArray{2});
    EXPECT_EQ(a[QStringLiteral("second")].toObject()[QStringLiteral("levels")].toArray(),
              QJsonArray{3});
    const QJsonObject b = categories[2].toObject();
    EXPECT_EQ(b[QStringLiteral("first")].toObject()[QStringLiteral("modifier")],
              QStringLiteral("undecided"));
    EXPECT_EQ(root[QStringLiteral("same")].toInt(), 1);
    EXPECT_EQ(root[QStringLiteral("both_answered")].toInt(), 3);
    EXPECT_EQ(root[QStringLiteral("percent")].toInt(), 92);

    const QJsonObject nothing = ParseJson(RunCli({"compare", "--json", "B?", "B+"}).out).object();
    EXPECT_TRUE(nothing[QStringLiteral("percent")].isNull());
    EXPECT_EQ(nothing[QStringLiteral("both_answered")].toInt(), 1);
}

TEST(CliUsage, HelpAndVersion)
{
    const TCliRun help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char *word : {"decode", "check", "compose", "catalogue", "compare", "--lang",
                             "--json", "closeness"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    EXPECT_EQ(help.out.find("--help-all"), std::string::npos);

    EXPECT_TRUE(help.out.starts_with("Usage: " QLVCODE_CLI " [options] command [CODE ...]\n"))
        << help.out;
    EXPECT_EQ(RunCli({"-h"}).out, help.out);
    EXPECT_EQ(RunCli({"decode", "A", "--help"}).out, help.out);

    const TCliRun version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "qlvcode-cli " QLV_VERSION "\n");
    EXPECT_EQ(RunCli({"-v"}).out, version.out);
}

TEST(CliUsage, ErrorsExitTwoWithOneLine)
{
    struct TCase {
        std::vector<std::string> arguments;
        std::string mentions;
    };
    const TCase cases[] = {
        {{}, "no command"},
        {{"encode"}, "unknown command 'encode'"},
        {{"decode", "--lang", "de", "A"}, "--lang"},
        {{"decode", "--lang"}, "lang"},
        {{"decode", "--frob"}, "frob"},
        {{"check", "--json", "A"}, "--json"},
        {{"compose", "--json"}, "--json"},
        {{"compose", "--lang", "ru"}, "--lang"},
        {{"compose", "extra"}, "extra"},
        {{"catalogue", "A"}, "'A'"},
        // The toolkit's options are not this tool's.
        {{"--help-all"}, "help-all"},
        {{"-platform", "offscreen", "decode"}, "Unknown options: p, l, a"},
        {{"decode", "--frob", "-xy"}, "Unknown options: frob, x, y."},
        {{"decode", "-5"}, "Unknown option '5'."},
        {{"decode", "--json=yes"}, "Unexpected value after '--json'."},
        {{"decode", "--lang", "en", "--lang", "ru", "A"}, "--lang may be given only once"},
        {{"--lang", "ru", "decode", "--lang=ru"}, "--lang may be given only once"},
        {{"--", "encode"}, "unknown command 'encode'"},
        {{"encode", "decode", "A"}, "unknown command 'encode'"},
        {{"compare", "A"}, "compare takes two codes, FIRST and SECOND, but got 1"},
        {{"compare"}, "but got 0"},
        {{"compare", "A", "B", "C"}, "but got 3"},
        {{"compare", "-", "--", "-"}, "only one of the two codes of compare can be standard input"},
        {{"compare", "--each-line", "A", "B"}, "--each-line does not apply to compare"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ExpectOneLineError(RunCli(c.arguments), c.mentions);
    }
}

// A usage error quotes the arguments as messages quote the input: no control or invisible
// character of them reaches the terminal.
TEST(CliUsage, WhatAUsageErrorQuotesIsShownVisibly)
{
    struct TCase {
        std::vector<std::string> arguments;
        std::string message; // after "qlvcode-cli: "
    };
    const TCase cases[] = {
        {{"decode", "--\x1B]0;pwned\a"}, "Unknown option '\xE2\x90\x9B]0;pwned\xE2\x90\x87'."},
        {{"decode", "-\x1B"}, "Unknown option '\xE2\x90\x9B'."},
        {{"\x1B[2J"}, "unknown command '\xE2\x90\x9B[2J'; try 'qlvcode-cli --help'"},
        {{"--", "de\xE2\x80\xAE" "code"}, "unknown command 'deU+202Ecode'; try 'qlvcode-cli --help'"},
        {{"decode", "--lang", "e\tn"}, "--lang must be en or ru, not 'e\xE2\x90\x89n'"},
        {{"decode", "--lang=\xFF"}, "--lang must be en or ru, not '\xEF\xBF\xBD'"},
        {{"compose", "\x7F"}, "compose takes no arguments, but got '\xE2\x90\xA1'"},
        {{"catalogue", "A\xCC\x81"}, "catalogue takes no arguments, but got 'AU+0301'"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const TCliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, "qlvcode-cli: " + c.message + "\n");
    }
}

// What is not an option is a code, a command word or "++" too; after "--" nothing is an option, and
// the first word is the command when none came before.
TEST(CliUsage, EveryArgumentThatIsNoOptionIsACode)
{
    struct TCase {
        std::vector<std::string> arguments;
        std::string input; // that the codes make, each one line
    };
    const TCase cases[] = {
        {{"decode", "A", "++"}, "A\n++"},
        {{"decode", "A", "check", "tidy"}, "A\ncheck\ntidy"},
        {{"decode", "--", "-A", "--json"}, "-A\n--json"},
        {{"decode", "A", "--", "--lang", "++"}, "A\n--lang\n++"},
        {{"--", "decode", "-x", "--"}, "-x\n--"},
        {{"decode", "", "B?"}, "\nB?"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        const TCliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, Described(c.input));
    }
    // "++" is a code also where an option may follow it.
    const TCliRun json = RunCli({"decode", "++", "--json"});
    EXPECT_EQ(json.out, "[]\n");
}

TEST(CliStreams, EveryWriteFailureExitsThreeWithTheReason)
{
    const std::string records = Records({});
    const std::vector<std::string> commands[] = {
        {"--version"}, {"--help"},    {"decode", "A"},        {"decode", "--json", "A"},
        {"check", "x"}, {"catalogue"}, {"catalogue", "--json"}, {"compose"},
        {"answers", "A"}, {"tidy", "A"}, {"tidy", "--each-line", "A"}, {"compare", "A", "B"},
        {"compare", "--json", "-", "B"},
    };
    struct TOutput {
        const char *redirection;
        const char *reason;
    };
    // A closed standard output is put on /dev/null for reading only, so writing to it fails.
    const TOutput outputs[] = {{">/dev/full", "No space left on device"},
                              {">&-", "Bad file descriptor"}};
    for (const std::vector<std::string> &command : commands) {
        std::string line = "exec \"$0\"";
        for (const std::string &argument : command)
            line += " " + argument;
        for (const TOutput &output : outputs) {
            SCOPED_TRACE(line + " " + output.redirection);
            const TCliRun run = RunShell(line + " " + output.redirection, records);
            EXPECT_EQ(run.exitCode, 3);
            EXPECT_EQ(run.err, std::string("qlvcode-cli: write error: ") + output.reason + "\n");
        }
    }
}

// The first write that fails ends the command at once: with endless input a command that read on
// would never end. Standard output full, a pipe whose reader has gone (with SIGPIPE ignored, as a
// supervisor may leave it) or standard error full where the notes go; a standard error that
// cannot be written gets no line.
TEST(CliStreams, AFailedWriteEndsEveryCommandAtOnce)
{
    const std::string noSpace = "qlvcode-cli: write error: No space left on device\n";
    const std::string brokenPipe = "qlvcode-cli: write error: Broken pipe\n";
    struct TCase {
        std::string command;
        std::string line;        // that the input repeats
        std::string redirection; // of the command
        std::string after;       // what reads its output
        std::string err;
        bool endless = true;     // the input never ends; else it ends after 100,000 lines
    };
    std::vector<TCase> cases;
    for (const char *command : {"decode", "decode --json", "check", "answers --each-line",
                                "tidy --each-line"}) {
        // Every line gives output, and answers and tidy no note.
        const char *line = command[0] == 'c' ? "QLV+++ Zx" : "QLV+++ A++";
        cases.push_back({command, line, ">/dev/full", "", noSpace});
        cases.push_back({command, line, "", "| head -c 1 >/dev/null", brokenPipe});
    }
    // Every line gives a note. With each line a text of its own, its notes come at its end; a
    // whole text's notes come once it has ended, when its code is known.
    for (const char *command : {"answers --each-line", "tidy --each-line"})
        cases.push_back({command, "QLV+++ Zx", "2>/dev/full >/dev/null", "", ""});
    for (const char *command : {"answers", "tidy", "compare - A"})
        cases.push_back({command, "QLV+++ Zx", "2>/dev/full >/dev/null", "", "", false});
    for (const TCase &c : cases) {
        const std::string line = "yes '" + c.line + "' | " + (c.endless ? "" : "head -n 100000 | ")
                                 + "{ trap '' PIPE; timeout 60 \"$0\" " + c.command + " "
                                 + c.redirection + "; echo \"exit $?\" >&2; } " + c.after;
        SCOPED_TRACE(line);
        const TCliRun run = RunShell(line);
        EXPECT_EQ(run.err, c.err + "exit 3\n");
    }

    // The one line of a usage error, or of malformed input to compose, is a write too.
    for (const char *command : {"frobnicate", "decode --lang xx", "compose"}) {
        SCOPED_TRACE(command);
        const TCliRun run =
            RunShell(std::string("\"$0\" ") + command + " 2>/dev/full; echo \"exit $?\"", "[");
        EXPECT_EQ(run.out, "exit 3\n");
        EXPECT_EQ(run.err, "");
    }
}

TEST(CliStreams, AClosedStandardInputReadsAsEmpty)
{
    const TCliRun decode = RunShell("exec \"$0\" decode <&-");
    EXPECT_EQ(decode.exitCode, 0);
    EXPECT_EQ(decode.out, "");
    EXPECT_EQ(decode.err, "");

    const TCliRun json = RunShell("exec \"$0\" decode --json <&-");
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.out, "[]\n");

    ExpectOneLineError(RunShell("exec \"$0\" compose <&-"), "not valid JSON");

    // Closed standard error: the output is still written, and nothing else takes its place.
    const TCliRun quiet = RunShell("exec \"$0\" decode x 2>&-");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out, Described("x"));
}

// By the convention of command-line tools, "-" as the only code means standard input.
TEST(CliInput, ADashAloneReadsStandardInput)
{
    const std::string input = "QLV+++ Zx A++\nHi! B?\n";
    const std::vector<std::string> commands[] = {
        {"decode"}, {"decode", "--json"}, {"check"}, {"answers"}, {"answers", "--each-line"},
        {"tidy"},   {"tidy", "--each-line"},
    };
    for (const std::vector<std::string> &command : commands) {
        const TCliRun fromInput = RunCli(command, input);
        ASSERT_FALSE(fromInput.out.empty());
        for (const std::vector<std::string> &dash : {std::vector<std::string>{"-"},
                                                    std::vector<std::string>{"--", "-"}}) {
            std::vector<std::string> arguments = command;
            arguments.insert(arguments.end(), dash.begin(), dash.end());
            SCOPED_TRACE(testing::PrintToString(arguments));
            const TCliRun run = RunCli(arguments, input);
            EXPECT_EQ(run.exitCode, fromInput.exitCode);
            EXPECT_EQ(run.out, fromInput.out);
            EXPECT_EQ(run.err, fromInput.err);
        }
    }
    // Beside other codes it is a code of its own, as any text is.
    EXPECT_EQ(RunCli({"decode", "-", "A"}, input).out, Described("-\nA"));
}

// A byte order mark at the start of the input is no character of its text: columns count from
// the character after it, in an argument and on standard input alike, however the reads cut it.
TEST(CliInput, AByteOrderMarkAtTheStartIsNoCharacter)
{
    const std::string bom = "\xEF\xBB\xBF";
    const std::string text = "x QLV+++ Zq Mz\n  y";
    const std::vector<std::string> commands[] = {{"check"}, {"tidy"}, {"decode", "--json"}};
    for (const std::vector<std::string> &command : commands) {
        std::vector<std::string> withText = command;
        withText.push_back(text);
        const TCliRun plain = RunCli(withText);
        std::vector<std::string> withMarkedText = command;
        withMarkedText.push_back(bom + text);
        std::string shellLine = "{ printf '\\357'; sleep 0.1; printf '\\273'; sleep 0.1; "
                                "printf '\\277x QLV+++ Zq Mz\\n  y'; } | exec \"$0\"";
        for (const std::string &argument : command)
            shellLine += " " + argument;
        const TCliRun runs[] = {RunCli(withMarkedText), RunCli(command, bom + text),
                                RunShell(shellLine)};
        for (const TCliRun &run : runs) {
            SCOPED_TRACE(testing::PrintToString(command));
            EXPECT_EQ(run.exitCode, plain.exitCode);
            EXPECT_EQ(run.out, plain.out);
            EXPECT_EQ(run.err, plain.err);
        }
    }
    EXPECT_EQ(RunCli({"check"}, bom + text).out, "1:1: Unknown section name: \"x\"\n"
                                                 "1:10: Unknown section name: \"Z\"\n"
                                                 "1:11: Unknown section name: \"q\"\n"
                                                 "1:14: Unknown option name: \"z\"\n"
                                                 "2:3: Unknown section name: \"y\"\n");
    // Further in, U+FEFF is a character like any other, and a partial mark is text.
    EXPECT_EQ(RunCli({"check"}, "x \xEF\xBB\xBFy").out, "1:1: Unknown section name: \"x\"\n"
                                                     "1:4: Unknown section name: \"y\"\n");
    EXPECT_EQ(RunCli({"check"}, "\xEF\xBB").out, RunCli({"check", "\xEF\xBB"}).out);
}

// A stream with a long run without a space is described as the whole text is, wherever the pieces
// it is read in end and the part of it read for good falls, and so are items long enough to be
// read in parts, in each stage they can be cut in.
TEST(CliDecode, ALongRunWithoutASpaceGivesTheDescriptionOfTheWhole)
{
    std::string input;
    while (input.size() < 300 * 1024)
        input += "BxQLVMzt!Ж\xD0RLCTa25++";
    // Each stretch: what comes before it, and what it repeats for so many KiB.
    const struct {
        std::string_view before;
        std::string_view repeated;
        std::size_t kib;
    } stretches[] = {
        {" A+ G", "tajpgcobkvsexyz", 100}, // options
        {"++ RL", "CT", 90},               // an occupation run
        {">", "BM", 20},                   // a future occupation run
        {"*$ a", "1234567890", 70},        // an age
        {"> A", "+/-/", 80},               // levels
        {">", "--/", 20},                  // future levels
        {"$ !s", "fm", 10},                // options under "!"
    };
    for (const auto &stretch : stretches) {
        input += stretch.before;
        for (const std::size_t end = input.size() + stretch.kib * 1024; input.size() < end;)
            input += stretch.repeated;
    }
    const TCliRun run = RunCli({"decode"}, input);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out == Described(input)) << "the description differs";
}

// 30 MiB without a space or a line break, of every shape that once had to be held whole: a run of
// short items (it took gigabytes), and one item that never ends, in each of its stages, alone or
// as a word inside a code. Every reading command reads each in a bounded address space.
TEST(CliMemory, ALongRunWithoutASpaceIsReadInBoundedMemory)
{
#ifdef QLV_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#else
    struct TShape {
        const char *start;
        const char *repeated; // up to 30 MiB
        int notes;            // that answers gives
        bool problems;        // that check finds
        const char *end = "";
    };
    const TShape shapes[] = {
        {"", "B", 0, false},
        {"QLV G", "tajpgcobkvse", 0, false},  // options
        {"QLV !G", "tajpgcobkvse", 0, false}, // options under "!"
        {"QLV RL", "C", 1, true},             // an occupation run
        {"QLV RL>", "C", 1, true},            // a future occupation run
        {"QLV a", "7", 1, false},             // an age
        {"QLV A", "+/", 0, false},            // levels
        {"QLV A+>", "-/", 0, false},          // future levels
        {"QLV A++++", "+", 0, false},         // a run of marks after an item, at the code's end
        {"QLV Gt G", "zt", 1, true},          // an item left out whole, with its notes
        {"", "\xFF", 0, false},               // bytes that are not UTF-8
        // Inside a code: the first 10,000 notes and a line with the count of the others.
        {"QLV+ A+ M", "z", 10001, true, "+ B+"},
        {"QLV+ A+ Gt G", "zt", 1, true, "+ B+"}, // left out whole
        {"QLV+ A+ RL", "C", 1, true, " B+"},
    };

    // A folder of its own, so that suites run side by side (build folders, worktrees) do not share it.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("long-run.txt"));
    for (const TShape &shape : shapes) {
        SCOPED_TRACE(std::string(shape.start) + shape.repeated + "...");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(shape.start), qint64(std::strlen(shape.start)));
            const QByteArray chunk = QByteArray(shape.repeated).repeated(
                int(1024 * 1024 / std::strlen(shape.repeated)));
            for (int k = 0; k < 30; ++k)
                ASSERT_EQ(file.write(chunk), chunk.size());
            ASSERT_EQ(file.write(shape.end), qint64(std::strlen(shape.end)));
        }
        // The libraries take about 7 MiB of address space before main; this leaves the reading
        // commands 64 MiB more.
        for (const std::string_view command : {"decode", "decode --json", "check", "answers",
                                               "tidy", "compare - QLV+++",
                                               "compare --json QLV+++ -"}) {
            SCOPED_TRACE(command);
            const TCliRun run = RunShell("ulimit -v 72000 && exec \"$0\" " + std::string(command)
                                        + " < '" + path.toStdString() + "' > /dev/null");
            const bool answers = command.starts_with("answers") || command.starts_with("tidy")
                                 || command.starts_with("compare");
            const long lines = std::count(run.err.begin(), run.err.end(), '\n');
            EXPECT_EQ(lines, answers ? shape.notes : 0) << run.err;
            const bool fails = answers ? shape.notes > 0 : command == "check" && shape.problems;
            EXPECT_EQ(run.exitCode, fails ? 1 : 0) << run.err;
        }
    }
#endif
}

// Two million notes inside a code: the first 10,000 are given, then one line at the first of the
// others saying how many more there are, and the notes about the text around the code. None of
// them waits in memory or in a file: the output is all there with a small address space, a small
// file size limit and no temporary folder to write to.
TEST(CliMemory, NotesPastTheFirstTenThousandAreCounted)
{
#ifdef QLV_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#else
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string in = folder.filePath(QStringLiteral("notes.txt")).toStdString();
    const std::string err = in + ".err";
    {
        QFile file(QString::fromStdString(in));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("Hi QLV+ "), 8);
        ASSERT_EQ(file.write(QByteArray("x+ ").repeated(1000000)), 3000000);
        ASSERT_EQ(file.write("B+ bye\n"), 7);
    }
    const struct {
        const char *command;
        const char *side; // that the notes name
    } commands[] = {{"answers", ""}, {"tidy", ""}, {"compare - QLV+++", "First code: "}};
    for (const auto &c : commands) {
        SCOPED_TRACE(c.command);
        const TCliRun run =
            RunShell("ulimit -v 150000; ulimit -f 4096; TMPDIR=/nonexistent \"$0\" "
                     + std::string(c.command) + " < '" + in + "' 2> '" + err
                     + "' > /dev/null; echo $?; wc -l < '" + err + "'; head -n 2 '" + err
                     + "'; tail -n 2 '" + err + "'");
        const std::string side = c.side;
        EXPECT_EQ(run.out, "1\n10003\n"
                           "1:1: " + side + "Text before the code was left out: \"Hi\"\n"
                           "1:9: " + side + "Unknown section name: \"x\"\n"
                           "1:15009: " + side + "… and 1,990,000 more notes\n"
                           "1:3000012: " + side + "Text after the code was left out: \"bye\"\n");
    }
#endif
}

TEST(CliMemory, AnAllocationThatFailsEndsWithOutOfMemory)
{
#ifdef QLV_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#else
    // Limits of the address space from below what the shared libraries need to above what compose
    // of a whole mebibyte needs, finely where the tool starts to run: wherever the first
    // allocation fails, the tool ends with its one line and exit status 2, never an abort. Below
    // the libraries' needs nothing of it runs.
    std::string records = Records({{1, R"({"levels": [1]})"}});
    records.insert(1, ComposeLimit - records.size(), ' ');
    std::string codes;
    while (codes.size() < 256 * 1024)
        codes += WholeCode + " A+ Mzt\n";
    const struct {
        const char *command;
        const std::string &input;
        std::string out;
    } commands[] = {
        {"compose", records, "QLV A+++ B D U G L F M P W S T RL a c e h i l p s\n"},
        {"decode --lang ru > /dev/null", codes, ""},
    };
    int outOfMemory = 0;
    int ran = 0;
    for (int limit = 4000; limit <= 120000; limit += limit < 16000 ? 50 : 500) {
        for (const auto &command : commands) {
            SCOPED_TRACE("ulimit -v " + std::to_string(limit) + " && " + command.command);
            const TCliRun run = RunShell("ulimit -v " + std::to_string(limit) + " && exec \"$0\" "
                                             + command.command,
                                         command.input);
            if (run.exitCode == 0) {
                EXPECT_EQ(run.out, command.out);
                EXPECT_EQ(run.err, "");
                ++ran;
            } else if (run.err.starts_with("qlvcode-cli")) {
                EXPECT_EQ(run.exitCode, 2);
                EXPECT_EQ(run.err, "qlvcode-cli: out of memory\n");
                ++outOfMemory;
            } else {
                // The dynamic loader or a library's own start-up, before main.
                EXPECT_NE(run.exitCode, 2) << run.err;
            }
        }
    }
    EXPECT_GT(outOfMemory, 0);
    EXPECT_GT(ran, 0);
#endif
}

TEST(CliUsage, LoadsNoToolkitLibrary)
{
    // The dynamic loader lists the libraries it loads for the program, and stops there.
    const TCliRun run = RunShell("LD_TRACE_LOADED_OBJECTS=1 \"$0\"");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("libc.so"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("libQt"), std::string::npos) << run.out;
}

} // namespace
} // namespace qlv

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
