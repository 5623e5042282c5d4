/*
 * Runs the dump program from start to end in the calling thread, blocking it meanwhile. The
 * password goes into an option file, the output file is created with its final permissions, and
 * only then is the process started. Each run ends with exactly one of loadingFinished,
 * processExiteCodeNotNormal or processFailed; loadingStarted comes before it only if the process
 * did start.
 */
#include "dumpworker.h"

#include "config/configuration.h"
#include "database/sql.h"
#include "secretfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A value of an option file in double quotes, with the escapes the client library reads back.
QByteArray quotedOption(const QString& value)
{
    QByteArray quoted = value.toUtf8();
    // Backslashes are doubled first; later, the ones added by the other replacements would be
    // doubled too. For example, a"b becomes a\"b.
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\r', "\\r").replace('\t', "\\t");
    return '"' + quoted + '"';
}

// The dump holds the users' password digests, so the output is a new file that is 0600 from its
// creation. An earlier file is removed, not emptied in place: whoever has it open keeps only what
// it held, and its mode does not carry over.
bool prepareOutput(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // ENOENT only means that there was no earlier file to remove.
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return false;
    // O_EXCL makes the call fail if something, even a symbolic link, has appeared under this name
    // since the removal.
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

} // namespace

DumpWorker::DumpWorker(const QString& program, const QString& user, const QString& password, QObject* parent)
    : QObject(parent)
    , m_program(program)
    , m_user(user)
    , m_password(password)
{
}

QByteArray DumpWorker::optionFile(const QString& password, const QString& socket, int port)
{
    // An empty socket or a port of 0 leaves its line out, so the client falls back on its own
    // default for it.
    QByteArray text = "[client]\npassword=" + quotedOption(password) + '\n';
    if (!socket.isEmpty())
        text += "socket=" + quotedOption(socket) + '\n';
    if (port > 0)
        text += "port=" + QByteArray::number(port) + '\n';
    return text;
}

void DumpWorker::uploadDumpToFile(const QString& filePath)
{
    const QString outputPath = filePath + QStringLiteral(".sql");
    // The process is given only the path of this file, so the object stays in scope until the
    // process has ended.
    const SecretFile options(QStringLiteral("client.cnf"),
                             optionFile(m_password, Configuration::localSocket(), Configuration::localPort()));
    // The output is prepared only once the option file is valid, so a failure there leaves an
    // earlier dump untouched.
    QString unwritable;
    if (!options.isValid())
        unwritable = QCoreApplication::translate("App", "the option file for %1 cannot be written.").arg(m_program);
    else if (!prepareOutput(outputPath))
        unwritable = QCoreApplication::translate("App", "the file %1 cannot be written.").arg(outputPath);
    if (!unwritable.isEmpty()) {
        qWarning("Failed to start process.");
        emit processFailed(unwritable);
        return;
    }

    QProcess process;
    process.setProgram(m_program);
    // The option file must be mysqldump's first argument.
    process.setArguments({QStringLiteral("--defaults-extra-file=") + options.path(), QStringLiteral("-u") + m_user,
                          QLatin1String(key::talvomera_laptop)});
    // Truncate reopens the file that prepareOutput() has just created, which keeps its 0600 mode.
    process.setStandardOutputFile(outputPath, QIODevice::Truncate);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(30000)) {
        qWarning("Failed to start process.");
        emit processFailed(QCoreApplication::translate("App", "%1 could not be started.").arg(m_program));
        return;
    }
    // Closes the child's standard input, so that it meets the end of input instead of waiting for
    // some.
    process.closeWriteChannel();
    emit loadingStarted(outputPath);

    // No time limit, since the length of a dump depends on the amount of data.
    if (!process.waitForFinished(-1)) {
        qWarning("Process failed to finish.");
        emit processFailed(QCoreApplication::translate("App", "%1 could not be waited for.").arg(m_program));
        return;
    }
    // Checked before the exit code, which means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit) {
        qWarning("Process failed to exit normally.");
        emit processFailed(QCoreApplication::translate("App", "%1 did not exit normally.").arg(m_program));
        return;
    }
    QByteArray errors = process.readAllStandardError();
    // The error text is kept only up to the first NUL byte.
    const int end = errors.indexOf('\0');
    if (end >= 0)
        errors.truncate(end);
    if (process.exitCode() == 0)
        emit loadingFinished();
    else
        emit processExiteCodeNotNormal(process.exitCode(), QString::fromUtf8(errors));
}
