#pragma once

#include <QObject>
#include <QString>

/// Dumps the local database with mysqldump into a file, in the thread it is moved to. The
/// account's password reaches mysqldump through an option file that only this user can read,
/// never through its arguments or environment; the dump itself is readable by this user only.
class DumpWorker : public QObject
{
    Q_OBJECT
public:
    /// `program` is mysqldump; `user` and `password` the database account to dump with.
    DumpWorker(const QString& program, const QString& user, const QString& password, QObject* parent = nullptr);

    /// The text of mysqldump's option file: the password and the local server's socket and port.
    static QByteArray optionFile(const QString& password, const QString& socket, int port);

public slots:
    /// Runs mysqldump into `filePath` + ".sql" and waits for it to end.
    void uploadDumpToFile(const QString& filePath);

signals:
    /// mysqldump has started; `filePath` is the output file's path.
    void loadingStarted(QString filePath);
    /// mysqldump exited normally with code 0.
    void loadingFinished();
    /// mysqldump exited normally with another code; `errorString` is its standard error output.
    void processExiteCodeNotNormal(int exitCode, QString errorString);
    /// The dump ended without an exit code: mysqldump did not start, crashed or could not be waited for.
    void processFailed(QString reason);

private:
    QString m_program;
    QString m_user;
    QString m_password;
};
