// Runs the real qlvcode binary where it cannot or should not reach a display.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

namespace {

struct TProgramRun {
    bool finished = false;
    int exitCode = -1;
    std::string out;
    std::string err;
};

// The test's environment without any display, with the given variables set on top.
QProcessEnvironment NoDisplay(const QStringList &variables = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString &variable : variables) {
        environment.insert(variable.section(QLatin1Char('='), 0, 0),
                           variable.section(QLatin1Char('='), 1));
    }
    return environment;
}

TProgramRun RunProgram(const QStringList &arguments, const QProcessEnvironment &environment,
                      int waitMs)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QLVCODE), arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << "qlvcode did not start";
        return {};
    }
    TProgramRun run;
    run.finished = process.waitForFinished(waitMs);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

TEST(ProgramStart, WithoutADisplayOneLineSaysSo)
{
    struct TCase {
        QStringList arguments;
        QStringList environment;
    };
    // Qt's own options must not reach it: "-platform offscreen" would start it without a display.
    const TCase cases[] = {
        {{}, {}},
        {{}, {QStringLiteral("DISPLAY=:64999")}}, // a display that no server answers
        {{QStringLiteral("-platform"), QStringLiteral("offscreen")}, {}},
        {{QStringLiteral("-platform=offscreen"), QStringLiteral("-reverse"),
          QStringLiteral("-style"), QStringLiteral("windows")},
         {}},
        {{QStringLiteral("--platform"), QStringLiteral("minimal")}, {}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString() + " / "
                     + c.environment.join(QLatin1Char(' ')).toStdString());
        const TProgramRun run = RunProgram(c.arguments, NoDisplay(c.environment), 30000);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "qlvcode: no display found; start it from a desktop session\n");
    }
}

TEST(ProgramStart, ToolkitOptionsOnTheCommandLineHaveNoEffect)
{
    // Taken, "-platform xcb" would end it at once for want of a display; ignored, the environment's
    // offscreen platform starts it, and it runs until it is stopped.
    const TProgramRun run = RunProgram({QStringLiteral("-platform"), QStringLiteral("xcb")},
                               NoDisplay({QStringLiteral("QT_QPA_PLATFORM=offscreen")}), 3000);
    EXPECT_FALSE(run.finished) << "exit status " << run.exitCode << ": " << run.err;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
