#pragma once
// Some behaviour is fixed when the program starts: the working directory it is started in,
// its settings file, the screen's device pixel ratio. Such tests run one of this program's
// disabled tests in a child process with its own directory and environment, and read what
// the child printed.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace moxel::test {

struct ChildRun {
    int exitCode = -1;
    // The lines the child wrote with ChildSays, without their mark.
    QStringList lines;
    QString output; // all of it, for failure messages
};

// `test` is the full name of a disabled test ("DISABLED_Child.Launch").
inline ChildRun RunChildTest(const QString& test, const QString& workingDirectory,
                             const QProcessEnvironment& environment) {
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({"--gtest_also_run_disabled_tests", "--gtest_filter=" + test});
    child.setWorkingDirectory(workingDirectory);
    // The child keeps its settings under the $HOME given here (see QtTestMain.cpp).
    QProcessEnvironment childEnvironment = environment;
    childEnvironment.insert("MOXEL_TEST_CHILD", "1");
    child.setProcessEnvironment(childEnvironment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    ChildRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        ADD_FAILURE() << "the child test " << test.toStdString() << " did not finish";
    }
    run.output = QString::fromLocal8Bit(child.readAll());
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    for (const QString& line : run.output.split('\n'))
        if (line.startsWith("child: "))
            run.lines << line.mid(7);
    return run;
}

// One line for the parent to read.
inline void ChildSays(const std::string& line) {
    std::printf("child: %s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace moxel::test
