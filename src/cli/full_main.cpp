// The whole of qlvcode-cli, with the toolkit's parsing of its command line. The program on the
// path (main.cpp) runs the commonest command lines itself and starts this one for all others.

#include "commands.h"
#include "exit_guards.h"
#include "standard_streams.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace qlv;
using namespace qlv::cli;

int UsageError(const QString &message)
{
    std::fprintf(stderr, "qlvcode-cli: %s\n", message.toUtf8().constData());
    return ExitUsage;
}

const char *Description =
    "Reads, checks and writes QLV Code 1.6 strings.\n"
    "\n"
    "Commands:\n"
    "  decode [--lang en|ru] [--json] [CODE ...]\n"
    "      Describes the codes, each argument one line, or standard input when there is none.\n"
    "      With --json, one object per item, with the line and column where it stands.\n"
    "  check [--lang en|ru] [CODE ...]\n"
    "      Prints only the messages about unknown keys and option codes, each after the\n"
    "      LINE:COLUMN of the character it quotes; exit status 1 if any.\n"
    "  answers [--lang en|ru] [--each-line] [CODE ...]\n"
    "      Reads the code back into the 22 answer records, as JSON that compose reads.\n"
    "  tidy [--lang en|ru] [--each-line] [CODE ...]\n"
    "      Prints the code cleaned of whatever could not be carried over into answers.\n"
    "      For answers and tidy, each part left out is noted on standard error as\n"
    "      LINE:COLUMN: message; exit status 1 if any. With --each-line every input line\n"
    "      is a code of its own, with one output line each.\n"
    "  compose\n"
    "      Reads a JSON array of 22 answer records from standard input and prints their code.\n"
    "  catalogue [--lang en|ru] [--json]\n"
    "      Prints the level symbols, the categories and the option lists.\n"
    "\n"
    "Lines are counted from 1 through all arguments (each ends a line) or the input; a line\n"
    "ends at LF, CR LF, CR, U+2028 or U+2029. Columns count characters from 1.\n"
    "\n"
    "Exit status: 0 done; 1 check found unknown keys or option codes, or answers or tidy left\n"
    "something out; 2 a usage error, input to compose that is malformed or above 1 MiB, or out\n"
    "of memory; 3 the input could not be read or the output not written.";

int Run(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qlvcode-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QLV_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(Description));
    // Not addHelpOption(): it offers --help-all, whose toolkit options this program does not have.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption langOption(QStringLiteral("lang"),
                                        QStringLiteral("Language of the texts: en (default) or ru."),
                                        QStringLiteral("en|ru"));
    const QCommandLineOption jsonOption(QStringLiteral("json"),
                                        QStringLiteral("Print JSON (decode, catalogue)."));
    const QCommandLineOption eachLineOption(
        QStringLiteral("each-line"),
        QStringLiteral("Read every input line as a code of its own (answers, tidy)."));
    parser.addOption(langOption);
    parser.addOption(jsonOption);
    parser.addOption(eachLineOption);
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("decode, check, answers, tidy, compose or catalogue."));
    parser.addPositionalArgument(QStringLiteral("codes"),
                                 QStringLiteral("Codes to read, each one line (decode, check, answers, tidy)."),
                                 QStringLiteral("[CODE ...]"));

    if (!parser.parse(QCoreApplication::arguments()))
        return UsageError(parser.errorText());
    if (parser.isSet(helpOption))
        return WriteOutput(parser.helpText().toStdString(), stdout, stderr);
    if (parser.isSet(versionOption)) {
        const std::string version = QCoreApplication::applicationVersion().toStdString();
        return WriteOutput("qlvcode-cli " + version + "\n", stdout, stderr);
    }

    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty())
        return UsageError(QStringLiteral("no command given; try 'qlvcode-cli --help'"));
    const QString command = arguments.takeFirst();
    const bool isDecode = command == QLatin1String("decode");
    const bool isCheck = command == QLatin1String("check");
    const bool isCompose = command == QLatin1String("compose");
    const bool isCatalogue = command == QLatin1String("catalogue");
    const bool isAnswers = command == QLatin1String("answers");
    const bool isTidy = command == QLatin1String("tidy");
    if (!isDecode && !isCheck && !isCompose && !isCatalogue && !isAnswers && !isTidy)
        return UsageError(QStringLiteral("unknown command '%1'; try 'qlvcode-cli --help'").arg(command));

    TLanguage language = TLanguage::English;
    if (parser.isSet(langOption)) {
        if (isCompose)
            return UsageError(QStringLiteral("--lang does not apply to compose"));
        const QString value = parser.value(langOption);
        if (value == QLatin1String("ru"))
            language = TLanguage::Russian;
        else if (value != QLatin1String("en"))
            return UsageError(QStringLiteral("--lang must be en or ru, not '%1'").arg(value));
    }
    const bool json = parser.isSet(jsonOption);
    if (json && (isCheck || isCompose || isAnswers || isTidy))
        return UsageError(QStringLiteral("--json does not apply to %1").arg(command));
    const bool eachLine = parser.isSet(eachLineOption);
    if (eachLine && !isAnswers && !isTidy)
        return UsageError(QStringLiteral("--each-line does not apply to %1").arg(command));
    if ((isCompose || isCatalogue) && !arguments.isEmpty())
        return UsageError(QStringLiteral("%1 takes no arguments, but got '%2'")
                              .arg(command, arguments.first()));

    if (isCompose)
        return RunCompose(STDIN_FILENO, stdout, stderr);
    if (isCatalogue)
        return RunCatalogue(language, json, stdout, stderr);

    std::vector<std::string> codes;
    codes.reserve(static_cast<std::size_t>(arguments.size()));
    for (const QString &argument : arguments)
        codes.push_back(argument.toUtf8().toStdString());
    if (isAnswers || isTidy)
        return RunAnswers(isAnswers ? TAnswersOutput::Records : TAnswersOutput::Tidy, language,
                          eachLine, codes, STDIN_FILENO, stdout, stderr);
    const TDecodeOutput output =
        isCheck ? TDecodeOutput::ProblemsOnly : (json ? TDecodeOutput::Json : TDecodeOutput::Description);
    return RunDecode(output, language, codes, STDIN_FILENO, stdout, stderr);
}

} // namespace

int main(int argc, char *argv[])
{
    qlv::ReopenClosedStandardStreams();
    qlv::cli::InstallExitGuards();
    // Qt reports an allocation of its own that failed by throwing std::bad_alloc, which nothing
    // catches: the terminate handler ends it as out of memory.
    return Run(argc, argv);
}
