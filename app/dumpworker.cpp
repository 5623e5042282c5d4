#include "dumpworker.h"

#include "configuration.h"
#include "database/sql.h"
#include "secretfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

namespace {

// A value of an option file in double quotes, with the escapes the client library reads back.
QByteArray quotedOption(const QString& value)
{
    QByteArray quoted = value.toUtf8();
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\n', "\\n").replace('\r', "\\r").replace('\t', "\\t");
    return '"' + quoted + '"';
}

// The output is created (or emptied) here, 0600, before mysqldump writes into it: it holds the
// users' password digests.
bool prepareOutput(const QString& path)
{
    QFile output(path);
    return output.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && output.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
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
    const SecretFile options(QStringLiteral("client.cnf"),
                             optionFile(m_password, Configuration::localSocket(), Configuration::localPort()));
    if (!options.isValid() || !prepareOutput(outputPath)) {
        qWarning("Failed to start process.");
        emit processFailed(QCoreApplication::translate("App", "the file %1 cannot be written.").arg(outputPath));
        return;
    }

    QProcess process;
    process.setProgram(m_program);
    // The option file must be mysqldump's first argument.
    process.setArguments({QStringLiteral("--defaults-extra-file=") + options.path(), QStringLiteral("-u") + m_user,
                          QLatin1String(key::talvomera_laptop)});
    process.setStandardOutputFile(outputPath, QIODevice::Truncate);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(30000)) {
        qWarning("Failed to start process.");
        emit processFailed(QCoreApplication::translate("App", "%1 could not be started.").arg(m_program));
        return;
    }
    process.closeWriteChannel();
    emit loadingStarted(outputPath);

    if (!process.waitForFinished(-1)) {
        qWarning("Process failed to finish.");
        emit processFailed(QCoreApplication::translate("App", "%1 could not be waited for.").arg(m_program));
        return;
    }
    if (process.exitStatus() != QProcess::NormalExit) {
        qWarning("Process failed to exit normally.");
        emit processFailed(QCoreApplication::translate("App", "%1 did not exit normally.").arg(m_program));
        return;
    }
    QByteArray errors = process.readAllStandardError();
    const int end = errors.indexOf('\0');
    if (end >= 0)
        errors.truncate(end);
    if (process.exitCode() == 0)
        emit loadingFinished();
    else
        emit processExiteCodeNotNormal(process.exitCode(), QString::fromUtf8(errors));
}
